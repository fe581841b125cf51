/*
 * Checks the fading panel: its state at start, its delays and durations, turning round halfway,
 * and destruction after hiding. MakePanel builds a canvas with a group and a content rect, then
 * wakes it with the chosen settings. The tests call FadeIn or FadeOut, step the clock and read
 * animationProgress, which runs from 0 for hidden to 1 for shown. The canvas is disabled when a
 * panel is fully hidden, and input is accepted once the fade in is complete.
 */
#include "core/ui/CanvasPanelAnimation.h"

#include "tests/core/UIToolkitFixture.h"

namespace {
// Only object notices destruction. The two raw pointers dangle once the panel is destroyed, so a
// test has to check object before it uses them.
struct Panel {
    engine::Ref<engine::GameObject> object;
    CanvasPanelAnimation* animation;
    engine::RectTransform* content;
};

// The ease is linear by default, so progress partway through follows the elapsed time.
Panel MakePanel(bool visibleOnStart, bool destroyOnHide = false, engine::Ease fadeIn = engine::Ease::linear) {
    // Built inactive so the settings are in place when the panel wakes.
    auto* o = engine::GameObject::CreateUI("Panel");
    o->SetActive(false);
    o->AddComponent<engine::Canvas>();
    o->AddComponent<engine::CanvasGroup>();
    auto* content = engine::GameObject::CreateUI("Content", o->transform())->rectTransform();
    auto* a = o->AddComponent<CanvasPanelAnimation>();
    a->content = content;
    a->hidedAnchoredPosition = {0, -100};
    a->visibleOnStart = visibleOnStart;
    a->destroyOnHide = destroyOnHide;
    a->fadeInEaseType = fadeIn;
    o->SetActive(true);
    return {o, a, content};
}
}  // namespace

class CanvasPanelAnimationTest : public UIToolkitTest {};

TEST_F(CanvasPanelAnimationTest, APanelStartsFullyShownOrFullyHidden) {
    Panel shown = MakePanel(true);
    EXPECT_TRUE(shown.animation->Interactable());
    EXPECT_TRUE(shown.animation->canvas->enabled());
    EXPECT_EQ(shown.content->anchoredPosition, (engine::Vector2{0, 0}));
    Panel hidden = MakePanel(false);
    EXPECT_FALSE(hidden.animation->Interactable());
    EXPECT_FALSE(hidden.animation->canvas->enabled());
    EXPECT_EQ(hidden.content->anchoredPosition, (engine::Vector2{0, -100}));
}

TEST_F(CanvasPanelAnimationTest, FadeInWaitsItsDelayThenTakesItsTimeAndOnlyThenTakesInput) {
    Panel p = MakePanel(false);
    p.animation->FadeIn();
    Seconds(0.1);
    // FadeIn without an argument has a delay of its own that is still running at 0.1 seconds;
    // passing 0, as other tests do, starts at once.
    EXPECT_EQ(p.animation->animationProgress, 0);
    Seconds(0.3);
    EXPECT_GT(p.animation->animationProgress, 0.5f);
    EXPECT_LT(p.animation->animationProgress, 1);
    EXPECT_FALSE(p.animation->Interactable());
    Seconds(0.05);
    Frames();
    EXPECT_EQ(p.animation->animationProgress, 1);
    EXPECT_TRUE(p.animation->Interactable());
}

TEST_F(CanvasPanelAnimationTest, AFadeInWithTheDefaultEaseEndsTakingInput) {
    Panel p = MakePanel(false, false, engine::kDefaultEase);
    p.animation->FadeIn(0);
    Seconds(0.5);
    // The comparison is exact on purpose: an ease that stopped just short of 1 would leave the
    // panel visible but deaf to input.
    EXPECT_EQ(p.animation->animationProgress, 1);
    EXPECT_TRUE(p.animation->Interactable());
}

TEST_F(CanvasPanelAnimationTest, FadeOutDuringAFadeInTurnsBackFromWhereItIs) {
    Panel p = MakePanel(false);
    p.animation->FadeIn(0);
    Seconds(0.2);
    float reached = p.animation->animationProgress;
    p.animation->FadeOut(0);
    Frames();
    EXPECT_LT(p.animation->animationProgress, reached);
    // One frame may take back only a little of the progress. A fade out that started from 1 or
    // jumped to 0 would miss this narrow range.
    EXPECT_GT(p.animation->animationProgress, reached - 0.1f);
    Seconds(0.4);
    EXPECT_EQ(p.animation->animationProgress, 0);
    EXPECT_FALSE(p.animation->canvas->enabled());
}

TEST_F(CanvasPanelAnimationTest, FadeOutAtOnceDestroysAPanelThatAsksForIt) {
    Panel p = MakePanel(true, true);
    // Delay and duration are both zero, so the panel hides at once and the two frames are enough
    // for the destruction to take effect.
    p.animation->FadeOut(0, 0);
    Frames(2);
    EXPECT_EQ(p.object, nullptr);
}

TEST_F(CanvasPanelAnimationTest, AFadeInBeforeTheFadeOutEndsKeepsThePanel) {
    Panel p = MakePanel(true, true);
    p.animation->FadeOut(0);
    Seconds(0.1);
    p.animation->FadeIn(0);
    // Waits well beyond the end of the cancelled fade out, so a destruction left over from it
    // would have happened by now.
    Seconds(1);
    ASSERT_NE(p.object, nullptr);
    EXPECT_TRUE(p.animation->Interactable());
}
