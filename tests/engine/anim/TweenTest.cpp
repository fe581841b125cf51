/*
 * Checks the easing curves as plain functions and then the tweens that use them, run by an Engine
 * in fixed frames. A tween is started on a GameObject through Tweens, gets its ease, delay, loop
 * and callbacks by chained calls, and moves on with each frame. Callbacks are either lambdas or
 * the names of slots on the object's components. Much of the file is about when callbacks must not
 * come: in a delay, after a stop, or after the object has been destroyed. Frame counts are chosen
 * to run past the end of a tween wherever its final value is checked.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/ColorTarget.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"

using namespace engine;

namespace {

// Receives callbacks by slot name: SetProgress takes the tweened value, Done takes nothing.
// Keeping each value in order lets a test check the whole course and not just the end.
struct Progress : Component, Slots {
    std::vector<float> values;
    int completed = 0;
    Progress() {
        Slot("SetProgress", [this](float v) { values.push_back(v); });
        Slot("Done", [this] { ++completed; });
    }
};

// ColorTo needs a component of this kind on the object; without one the tween does not run, as a
// later test shows.
struct Tint : Component, ColorTarget {
    Color c = Color::white();
    Color color() const override { return c; }
    void setColor(Color v) override { c = v; }
};

TEST(Ease, ValuesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float at0, atHalf, at1;
    };
    // Expected values are written as formulas where the curve is not a round number. The back
    // eases leave the range from 0 to 1: at one half easeInBack is 0.25 * (1.35079 - 1.70158),
    // about -0.088, and easeOutBack is its mirror image, about 1.088. easeInExpo starts at 1/1024
    // and not at 0.
    const Case cases[] = {
        {Ease::linear, 0, 0.5f, 1},
        {Ease::easeInQuad, 0, 0.25f, 1},
        {Ease::easeOutQuad, 0, 0.75f, 1},
        {Ease::easeInOutQuad, 0, 0.5f, 1},
        {Ease::easeInCubic, 0, 0.125f, 1},
        {Ease::easeOutCubic, 0, 0.875f, 1},
        {Ease::easeOutQuart, 0, 0.9375f, 1},
        {Ease::easeInQuint, 0, 0.03125f, 1},
        {Ease::easeInOutSine, 0, 0.5f, 1},
        {Ease::easeOutSine, 0, std::sqrt(0.5f), 1},
        {Ease::easeOutExpo, 0, 1 - 1.0f / 32, 1023.0f / 1024},  // short of its end by 1/1024
        {Ease::easeInExpo, 1.0f / 1024, 1.0f / 32, 1},
        {Ease::easeOutCirc, 0, std::sqrt(0.75f), 1},
        {Ease::easeInBack, 0, 0.125f * (2.70158f * 0.5f - 1.70158f) * 2, 1},
        {Ease::easeOutBack, 0, 1 + 0.25f * (2.70158f * -0.5f + 1.70158f), 1},
        {Ease::easeOutBounce, 0, 0.765625f, 1},
        {Ease::easeInBounce, 0, 0.234375f, 1},
        {Ease::easeOutElastic, 0, 1 + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f), 1},
        {Ease::easeInOutElastic, 0, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(EaseValue(c.ease, 0), c.at0, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 1), c.at1, 1e-5f);
    }
    // At 0.7 the curve gives 1 + 0.09 * (1.70158 - 0.3 * 2.70158), about 1.08.
    EXPECT_GT(EaseValue(Ease::easeOutBack, 0.7f), 1.0f);  // overshoots 1.70158
    EXPECT_EQ(EaseFromName("easeInOutBounce"), Ease::easeInOutBounce);
    // An unknown name yields an empty result, not some default ease.
    EXPECT_EQ(EaseFromName("easeSideways"), std::nullopt);
}

TEST(Tween, EveryEaseEndsExactlyOnItsEndValue) {
    // Walks the enum by number from 0 up to easeInOutBounce, so an ease placed after that one
    // would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::easeInOutBounce); ++e) {
        Engine engine;
        auto* go = GameObject::Create("panel");
        // -1 lies outside the tweened range, so a tween that never updates cannot pass by chance.
        float last = -1;
        int completed = 0;
        Tweens::Value(go, 0.25f, 0.8f, 0.3f)
            .setEase(static_cast<Ease>(e))
            .onUpdate([&](float v) { last = v; })
            .onComplete([&] { ++completed; });
        engine.RunFrames(30, 1.0 / 60);
        SCOPED_TRACE(std::string(EaseName(static_cast<Ease>(e))));
        // The comparison is exact on purpose. easeOutExpo stops at 1023/1024, which would give
        // about 0.79946, so the last update has to deliver the end value itself and not the result
        // of the curve.
        EXPECT_EQ(last, 0.8f);
        EXPECT_EQ(completed, 1);
    }
}

TEST(Tween, DelayHoldsTheStartValueThenEndsOnTheEnd) {
    Engine engine;
    auto* go = GameObject::Create("panel");
    auto* p = go->AddComponent<Progress>();
    Tweens::Value(go, 0, 1, 0.35f).setDelay(0.1f).setEase(Ease::linear).onUpdate("SetProgress").onComplete("Done");
    // 0.08 s is still within the delay of 0.1 s, and no update is sent during it, not even one
    // with the start value.
    engine.RunFrames(4, 0.02);
    EXPECT_TRUE(p->values.empty());
    // At 0.12 s the tween is 0.02 s past its delay. The part of the frame left over after the
    // delay counts, which gives 0.02 / 0.35, about 0.057.
    engine.RunFrames(2, 0.02);
    ASSERT_FALSE(p->values.empty());
    EXPECT_NEAR(p->values.back(), 0.02f / 0.35f, 1e-3f);
    engine.RunFrames(30, 0.02);
    EXPECT_EQ(p->values.back(), 1.0f);
    EXPECT_EQ(p->completed, 1);
    // The values must never step back, neither at the start nor when the last one is set to the
    // end value.
    for (size_t i = 1; i < p->values.size(); ++i) EXPECT_GE(p->values[i], p->values[i - 1]);
    EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST(Tween, NamedUpdateReachesEveryComponentWithTheSlot) {
    Engine engine;
    auto* go = GameObject::Create("panel");
    auto* a = go->AddComponent<Progress>();
    auto* b = go->AddComponent<Progress>();
    Tweens::Value(go, 0, 1, 0.1f).onUpdate("SetProgress");
    engine.RunFrames(10, 0.05);
    // Both components must have received the same values in the same order, so no update may reach
    // just one of them.
    EXPECT_EQ(a->values, b->values);
    EXPECT_EQ(a->values.back(), 1.0f);
}

TEST(Tween, StoppingAnObjectStopsEveryTweenOnIt) {
    Engine engine;
    auto* go = GameObject::Create("panel");
    auto* other = GameObject::Create("other");
    int calls = 0, otherCalls = 0;
    Tweens::Value(go, 0, 1, 1).onUpdate([&](float) { ++calls; });
    Tweens::MoveLocalX(go, 5, 1).onComplete([&] { ++calls; });
    // This one is still waiting in its delay when the object is stopped. It counts as one of the
    // three tweens all the same and must be stopped with them.
    Tweens::Value(go, 0, 1, 1).setDelay(0.5f).onComplete([&] { ++calls; });
    Tweens::Value(other, 0, 1, 1).onUpdate([&](float) { ++otherCalls; });
    engine.RunFrames(3, 0.05);
    EXPECT_EQ(Tweens::Count(go), 3);
    Tweens::Stop(go);
    int before = calls;
    // 2 s would be enough for each of the stopped tweens to finish, so an unchanged count also
    // shows that stopping does not call onComplete.
    engine.RunFrames(40, 0.05);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tweens::Count(go), 0);
    EXPECT_GT(otherCalls, 3);
}

TEST(Tween, FadeThatStopsItsObjectFirstReversesSmoothly) {
    // A component that starts a fade stops the running one; the new tween starts where it stood.
    Engine engine;
    auto* go = GameObject::Create("panel");
    float progress = 0;
    // The order matters: the old tween is stopped first, so that it cannot go on writing to
    // progress beside the new one, which starts from the value reached so far.
    auto fade = [&](float to) {
        Tweens::Stop(go);
        Tweens::Value(go, progress, to, 0.4f).setEase(Ease::linear).onUpdate([&](float v) { progress = v; });
    };
    fade(1);
    engine.RunFrames(10, 0.02);  // 0.2 s in
    EXPECT_NEAR(progress, 0.5f, 1e-4f);
    fade(0);
    engine.RunFrame(0.02);
    // The way back takes the full 0.4 s although it starts at 0.5, so one frame takes off a
    // twentieth of that: 0.475.
    EXPECT_NEAR(progress, 0.5f * (1 - 0.02f / 0.4f), 1e-4f);
    engine.RunFrames(30, 0.02);
    EXPECT_EQ(progress, 0.0f);
}

TEST(Tween, DestroyedObjectNeverCallsBack) {
    Engine engine;
    auto* go = GameObject::Create("panel");
    int calls = 0;
    Tweens::Value(go, 0, 1, 0.2f).onUpdate([&](float) { ++calls; }).onComplete([&] { ++calls; });
    engine.RunFrames(2, 0.02);
    int before = calls;
    Destroy(go);
    // 0.6 s go past the tween's end at 0.2 s, so neither an update nor the completion may come
    // from the destroyed object.
    engine.RunFrames(30, 0.02);
    EXPECT_EQ(calls, before);
}

TEST(Tween, DestroyingFromACallbackEndsTheOthers) {
    Engine engine;
    auto* go = GameObject::Create("panel");
    int later = 0;
    // With a duration of 0 this tween completes in the first frame and destroys the object while
    // the tweens are being run. The second one must not get even a single update in that same
    // frame.
    Tweens::Value(go, 0, 1, 0).onComplete([&] { Destroy(go); });
    Tweens::Value(go, 0, 1, 1).onUpdate([&](float) { ++later; });
    engine.RunFrames(5, 0.02);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(GameObject::Find("panel"), nullptr);
}

TEST(Tween, TimeScaleStopsScaledTweensButNotUnscaledOnes) {
    Engine engine;
    auto* go = GameObject::Create("panel");
    float scaled = 0, unscaled = 0;
    Tweens::Value(go, 0, 1, 0.5f).setEase(Ease::linear).onUpdate([&](float v) { scaled = v; });
    Tweens::Value(go, 0, 1, 0.5f).setEase(Ease::linear).setIgnoreTimeScale().onUpdate([&](float v) { unscaled = v; });
    Time::setTimeScale(0);
    // 0.8 s of frame time pass while scaled time stands still, enough for the unscaled tween to
    // reach its end.
    engine.RunFrames(40, 0.02);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    // The scale is set through a static call and not on this Engine, so it is put back for the
    // tests that follow.
    Time::setTimeScale(1);
}

TEST(Tween, MoveScaleRotateAndColourActOnTheObject) {
    Engine engine;
    auto* go = GameObject::Create("thing");
    auto* ui = GameObject::CreateUI("panel");
    auto* tint = go->AddComponent<Tint>();
    go->transform()->setLocalPosition({1, 2, 0});
    Tweens::MoveLocalX(go, 4, 0.2f).setDelay(0.1f);
    Tweens::ScaleTo(go, {2, 3, 1}, 0.2f);
    Tweens::RotateTo(go, 90, 0.2f).setEase(Ease::easeOutBack);
    Tweens::ColorTo(go, {1, 0, 0, 0.5f}, 0.2f);
    Tweens::MoveAnchored(ui, {10, -30}, 0.2f);
    // 0.06 s is less than the delay of the move, while the tweens without a delay are already
    // running.
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(go->transform()->localPosition().x, 1.0f);  // still in its delay
    engine.RunFrames(30, 0.02);
    // MoveLocalX changes x alone; y keeps the 2 it was given before.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 2, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 3, 1));
    // The ease swings past 90 degrees on the way but must finish exactly there.
    EXPECT_FLOAT_EQ(go->transform()->localEulerZ(), 90.0f);
    EXPECT_EQ(tint->c, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(ui->rectTransform()->anchoredPosition, Vector2(10, -30));
}

TEST(Tween, PingPongAlternatesAndCountsPlays) {
    Engine engine;
    auto* go = GameObject::Create("pulse");
    std::vector<float> ends;
    float last = 0;
    int completed = 0;
    Tweens::Value(go, 0, 1, 0.1f)
        .setEase(Ease::linear)
        .setLoop(LoopType::pingPong, 3)
        .onUpdate([&](float v) {
            // Exact comparison works because each play finishes on its end value. The first update
            // is already at 0.2, so the start is not recorded, and an end reported twice would
            // make the list longer.
            if (v == 0.0f || v == 1.0f) ends.push_back(v);
            last = v;
        })
        .onComplete([&] { ++completed; });
    engine.RunFrames(40, 0.02);
    // Three plays go up, down and up again. Completion comes once, after the last, not after each
    // play.
    EXPECT_EQ(ends, (std::vector<float>{1, 0, 1}));
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, NullOrMisfitTargetLogsAndRunsNothing) {
    Engine engine;
    auto* go = GameObject::Create("plain");
    int calls = 0;
    // Starting on null must still return something that the chained calls can be made on.
    Tweens::Value(nullptr, 0, 1, 0.1f).onUpdate([&](float) { ++calls; });
    Tweens::ColorTo(go, Color::black(), 0.1f).onComplete([&] { ++calls; });
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tweens::IsTweening(go));
}

}  // namespace
