/*
 * Checks the curtain that covers a change of scene: it blocks touches, muffles the music, saves
 * the player's data first and carries the launch spinner across. Three scene names share one
 * builder, a full-screen button under a curtain, so a touch that gets through shows up as a click.
 * The fixture loads the first scene and counts how often the curtain reports that it has opened.
 * Every scene builds its own curtain, so the tests look it up again through Curtain after each
 * change.
 */
#include "core/ui/LoadingCanvasController.h"

#include "tests/core/UIToolkitFixture.h"
#include "core/sound/AudioController.h"
#include "core/save/UserPreferences.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "core/ui/ChangeSceneScript.h"
#include "core/ui/LoadingIndicatorController.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
// Lives outside the fixture because the scene builder is a plain function; the constructor sets it
// back to 0 for each test.
int clicks = 0;

// A scene whose whole screen is one button, under its curtain.
void BuildScene() {
    UIToolkitTest::Camera();
    auto* canvas = engine::GameObject::CreateUI("Screen");
    canvas->AddComponent<engine::Canvas>();
    auto* button = engine::GameObject::CreateUI("Button", canvas->transform());
    button->rectTransform()->Stretch();
    button->AddComponent<engine::Image>()->color = {0.9f, 0.95f, 1, 1};
    button->AddComponent<engine::Button>()->onClick.AddListener([] { ++clicks; });
    LoadingCanvasController::AddToScene();
}

// Looks the curtain up by name on each call, since a pointer kept from the last scene would dangle
// after the change.
LoadingCanvasController* Curtain() {
    return engine::GameObject::Find(LoadingCanvasController::kObjectName)->GetComponent<LoadingCanvasController>();
}
}  // namespace

class LoadingCanvasTest : public UIToolkitTest {
protected:
    LoadingCanvasTest() {
        clicks = 0;
        for (const char* scene : {"CurtainFirst", "CurtainSecond", "LoadingScene"}) engine::Engine::RegisterScene(scene, BuildScene);
        LoadingCanvasController::OnLoadingAnimationEnd().Add([this] {
            ++opened;
            // Recorded inside the event itself, to prove that the blocking panel is already off
            // when listeners are told the curtain is open.
            inputFreeWhenOpened = !Curtain()->blockingInputPanel->activeSelf();
        });
        engine.LoadScene("CurtainFirst");
    }
    int opened = 0;
    bool inputFreeWhenOpened = false;
};

TEST_F(LoadingCanvasTest, TheCurtainBlocksInputFromItsSlideInUntilTheNextSceneHasSlidOut) {
    EXPECT_TRUE(Curtain()->isAnimating);
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);  // a new scene starts covered
    Seconds(1);
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(inputFreeWhenOpened);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);

    AudioController* sound = AudioController::instance();
    auto cutoff = [&] { return sound->background->gameObject()->GetComponent<engine::AudioLowPassFilter>()->cutoffFrequency; };
    Curtain()->StartLoadingCanvasAnimation("CurtainSecond");
    Seconds(0.15);
    Picture("curtain_mid_slide");
    int taps = 0;
    bool muffled = true;
    // Taps again and again through the whole change until the second opening is reported. The
    // limit of 60 keeps a curtain that never opens from hanging the test.
    while (opened == 1 && taps < 60) {
        muffled = muffled && cutoff() == 90;
        Tap({640, 360});
        ++taps;
    }
    EXPECT_TRUE(muffled);
    EXPECT_EQ(cutoff(), 5000);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(clicks, 1) << "a touch reached the screen under the curtain";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "CurtainSecond");
    // Makes sure the loop really sampled the change many times; with only a few taps the checks on
    // clicks and sound would prove little.
    EXPECT_GT(taps, 10);
    EXPECT_FALSE(Curtain()->isAnimating);
    Tap({640, 360});
    EXPECT_EQ(clicks, 2);
    Seconds(2);
    EXPECT_EQ(opened, 2);  // once per change of scene
}

TEST_F(LoadingCanvasTest, ChangeSceneSavesThePlayersDataBeforeTheCurtainMoves) {
    auto* utilities = engine::GameObject::Create(UserPreferences::kObjectName);
    utilities->AddComponent<UserPreferences>();
    auto* button = engine::GameObject::Create("ChangeScene")->AddComponent<ChangeSceneScript>();
    // Lets the opening curtain finish, so the isAnimating seen at the end can only come from
    // ChangeScene.
    Seconds(1);
    // Removes an earlier save, so the file found below must have been written by ChangeScene. No
    // frame runs in between, so the save has to happen within the call.
    engine::DataFolder::Delete(UserPreferences::kFileName);
    button->ChangeScene("CurtainSecond");
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));
    EXPECT_EQ(Curtain()->sceneName, "CurtainSecond");
    EXPECT_TRUE(Curtain()->isAnimating);
}

TEST_F(LoadingCanvasTest, TheBrightSpinnerAppearsOnlyInTheLaunchSceneAndOnceThere) {
    Seconds(1);
    // The launch scene is recognised by its name alone, as all three scenes are built alike; here
    // the call does nothing.
    Curtain()->SpawnLoadingIndicator();
    EXPECT_EQ(LoadingCanvasController::loadingIndicator, nullptr);

    engine.LoadScene("LoadingScene");
    Seconds(1);
    Curtain()->SpawnLoadingIndicator();
    // The second call finds the spinner already there and adds no other.
    Curtain()->SpawnLoadingIndicator();
    Frames();
    EXPECT_EQ(engine::FindObjectsOfType<LoadingIndicatorController>().size(), 1u);
    auto* spinner = engine::FindObjectOfType<LoadingIndicatorController>();
    EXPECT_FLOAT_EQ(spinner->transform()->localPosition().y, -180);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(spinner->transform()->localScale().x, 1);

    // It survives the change and goes when the next scene's curtain opens.
    Curtain()->StartLoadingCanvasAnimation("CurtainSecond");
    // Stops on the first step that shows the new scene, while its curtain is still closed, so the
    // spinner can be seen to have survived the load.
    for (int i = 0; i < 60 && engine::SceneManager::GetActiveScene().name != "CurtainSecond"; ++i) Frames();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "CurtainSecond");
    EXPECT_NE(LoadingCanvasController::loadingIndicator, nullptr);
    Seconds(1);
    EXPECT_TRUE(engine::FindObjectsOfType<LoadingIndicatorController>().empty());
}
