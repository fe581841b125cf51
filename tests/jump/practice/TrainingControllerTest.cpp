/*
 * Plays the training scene as a whole: jumps, the summary with its retry button, and the panel
 * that sets the wind. The fixture boots the game into the scene through GameRoomDriver and finds
 * the training controller and the jumper. Tests then press buttons and touch the screen through
 * the driver, let frames pass for animations and delays, and read the scene's objects. Opening the
 * wind panel stops game time; OK restarts from the bench with the chosen wind, and closing it lets
 * the jump go on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/platform/TempDataFolder.h"
#include "engine/anim/Animator.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/GameServices.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/practice/JumpSummaryTraining.h"
#include "jump/jumper/JumperController.h"
#include "jump/hill/SkiHillController.h"
#include "jump/practice/TrainingController.h"
#include "jump/hill/WindController.h"
#include "jump/practice/WindTraining.h"

namespace {

using engine::GameObject;

struct TrainingControllerTest : ::testing::Test {
    // Declared before the room, so it is destroyed after it and the folder lasts as long as the
    // game that runs on it.
    TempDataFolder folder;
    std::unique_ptr<GameRoomDriver> room;
    TrainingController* training = nullptr;
    JumperController* jumper = nullptr;

    TrainingControllerTest() {
        // Both roots are set before the room is built, because building it loads the scene.
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        GameRoomOptions options;
        options.boot = game::Register;
        options.scene = TrainingController::sceneName;
        room = std::make_unique<GameRoomDriver>(options);
        training = engine::FindObjectOfType<TrainingController>();
        jumper = room->jumper();
    }
    static std::string StateOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        auto* animator = o ? o->GetComponentInChildren<engine::Animator>(true) : nullptr;
        // An object that is missing or has no animator gives an empty name, not a crash.
        return animator ? animator->GetCurrentStateName() : "";
    }
    JumpSummaryTraining* Summary() { return engine::FindObjectOfType<JumpSummaryTraining>(true); }
    // Shown means that the canvas is enabled; the summary object can be found either way.
    bool SummaryShown() { return Summary()->GetComponent<engine::Canvas>()->enabled(); }
    WindTraining* Wind() { return engine::FindObjectOfType<WindTraining>(true); }
    void OpenWindPanel() {
        GameObject::Find("TrainingOptions")->GetComponent<engine::Button>()->onClick.Invoke();
        // Half a second for the panel to come in.
        room->Frames(30);
    }
};

TEST_F(TrainingControllerTest, ScoresEveryJumpOnTheFixedHillWithoutALandingBanner) {
    ASSERT_NE(training, nullptr);
    std::shared_ptr<GameInfo> game = CompetitionServices::Current().CurrentGameInfo();
    // Training scores with its own fixed K-point. The hill must have a different one, or the score
    // below could not tell which was used.
    ASSERT_NE(game->kPoint, TrainingController::pointsK);
    // The K-point line stands at the hill's own K-point; the stands are empty.
    auto* hill = engine::FindObjectOfType<SkiHillController>();
    engine::Vector3 k = hill->CalculatePositionOnSlopeDistance(static_cast<float>(game->kPoint));
    EXPECT_LT(engine::Vector3::Distance(GameObject::Find("KPointObject")->transform()->position(), k), 0.01f);
    GameObject* crowd = GameObject::Find("Crowd");
    // The crowd object stays although its sprites are off, as the ride-out takes its stopping
    // point from it.
    ASSERT_NE(crowd, nullptr);
    for (auto* sprite : crowd->GetComponentsInChildren<engine::SpriteRenderer>(true)) EXPECT_FALSE(sprite->enabled());

    std::string takeOffBanner, landingBanner;
    // The banners are sampled during the jump, at the two moments the driver reports, since their
    // state may have moved on by the end.
    ASSERT_TRUE(room->PlayJump(false, LandingTiming::kTelemarkMiddle, [&](const std::string& moment) {
        if (moment == "takeoff") takeOffBanner = StateOf("TakeOffBanner");
        if (moment == "landing") landingBanner = StateOf("LandingBanner");
    }));
    EXPECT_NE(takeOffBanner, "Hidden");
    EXPECT_EQ(landingBanner, "Hidden");

    JumpSummaryTraining* summary = Summary();
    ASSERT_TRUE(SummaryShown());
    float d = jumper->jumpDistance();
    auto* notes = engine::FindDeepChildObject(summary->gameObject(), "UI_Notes_Group")->GetComponent<CalculateNotes>();
    float expected = std::max(0.0f, CalculateKPoints::getKPoints(200, 200, d) + notes->finalPoints);
    // Makes sure the hill's own size and K-point would give another score, so the match below
    // proves the fixed 200 was used. Both are held at zero or above.
    EXPECT_NE(expected, std::max(0.0f, CalculateKPoints::getKPoints(game->hillSize, game->kPoint, d) + notes->finalPoints));
    EXPECT_EQ(summary->InfoText(JumpSummary::POINTS), JumpSummary::PointsText(expected));
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), JumpSummary::DistanceText(d, " m"));
    EXPECT_TRUE(summary->GroupShown(0));
    EXPECT_FALSE(summary->GroupShown(1));
    EXPECT_FALSE(summary->GroupShown(2));

    // Retry: back on the bench, the summary gone 1.4 s later.
    GameObject* retry = engine::FindDeepChildObject(summary->gameObject(), "Retry");
    retry->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(jumper->jumperState, JumperState::OnStartBeam);
    // 60 frames are 1.0 s and 90 are 1.5 s, on either side of the 1.4 s delay.
    room->Frames(60);
    EXPECT_TRUE(SummaryShown());
    room->Frames(30);
    EXPECT_FALSE(SummaryShown());
}

// Retry leaves a delayed hiding of the summary pending. A new summary 0.5 s later must cancel it:
// the 90 frames that follow run past the 1.4 s mark, and the canvas has to be still on.
TEST_F(TrainingControllerTest, ARetriedSummaryArrivingSoonKeepsItsCanvas) {
    ASSERT_TRUE(room->PlayJump());
    engine::FindDeepChildObject(Summary()->gameObject(), "Retry")->GetComponent<engine::Button>()->onClick.Invoke();
    room->Frames(30);
    Summary()->SummarizeJump(1, 0, LandType::Telemark, 200, 200, 190);
    room->Frames(90);
    EXPECT_TRUE(SummaryShown());
}

TEST_F(TrainingControllerTest, OkOnTheWindPanelSetsTheWindAndRestartsFromTheBench) {
    room->Frames(2);
    // The tap that starts the run: it counts when the finger lifts, so a frame has to pass between
    // press and release.
    room->Press(0);
    room->Frame();
    room->Release(0);
    room->Frames(20);
    ASSERT_EQ(jumper->jumperState, JumperState::OnInroad);

    OpenWindPanel();
    // Game time stands still, so everything on the panel has to move without it.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(training->anyPanelActive);
    EXPECT_EQ(StateOf("UI_TrainingPanel"), "Enter");
    // The back key is ignored while the panel is open.
    room->BackKey();
    EXPECT_FALSE(GameObject::Find("UI_GamePausePanel(Clone)") &&
                 GameObject::Find("PausePanel") && GameObject::Find("PausePanel")->activeInHierarchy());

    // The arrow turns toward the finger while the game stands still.
    WindTraining* wind = Wind();
    engine::Vector3 centre = wind->arrow->position();
    // The arrow follows the finger between ButtonDown and ButtonUp. A finger 200 to the right at
    // the same height asks for 90 degrees.
    wind->ButtonDown();
    room->Press(0, {centre.x + 200, centre.y});
    room->Frames(60);
    room->Release(0);
    wind->ButtonUp();
    // Pointing forward, down the hill: the wind's angle clockwise from straight up.
    EXPECT_NEAR(wind->GetWindDirection(), 90, 2);

    wind->slider->setValue(1.5f);
    wind->okButton->onClick.Invoke();
    auto* windController = engine::FindObjectOfType<WindController>();
    // The wind blows where the arrow points (from there it turns by itself).
    EXPECT_GT(windController->windDirection.normalized().x, 0.99f);
    room->Frames(40);
    EXPECT_FLOAT_EQ(windController->windSpeed, 1.5f);
    // Turning off changeSpeed keeps the chosen strength from drifting, which the 120 frames at the
    // end confirm.
    EXPECT_FALSE(windController->changeSpeed);
    EXPECT_EQ(jumper->jumperState, JumperState::OnStartBeam);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(training->anyPanelActive);
    // The strength holds from jump to jump.
    room->Frames(120);
    EXPECT_FLOAT_EQ(windController->windSpeed, 1.5f);
}

TEST_F(TrainingControllerTest, CloseOnTheWindPanelResumesTheRunningJump) {
    room->Frames(2);
    room->Press(0);
    room->Frame();
    room->Release(0);
    room->Frames(20);
    // Taken before the panel opens, so the later position shows that the run moved on from there
    // and was not restarted.
    float x = jumper->getPosition().x;
    OpenWindPanel();
    Wind()->closeButton->onClick.Invoke();
    room->Frames(40);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(jumper->jumperState, JumperState::OnInroad);
    EXPECT_GT(jumper->getPosition().x, x);
    EXPECT_FALSE(training->anyPanelActive);
    // Closing leaves the wind as it was, its strength still free to change, unlike after OK.
    EXPECT_TRUE(engine::FindObjectOfType<WindController>()->changeSpeed);
}

}  // namespace
