/*
 * Runs small self-driven widgets through time and checks what they leave behind: a progress ring,
 * waiting dots, a shine, a window that closes itself and the screenshot wipe between scenes. Each
 * test builds its own objects, starts the effect and steps the clock with Frames and Seconds.
 * Effects that end by destroying their object are watched through an engine::Ref, which compares
 * equal to null once the object is gone, where a raw pointer would dangle.
 */
#include "tests/core/UIToolkitFixture.h"
#include "core/ui/ScreenshotCanvasAnimation.h"
#include "core/ui/SelfRunningEffects.h"
#include "core/ui/WidgetAnimations.h"
#include "core/ui/WindowClosing.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

using engine::GameObject;

class AnimatedWidgetsTest : public UIToolkitTest {};

TEST_F(AnimatedWidgetsTest, CircleProgressIsEmptyUntilWrittenThenSpansItsFillRange) {
    GameObject* o = GameObject::CreateUI("Ring");
    o->SetActive(false);
    auto* image = o->AddComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    auto* ring = o->AddComponent<UICircleProgress>();
    ring->progressImage = image;
    o->SetActive(true);
    // Waking alone sets the fill to 0, which differs from the 0.1 that a written progress of 0
    // gives.
    EXPECT_EQ(image->fillAmount, 0);
    struct Case {
        // The fill is 0.1 + 0.802 * progress, so 0.5 gives 0.501. Progress is limited to 0..1
        // first, which is why 2 gives the same fill as 1, and -1 the same as 0.
        float progress, fill;
    } cases[] = {{0, 0.1f}, {1, 0.902f}, {0.5f, 0.501f}, {2, 0.902f}, {-1, 0.1f}};
    for (const Case& c : cases) {
        ring->Progress(c.progress);
        EXPECT_FLOAT_EQ(image->fillAmount, c.fill) << c.progress;
    }
}

