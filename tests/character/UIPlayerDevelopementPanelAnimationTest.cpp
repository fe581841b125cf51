/*
 * Tests the sliding panel animation and the title's cross-fade on bare canvases, without the room
 * around them. A slide is moved by running engine frames, and its animationProgress goes between 0
 * (hidden) and 1 (shown). Callbacks belong to a move that really happens and are called when it
 * ends.
 */
#include "character/room/DevelopmentPanels.h"
#include "core/UIToolkitFixture.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

class SlideTest : public UIToolkitTest {
public:
    // The CanvasGroup's alpha carries the starting state, so it is set before the slide component
    // is added. With showOnStart off the slide makes no move of its own, and the tests run one
    // frame before giving it orders.
    UIPlayerDevelopementPanelAnimation* Slide(bool shown) {
        engine::GameObject* root = UiWidgets::ScreenCanvas("Panel", nullptr, 20);
        root->AddComponent<engine::CanvasGroup>()->alpha = shown ? 1.0f : 0.0f;
        auto* slide = root->AddComponent<UIPlayerDevelopementPanelAnimation>();
        slide->showOnStart = false;
        return slide;
    }
    // Seconds until the progress reaches its end, in frames of 1/600 s.
    double Until(UIPlayerDevelopementPanelAnimation& s, float end) {
        double t = 0;
        // The exact comparison works because a finished move lands precisely on 0 or 1. The limit
        // of 2 s ends the loop if it never gets there, and the caller's time check then fails.
        while (s.animationProgress != end && t < 2) {
            engine.RunFrame(1.0 / 600);
            t += 1.0 / 600;
        }
        return t;
    }
};

}  // namespace

TEST_F(SlideTest, AShowInterruptingAHideAtPointFourLastsPointEighteen) {
    auto* slide = Slide(true);
    Frames(1);
    EXPECT_EQ(slide->panelRect->anchoredPosition, (engine::Vector2{0, 0}));
    slide->HidePanel(nullptr);
    while (slide->animationProgress > 0.4f) engine.RunFrame(1.0 / 600);
    // The loop above stops at the first frame at or below 0.4, so the state is set to exactly 0.4
    // to make the timing repeatable.
    slide->SetPanelState(0.4f);
    slide->ShowPanel(nullptr);
    double t = Until(*slide, 1);
    // From 0.4 to 1 there is 0.6 left to go, and 0.6 of 0.3 s is 0.18 s; another 0.1 s comes on
    // top. An interrupted move therefore takes time in proportion to what is left, not the full
    // length.
    EXPECT_NEAR(t, 0.1 + 0.18, 0.01);
    EXPECT_EQ(slide->panelRect->anchoredPosition, (engine::Vector2{0, 0}));
}

TEST_F(SlideTest, CallbacksRunOnlyAtTheEndsAndAreDroppedWhenThereIsNothingToDo) {
    auto* slide = Slide(true);
    Frames(1);
    int visible = 0, invisible = 0;
    slide->ShowPanel([&] { ++visible; });  // shown already: dropped
    Seconds(1);
    EXPECT_EQ(visible, 0);
    slide->HidePanel([&] { ++invisible; });
    Seconds(0.2);
    EXPECT_EQ(invisible, 0);
    Seconds(0.5);
    EXPECT_EQ(invisible, 1);
    EXPECT_EQ(slide->panelRect->anchoredPosition, (engine::Vector2{-50, -10}));
    EXPECT_FALSE(slide->panelCanvas->enabled());
    slide->HidePanel([&] { ++invisible; });  // hidden already: dropped
    // Showing works straight after the dropped hide, so a dropped call leaves no pending state,
    // and its callback isn't saved for a later hide: invisible stays at 1.
    slide->ShowPanel([&] { ++visible; });
    Seconds(1);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(invisible, 1);
    // With this flag the end of a hide destroys the whole object, so slide dangles afterwards and
    // the check goes by name.
    slide->destroyOnEnd = true;
    slide->HidePanel(nullptr);
    Seconds(1);
    EXPECT_EQ(engine::GameObject::Find("Panel"), nullptr);
}

TEST_F(SlideTest, TitlesShowAtOnceFromEmptyAndCrossFadeToTheLatest) {
    engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 20);
    engine::GameObject* o = UiWidgets::Child("Title", canvas, {0, 0}, {400, 50});
    auto* text = UiWidgets::Label(o, "", 30, UiWidgets::kInk, true);
    auto* title = o->AddComponent<UITitlePanel>();
    title->SetTitle("KAMILA");
    EXPECT_EQ(text->text, "KAMILA");
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FALSE(engine::Tweens::IsTweening(o));
    title->SetTitle("KAMILA");
    EXPECT_FALSE(engine::Tweens::IsTweening(o)) << "the same title starts nothing";
    title->SetTitle("Outfits");
    Seconds(0.15);
    // The old text stays while it fades out and is swapped only once it is gone. A title set in
    // that time replaces the waiting one, so "Outfits" never has to appear.
    EXPECT_EQ(text->text, "KAMILA");
    EXPECT_LT(text->color.a, 1);
    title->SetTitle("Skills");  // during the fade: the latest wins
    Seconds(1);
    EXPECT_EQ(text->text, "Skills");
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_EQ(title->currentTitle, "Skills");
}
