/*
 * Steps an Animator through time in fixed frames and checks what arrives at the animated object.
 * Each test builds its clips and an AnimatorController in code, hands the controller to an
 * Animator component and then moves time on with RunFrame. A parameter set between frames takes
 * effect in a following frame, so states, curve values and events are checked after one has run.
 * Clip events and colours end up in a Receiver on the same object, through its named slots and its
 * ColorTarget functions.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/ColorTarget.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"

using namespace engine;

namespace {

// Counts clip events by slot name and holds the colour that a "color.a" curve writes, so a test
// can read both without a renderer. Starting from white gives the fade an alpha of 1.
struct Receiver : Component, Slots, ColorTarget {
    int ends = 0, ticks = 0;
    Color c = Color::white();
    Receiver() {
        Slot("OnAnimationEnd", [this] { ++ends; });
        Slot("Tick", [this] { ++ticks; });
    }
    Color color() const override { return c; }
    void setColor(Color v) override { c = v; }
};

// Idle --"Disapear"--> Disapear (0.5 s fade, event at its end) --exit time--> Hidden.
std::shared_ptr<AnimatorController> PanelController() {
    auto fade = AnimationClip::Make("Disapear", 0.5f);
    // The empty path stands for the animated object itself. Alpha falls linearly, so at clip time
    // t it is 1 - t / 0.5, and the event sits exactly on the last key.
    fade->Curve("", "color.a", {{0, 1}, {0.5f, 0}}).Event(0.5f, "OnAnimationEnd");
    auto c = std::make_shared<AnimatorController>();
    c->Trigger("Disapear").Trigger("Exit").Bool("Enabled");
    c->State("Idle").State("Disapear", fade).State("Hidden");
    c->Transition("Idle", "Disapear").When("Disapear").Duration(0.2f);
    c->Transition("Disapear", "Hidden").ExitTime(1);
    return c;
}

// Members are built in the order written, and the later ones rely on it: the engine comes before
// the object, and the object before its components.
struct AnimatorTest : ::testing::Test {
    Engine engine;
    GameObject* go = GameObject::Create("panel");
    Receiver* receiver = go->AddComponent<Receiver>();
    Animator* animator = go->AddComponent<Animator>(PanelController());
};

TEST_F(AnimatorTest, TriggerStartsATransitionAndTheEventComesOnceAtTheClipTime) {
    engine.RunFrame(0.1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    animator->SetTrigger("Disapear");
    // This frame takes the trigger and already counts towards the 0.2 s transition. The old state
    // stays the current one until the transition is over, which the next 0.1 s brings about.
    engine.RunFrame(0.1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetNextStateName(), "Disapear");
    EXPECT_FALSE(animator->IsTriggerPending("Disapear"));  // taken by the transition
    engine.RunFrame(0.1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Disapear");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.5f);
    EXPECT_NEAR(receiver->c.a, 0.6f, 1e-5f);  // 0.2 s into the fade
    // Disapear has been running since its transition began, so 0.2 + 0.25 = 0.45 s is still short
    // of the event at 0.5 s. The next frame steps over that mark to 0.55 s; the event must fire
    // all the same, and the alpha must rest on its last key.
    engine.RunFrame(0.25);
    EXPECT_EQ(receiver->ends, 0);  // 0.45 s
    engine.RunFrame(0.1);
    EXPECT_EQ(receiver->ends, 1);
    EXPECT_EQ(receiver->c.a, 0.0f);
    engine.RunFrames(20, 0.1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    EXPECT_EQ(receiver->ends, 1);
}

TEST_F(AnimatorTest, TriggerWithoutEffectStaysPendingUntilReset) {
    // The result tells whether the parameter exists, not whether a transition uses it. No
    // transition asks for Exit, so nothing consumes the trigger.
    EXPECT_TRUE(animator->SetTrigger("Exit"));
    engine.RunFrames(3, 0.1);
    EXPECT_TRUE(animator->IsTriggerPending("Exit"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->ResetTrigger("Exit");
    EXPECT_FALSE(animator->IsTriggerPending("Exit"));

    LogCapture log;
    EXPECT_FALSE(animator->SetTrigger("Nope"));
    EXPECT_TRUE(log.Contains("'Nope' does not exist"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndSpeedScalesTime) {
    animator->speed = 2;
    EXPECT_TRUE(animator->Play("Disapear"));
    // At speed 2 the 0.125 s frame counts as 0.25 s, half of the 0.5 s clip.
    engine.RunFrame(0.125);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-5f);
    EXPECT_FALSE(animator->Play("Missing"));
}

TEST(Animator, CurvesDriveChildrenConditionsCompareAndLoopsRepeatEvents) {
    Engine engine;
    auto* root = GameObject::CreateUI("root");
    auto* badge = GameObject::CreateUI("badge", root->transform());
    auto* receiver = root->AddComponent<Receiver>();
    auto pulse = AnimationClip::Make("Pulse", 0.2f, true);
    pulse->Curve("badge", "anchoredPosition.y", {{0, 0}, {0.1f, 10}, {0.2f, 0}})
        .Curve("badge", "localScale.x", {{0, 1}, {0.2f, 2}})
        .Steps("badge", "active", {{0, 1}, {0.15f, 0}})
        .Event(0.05f, "Tick");
    auto c = std::make_shared<AnimatorController>();
    c->Int("Rank").State("Still").State("Pulse", pulse);
    // Greater is strict: Rank 2 leaves the animator in Still and Rank 3 starts Pulse.
    c->AnyState("Pulse").When("Rank", ConditionMode::Greater, 2);
    auto* animator = root->AddComponent<Animator>(c);
    engine.RunFrame(0.05);
    animator->SetInteger("Rank", 2);
    engine.RunFrame(0.05);
    EXPECT_EQ(animator->GetCurrentStateName(), "Still");
    animator->SetInteger("Rank", 3);
    // Pulse advances by this whole frame to 0.1 s. There y is on its middle key, the scale is
    // halfway from 1 to 2, and the stepped active curve keeps its 1 until 0.15 s. The Tick at 0.05
    // s has already been passed once.
    engine.RunFrame(0.1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pulse");
    EXPECT_FLOAT_EQ(badge->rectTransform()->anchoredPosition.y, 10);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 1.5f);
    EXPECT_TRUE(badge->activeSelf());
    engine.RunFrame(0.06);
    EXPECT_FALSE(badge->activeSelf());
    // Each 0.2 s frame covers exactly one loop, here from 0.16 s round to 0.16 s, and passes the
    // event once: 1 + 5 = 6 ticks.
    engine.RunFrames(5, 0.2);  // five more loops
    EXPECT_EQ(receiver->ticks, 6);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pulse");  // no self-transition from any state
}

TEST(Animator, ClipCanDestroyItsObjectAtItsEnd) {
    Engine engine;
    auto* go = GameObject::Create("popup");
    auto close = AnimationClip::Make("Close", 0.3f);
    close->DestroyAt(0.3f);
    auto c = std::make_shared<AnimatorController>();
    // The first state added is where the animator starts, so the clip runs without a parameter or
    // transition.
    c->State("Close", close);
    go->AddComponent<Animator>(c);
    engine.RunFrame(0.2);
    EXPECT_NE(GameObject::Find("popup"), nullptr);
    engine.RunFrame(0.2);
    EXPECT_EQ(GameObject::Find("popup"), nullptr);
}

TEST(AnimatedProperties, OthersCanAddProperties) {
    Engine engine;
    auto* go = GameObject::Create("group");
    float alpha = 1;
    // Curves find their target by this name. The getter and setter ignore the object and use a
    // local variable, so a property need not belong to a component.
    AnimatedProperties::Register("Group.alpha", {[&](GameObject*) { return alpha; }, [&](GameObject*, float v) { alpha = v; }});
    auto fade = AnimationClip::Make("Fade", 1);
    fade->Curve("", "Group.alpha", {{0, 1}, {1, 0}});
    auto c = std::make_shared<AnimatorController>();
    c->State("Fade", fade);
    go->AddComponent<Animator>(c);
    engine.RunFrame(0.25);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
}

}  // namespace