TEST_F(AnimatedWidgetsTest, DotsReplaceEveryFullStopOfTheText) {
    GameObject* o = GameObject::CreateUI("Waiting");
    auto* text = o->AddComponent<engine::Text>();
    // The full stop inside the word goes as well as the three at the end: the base text becomes
    // "Waiting", and one to three dots are added to it in turn.
    text->text = "Wait.ing...";
    text->resizeTextMinSize = 0;
    text->resizeTextMaxSize = 200;
    o->AddComponent<DotsInTextAnimation>();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Frames();
        // Sampled once per step, just over a second apart, so the fourth sample shows the count
        // starting again at one dot.
        seen.push_back(text->text);
        Seconds(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Waiting.", "Waiting..", "Waiting...", "Waiting."}));
}

TEST_F(AnimatedWidgetsTest, AShineSweepsOnceAndEndsHalfwayBetweenItsOpacities) {
    GameObject* bar = GameObject::CreateUI("Bar");
    bar->rectTransform()->sizeDelta = {200, 40};
    bar->AddComponent<engine::Image>();
    GameObject* shineHolder = GameObject::CreateUI("ShineHolder", bar->transform());
    shineHolder->SetActive(false);
    GameObject* shine = GameObject::CreateUI("Shine", shineHolder->transform());
    auto* shineImage = shine->AddComponent<engine::Image>();
    auto* effect = shineHolder->AddComponent<AnimatedShineBar>();
    shineHolder->SetActive(true);
    engine::Ref<GameObject> shineRef = shine;
    Frames();
    EXPECT_FLOAT_EQ(shine->rectTransform()->anchoredPosition.x, 104);
    effect->OnShine(1);
    EXPECT_FLOAT_EQ(shineImage->color.a, 0.55f);
    Seconds(0.3);
    EXPECT_EQ(shineRef, nullptr);
}

TEST_F(AnimatedWidgetsTest, ARequestedCloseFiresItsTriggerOnce) {
    GameObject* window = GameObject::CreateUI("Window");
    auto clip = engine::AnimationClip::Make("Close", 0.2f);
    // The clip's event at its end is what destroys the window, so the window lives for as long as
    // the closing animation plays.
    clip->Event(0.2f, "Destroy");
    auto controller = std::make_shared<engine::AnimatorController>();
    // The trigger name has to match the string SelfDestroy fires letter for letter, spelling
    // included.
    controller->Trigger("Disapear").State("Open").State("Closing", clip).Transition("Open", "Closing").When("Disapear");
    window->AddComponent<engine::Animator>(controller);
    auto* closer = window->AddComponent<SelfDestroy>();
    closer->RequestDestroy();
    closer->RequestDestroy();
    EXPECT_TRUE(closer->isDestroyed);
    engine::Ref<GameObject> ref = window;
    Frames();
    EXPECT_EQ(window->GetComponent<engine::Animator>()->GetCurrentStateName(), "Closing");
    // Entering Closing used up the one trigger. No transition leaves that state on it, so a second
    // firing would still be pending here.
    EXPECT_FALSE(window->GetComponent<engine::Animator>()->IsTriggerPending("Disapear"));
    Seconds(0.3);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(AnimatedWidgetsTest, TheScreenshotWipeCoversTheScreenThenNarrowsAwayAfterTheLoad) {
    engine::Screen::SetSize(1920, 1080);
    // The target scene has to be registered before the wipe asks for it by name.
    engine::Engine::RegisterScene("WipeTarget", [] { UIToolkitTest::Camera({0.9f, 0.5f, 0.2f, 1}); });
    Camera();
    ScreenshotCanvasAnimation* wipe = ScreenshotCanvasAnimation::ModeToRoom("WipeTarget");
    ASSERT_NE(wipe, nullptr);
    // The wipe outlives the change of scene and destroys itself at the end, so its life is
    // followed through a Ref.
    engine::Ref<GameObject> copy = wipe->gameObject();
    auto* mask = wipe->transform()->GetChild(0)->gameObject()->rectTransform();
    EXPECT_FLOAT_EQ(mask->pivot.y, 0.36f);
    // The mask starts at 3000 divided by the square root of two, about 2121.3 wide.
    EXPECT_NEAR(mask->sizeDelta.x, 3000 / 1.4142135f, 0.01f);
    EXPECT_EQ(wipe->GetScreenshotObject()->rectTransform()->sizeDelta, (engine::Vector2{1920, 1080}));
    EXPECT_NE(wipe->GetScreenshotObject()->GetComponent<engine::Image>()->sprite, nullptr);

    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "WipeTarget");
    EXPECT_NEAR(mask->sizeDelta.x, 3000 / 1.4142135f, 0.01f);  // held for a second over the new scene
    // Goes just past the second of holding; the eight frames after it are enough for the mask to
    // start narrowing but not to finish.
    Seconds(1.05);
    Frames(8);
    EXPECT_LT(mask->sizeDelta.x, 3000 / 1.4142135f);
    ASSERT_NE(copy, nullptr);
    Seconds(1.3);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(AnimatedWidgetsTest, MidWipeTheOldSceneShowsAlongTheDiagonalOnly) {
    DrawPictures();
    engine::Engine::RegisterScene("WipeDrawn", [] { UIToolkitTest::Camera({0.95f, 0.55f, 0.15f, 1}); });
    Camera({0.1f, 0.2f, 0.6f, 1});
    Frames();
    ScreenshotCanvasAnimation::ModeToRoom("WipeDrawn");
    Frames(3);
    Seconds(1);
    Frames(6);  // a few steps into the wipe
    Picture("screenshot_wipe");
    auto frame = render->CaptureFrame();
    ASSERT_NE(frame, nullptr);
    // The two cameras clear to colours with very different red, 0.1 and 0.95, so the red channel
    // alone tells which scene a pixel shows.
    engine::Color centre = frame->GetPixel(640, 360), corner = frame->GetPixel(20, 700);
    EXPECT_LT(centre.r, 0.3f) << "the old scene's blue along the diagonal";
    EXPECT_GT(corner.r, 0.8f) << "the new scene's orange in the corners";
}
