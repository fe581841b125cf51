/*
 * Exercises the menu's background, panel and screen-fitting components by building small scenes in
 * code, running counted frames or seconds, and reading back positions, alpha and canvas state. The
 * background and panel tests fill in a component's fields right after adding it and before the
 * first frame, because that frame is where the starting state is taken up. The fitting tests read
 * their result without running a frame, so there the screen size has to be set first. Random
 * choices are made repeatable by seeding the engine's generator before the background is built.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ui/UiWidgets.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menu/display/MainMenuBackgroundController.h"
#include "menu/display/PanelAnimation.h"
#include "menu/display/PanelMovingAnimation.h"
#include "menu/display/ScreenFitting.h"
#include "modes/IMenuBackground.h"
#include "tests/menu/MenuFixture.h"

namespace {

// A picture of the given width under an unscaled canvas, its left edge at the screen's left.
MainMenuBackgroundController* Background(float pictureWidth, int sprites, bool hidden) {
    engine::GameObject* root = UiWidgets::ScreenCanvas("MovingBackground", nullptr, 10, false);
    engine::GameObject* holder = UiWidgets::Stretched("Background", root);
    engine::GameObject* picture = engine::GameObject::CreateUI("BackgroundImage", holder->transform());
    auto* rt = picture->rectTransform();
    // Both anchors sit at x 0 and the pivot is at x 0, so the picture's x position is its left
    // edge and sizeDelta.x is its full width. Vertically the anchors span 0 to 1, so a sizeDelta.y
    // of 0 means the holder's whole height.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {pictureWidth, 0};
    picture->AddComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/panel");
    auto* controller = holder->AddComponent<MainMenuBackgroundController>();
    for (int i = 1; i <= sprites; ++i)
        controller->backgroundSprites.push_back(engine::SpriteLibrary::Load("MainMenuBackgrounds/ui_bg_" + std::to_string(i) + "@0,5x"));
    // Set before any frame has run, so the controller already sees the flag and the sprite list
    // when it starts.
    controller->hiddenOnStart = hidden;
    return controller;
}

// This is the left edge in screen pixels, because the pivot is at x 0 and the canvas is unscaled.
float PictureX(MainMenuBackgroundController* c) { return c->backgroundImage->transform()->position().x; }

}  // namespace

// 2400 px on 1920 px at scale 1: a 480 px pan starting 432 px left, a first leg of 4 s (on) or
// 36 s (back), then 40 s legs. Seeds are tried until both tosses have been seen.
TEST_F(MenuTest, BackgroundPansItsOverhangInTimedLegs) {
    engine::Screen::SetSize(1920, 1080);
    std::set<bool> seen;
    // The bound of 40 seeds ends the loop even if one direction never turns up; the size check
    // after the loop then fails.
    for (uint32_t seed = 1; seen.size() < 2 && seed < 40; ++seed) {
        engine::Random::InitState(seed);
        auto* bg = Background(2400, 4, false);
        Frames(1);
        const float start = bg->initialBackgroundPositionX;
        EXPECT_FLOAT_EQ(bg->finalBackgroundPositionX, start - 480);
        EXPECT_NEAR(PictureX(bg), start - 432, 0.01f);
        // Which way the coin fell shows a frame later.
        Frames(1);
        bool on = PictureX(bg) < start - 432;
        if (seen.contains(on)) {
            // This direction has been timed already, so the background is removed and a frame run
            // before the next seed builds another.
            engine::Destroy(bg->transform()->root()->gameObject());
            Frames(1);
            continue;
        }
        seen.insert(on);
        float firstLeg = on ? 4 : 36;
        // A first leg onwards ends at the far left, 480 px from the start, and the second returns
        // to the start. A first leg back has the two ends swapped.
        float firstEnd = on ? start - 480 : start, secondEnd = on ? start : start - 480;
        // Stopping 0.1 s short shows that the leg is not over early; the next 0.1 s must then
        // complete it. The second leg is checked in the same way with 39.9 s and 0.1 s.
        Seconds(firstLeg - 0.1);
        EXPECT_NE(PictureX(bg), firstEnd);
        Seconds(0.1);
        EXPECT_NEAR(PictureX(bg), firstEnd, 0.01f) << "first leg " << firstLeg;
        Seconds(39.9);
        EXPECT_GT(std::abs(PictureX(bg) - secondEnd), 0.0001f);
        Seconds(0.1);
        EXPECT_NEAR(PictureX(bg), secondEnd, 0.01f) << "then a 40 s leg";
        // Alpha 1 at once when not hidden.
        EXPECT_FLOAT_EQ(bg->BackgroundImageAlpha(), 1);
        engine::Destroy(bg->transform()->root()->gameObject());
        Frames(1);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// Follows one hidden background through a timed fade in, a timed fade out and then both again at
// once. Passing true to FadeIn or FadeOut applies the end state within the call, while false
// spreads it over 0.2 s.
TEST_F(MenuTest, HiddenBackgroundFadesInWithinAFifthOfASecondWhileThePanRuns) {
    engine::Screen::SetSize(1920, 1080);
    auto* bg = Background(2400, 4, true);
    Frames(1);
    auto* canvas = bg->canvas;
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FLOAT_EQ(bg->BackgroundImageAlpha(), 0);
    float before = PictureX(bg);
    Seconds(1);
    EXPECT_NE(PictureX(bg), before) << "the pan runs while hidden";
    bg->FadeIn(false);
    // The canvas has to be enabled as the fade begins, or the rising alpha would not be seen.
    EXPECT_TRUE(canvas->enabled());
    Seconds(0.1);
    EXPECT_GT(bg->BackgroundImageAlpha(), 0);
    EXPECT_LT(bg->BackgroundImageAlpha(), 1);
    Seconds(0.1);
    // Compared with at least 1, and below with at most 0, because the last step of a fade need not
    // land exactly on its end value.
    EXPECT_GE(bg->BackgroundImageAlpha(), 1);
    // Fade-out and a fade-in started on top of it both run on; the fade-out's end disables the canvas.
    bg->FadeOut(false);
    Seconds(0.2);
    EXPECT_LE(bg->BackgroundImageAlpha(), 0);
    EXPECT_FALSE(canvas->enabled());
    bg->FadeIn(true);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FLOAT_EQ(bg->BackgroundImageAlpha(), 1);
    bg->FadeOut(true);
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(MenuTest, BackgroundPictureDrawStaysInItsListAndNoneKeepsThePicture) {
    for (int sprites : {0, 1, 2, 4}) {
        for (uint32_t seed = 1; seed < 12; ++seed) {
            engine::Random::InitState(seed);
            auto* bg = Background(2400, sprites, false);
            // Read before the first frame, which is when the controller draws a picture from its
            // list. With an empty list this authored sprite must survive.
            auto authored = bg->GetComponentInChildren<engine::Image>()->sprite;
            Frames(1);
            auto shown = bg->backgroundImage->sprite;
            if (sprites == 0) {
                EXPECT_EQ(shown, authored);
            } else {
                bool listed = false;
                for (auto& s : bg->backgroundSprites) listed |= s == shown;
                EXPECT_TRUE(listed) << sprites << " pictures, seed " << seed;
            }
            // A null sprite is ignored and leaves the drawn picture in place, whereas a real one
            // replaces it at once.
            bg->ReplaceBackgroundSprite(nullptr);
            EXPECT_EQ(bg->backgroundImage->sprite, shown);
            auto hill = engine::SpriteLibrary::Load("UI/circle");
            bg->ReplaceBackgroundSprite(hill);
            EXPECT_EQ(bg->backgroundImage->sprite, hill);
            engine::Destroy(bg->transform()->root()->gameObject());
            Frames(1);
        }
    }
}

TEST_F(MenuTest, TemplateBackgroundAnswersTheResultScreensThroughItsInterface) {
    engine::GameObject* root = engine::Instantiate(IMenuBackground::kTemplate);
    ASSERT_NE(root, nullptr);
    auto* bg = root->GetComponentInChildren<IMenuBackground>();
    ASSERT_NE(bg, nullptr);
    // Goes through the interface before the first frame, so the controller starts with its canvas
    // disabled.
    bg->SetHiddenOnStart(true);
    Frames(1);
    auto* controller = root->GetComponentInChildren<MainMenuBackgroundController>();
    EXPECT_FALSE(controller->canvas->enabled());
    // 1700 canvas units on 1280: the picture overhangs the screen.
    EXPECT_GT(controller->initialBackgroundPositionX - controller->finalBackgroundPositionX, 100);
}

// The panel has three places: it waits at -600, shows at 0 and leaves to 600. Hiding therefore
// carries it on upwards instead of back to where it came from.
TEST_F(MenuTest, PanelMovingShowWithTheBackEaseEndsOnTheVisiblePlace) {
    engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 0);
    engine::GameObject* panel = UiWidgets::Child("Panel", canvas, {0, 0}, {200, 100});
    auto* moving = panel->AddComponent<PanelMovingAnimation>();
    moving->hidenPanelPosition = {0, -600};
    moving->visiblePanelPosition = {0, 0};
    moving->dissapearPanelPosition = {0, 600};
    moving->animationTime = 0.5f;
    moving->initialAnimationState = 0;
    int shown = 0, hidden = 0;
    // Both events are counted right after the call that raises them, without a frame in between,
    // so they mark the start of a move and not its arrival.
    moving->OnPanelVisible.Add([&] { ++shown; });
    moving->OnPanelHide.Add([&] { ++hidden; });
    Frames(1);
    EXPECT_EQ(panel->rectTransform()->anchoredPosition.y, -600);
    moving->ShowPanel();
    EXPECT_EQ(shown, 1) << "raised when the move begins";
    // Starts below every place the panel can take, so the maximum comes from the sampled frames.
    // An ease that overshoots would lift it above 0 if the position were not held at the end.
    float highest = -1000;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, panel->rectTransform()->anchoredPosition.y);
    }
    EXPECT_EQ(highest, 0) << "the overshoot holds at the end";
    EXPECT_EQ(panel->rectTransform()->anchoredPosition.y, 0);
    moving->HidePanel();
    EXPECT_EQ(hidden, 1);
    // Slightly longer than the 0.5 s animation time, so the move has finished when the place is
    // read.
    Seconds(0.6);
    EXPECT_EQ(panel->rectTransform()->anchoredPosition.y, 600);
}

TEST_F(MenuTest, PanelShowSlidesThirtyUpAfterItsDelayAndTheRivalryFadeMovesTheLeftEdge) {
    engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 0);
    engine::GameObject* panel = UiWidgets::Child("Panel", canvas, {0, 40}, {400, 300});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* anim = panel->AddComponent<PanelAnimation>();
    Frames(1);
    anim->FadeIn(0.2f);
    // The panel drops by 30 from 40 to 10 at once, before the delay has passed, and stays
    // transparent until then.
    EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition.y, 10);
    Seconds(0.1);
    EXPECT_EQ(group->alpha, 0);
    // Now 0.25 s in, past the 0.2 s delay, the panel is fully opaque although its slide is still
    // allowed to run. At 0.7 s it must be back at 40.
    Seconds(0.15);
    EXPECT_EQ(group->alpha, 1);
    Seconds(0.45);
    EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition.y, 40);
    anim->FadeOut();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition.y, 40);

    auto* rt = panel->rectTransform();
    // The right edge is 0 + 400 / 2 = 200 and must not move. At 0.5 the left edge goes from -200
    // to 25, which leaves a width of 175 around a centre of 112.5.
    float right = rt->anchoredPosition.x + rt->sizeDelta.x / 2;
    anim->OnPanelChangeUpdate(0.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x - rt->sizeDelta.x / 2, 25);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x + rt->sizeDelta.x / 2, right);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

// At 16:9 a size of 3.6 gives a half-width of 3.6 * 16 / 9 = 6.4. Wider screens keep that 6.4, so
// 2160x1080 gets 6.4 / 2 = 3.2, while the narrower 1024x768 stays at 3.6.
TEST_F(MenuTest, CameraKeepsItsHeightUpToSixteenByNineAndItsWidthBeyond) {
    struct Case {
        int w, h;
        float size;
    } cases[] = {{1920, 1080, 3.6f}, {1024, 768, 3.6f}, {2340, 1080, 2.9538f}, {2160, 1080, 3.2f}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* o = Camera();
        auto* fit = o->AddComponent<ResizeCameraToScreen>();
        EXPECT_NEAR(o->GetComponent<engine::Camera>()->orthographicSize, c.size, 0.00005f) << c.w << "x" << c.h;
        EXPECT_EQ(fit->screenWidth, c.w);
        engine::Destroy(o);
        Frames(1);
    }
}

// The view is 7.2 units high and 12.8 wide. The sprite needs 12.8 / 10 = 1.28 to cover the width
// and 7.2 / 5 = 1.44 to cover the height, and the larger factor is used on both axes.
TEST_F(MenuTest, SpriteCoversTheWholeView) {
    engine::Screen::SetSize(1920, 1080);
    engine::GameObject* cam = Camera();
    cam->GetComponent<engine::Camera>()->orthographic = true;
    cam->GetComponent<engine::Camera>()->orthographicSize = 3.6f;
    // 1000 x 500 pixels at 100 per unit: 10 x 5 world units.
    auto bitmap = std::make_shared<engine::Bitmap>(1000, 500);
    auto sprite = engine::Sprite::Create(bitmap, {0, 0, 1000, 500});
    engine::GameObject* o = engine::GameObject::Create("Picture");
    o->transform()->setLocalScale({3, 3, 1});
    // Inactive while it is put together, so that the sprite is in place when the resize runs on
    // activation. The scale of 3 set above is replaced, not multiplied.
    o->SetActive(false);
    o->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    o->AddComponent<ResizeToScreenSize>();
    o->SetActive(true);
    EXPECT_NEAR(o->transform()->localScale().x, 1.44f, 1e-5f);
    EXPECT_NEAR(o->transform()->localScale().y, 1.44f, 1e-5f);
    // Without a sprite renderer nothing changes.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->transform()->setLocalScale({2, 2, 1});
    plain->AddComponent<ResizeToScreenSize>();
    EXPECT_EQ(plain->transform()->localScale().x, 2);
}
