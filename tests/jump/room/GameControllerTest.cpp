/*
 * Runs the complete game room through GameRoomDriver and checks the parts working together: the
 * reset that seats the jumper, a jump up to its summary, pause and resume, sounds, the series-only
 * panels, a fall, the flight pose and the wind gauge. A test builds its own room, plays with
 * PlayJump or single inputs, and then looks objects up by name or type in the running scene. Time
 * scale, the current competition and the room services are reached through global accessors, so a
 * change made there counts for the scene at once.
 */
#include <gtest/gtest.h>

#include "tests/engine/platform/TempDataFolder.h"
#include "core/sound/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "jump/room/JumpQualityIndicator.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/Skeleton.h"
#include <cmath>
#include "game/GameServices.h"
#include "jump/jumper/BenchController.h"
#include "jump/room/GameController.h"
#include "jump/competition/GameInfo.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/room/GameRoomServices.h"
#include "jump/competition/JumpSummary.h"
#include "jump/jumper/JumperController.h"
#include "jump/room/PausePanelController.h"
#include "jump/hill/WindController.h"

namespace {

// Sets the data roots before a test body builds its room. The room is left to the tests because
// they need different options.
struct GameRoomFixture : ::testing::Test {
    TempDataFolder folder;
    GameRoomFixture() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    }

    static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
    // False can mean a missing object, an object without a canvas, or a canvas that is switched
    // off. Where the difference matters, assert separately that the object exists.
    static bool CanvasEnabled(const char* name) {
        engine::GameObject* o = Find(name);
        auto* canvas = o ? o->GetComponent<engine::Canvas>() : nullptr;
        return canvas && canvas->enabled();
    }
    // Find does not return inactive objects, so finding the panel by name means that it is shown.
    static bool PausePanelShown() { return Find("PausePanel") != nullptr; }
    // Calls the button's handlers directly, without a touch or a frame. What the handlers leave
    // for the next frame is seen after a Frame() by the caller.
    static void Click(const char* name) {
        engine::GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::Button>()->onClick.Invoke();
    }
};

TEST_F(GameRoomFixture, TheFirstResetComesAtTheEndOfTheFirstFrame) {
    // The driver normally runs the first frame itself. Here it must not, or the jumper would
    // already sit on the bench before its starting place can be looked at.
    GameRoomDriver room({.runFirstFrame = false, .boot = game::Register});
    JumperController* jumper = room.jumper();
    ASSERT_NE(jumper, nullptr);
    auto* bench = engine::FindObjectOfType<BenchController>();
    ASSERT_NE(bench, nullptr);
    engine::Vector3 b = bench->transform()->position();
    // The expected place takes x and y from the bench and z = 0, so the bench's own depth does not
    // count in the distance.
    EXPECT_GT(engine::Vector3::Distance(jumper->transform()->position(), {b.x, b.y, 0}), 0.5f);
    room.Frame();
    EXPECT_LT(engine::Vector3::Distance(jumper->transform()->position(), {b.x, b.y, 0}), 1e-3f);
    EXPECT_EQ(jumper->jumperState, JumperState::OnStartBeam);
    // The scene is built from the competition: its hill, the pause panel hidden, the summary ready.
    EXPECT_NE(Find("KPointObject"), nullptr);
    EXPECT_NE(Find("RecordObject"), nullptr);
    EXPECT_FALSE(PausePanelShown());
    EXPECT_FALSE(CanvasEnabled("UI_JumpSummary(Clone)"));
}

TEST_F(GameRoomFixture, AQualificationJumpEndsInTheSummaryWithItsTexts) {
    GameRoomDriver room({.boot = game::Register});
    ASSERT_TRUE(room.PlayJump());
    JumperController* jumper = room.jumper();
    EXPECT_NE(jumper->landType, LandType::FallDown);
    EXPECT_GT(jumper->jumpDistance(), 0);
    ASSERT_TRUE(CanvasEnabled("UI_JumpSummary(Clone)"));
    auto* summary = engine::FindObjectOfType<JumpSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->InfoText(JumpSummary::NAME), "Ola");
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), JumpSummary::DistanceText(jumper->jumpDistance(), " m"));
    EXPECT_EQ(summary->ShownDistance(), jumper->jumpDistance());
    // Missing points read as 0 and so fail the comparison, just as a score of nothing would.
    EXPECT_GT(summary->ShownPoints().value_or(0), 0);
    EXPECT_EQ(summary->InfoText(JumpSummary::PLACE), "1");
    // The take-off and the landing showed their banners.
    EXPECT_FALSE(engine::FindObjectOfType<JumpQualityIndicator>(true) == nullptr);
}

// The golden jump of the scene: the same touches and seed give the same jump, notes and points on
// every run (nothing in the scene reseeds the generator from the clock). Re-recorded when the feel
// is tuned on purpose (docs/jump-feel.md), and when the scene draws from the generator differently
// (the player's lucky wind, the crowd's start times).
TEST_F(GameRoomFixture, TheGoldenSceneJumpIsRepeatable) {
    struct Outcome {
        float distance;
        LandType landType;
        float points;
    };
    // Each call builds a room and destroys it on return, so the second run starts from a new scene
    // with the same hill and seed. The results are returned as plain values because the jumper and
    // the summary go with the room.
    auto play = [] {
        GameRoomDriver room({.hill = "174", .seed = 7, .boot = game::Register});
        EXPECT_TRUE(room.PlayJump());
        JumperController* jumper = room.jumper();
        auto* summary = engine::FindObjectOfType<JumpSummary>();
        // A missing summary or missing points give -1, which cannot pass for the recorded 133.2.
        return Outcome{jumper->jumpDistance(), jumper->landType, summary ? summary->ShownPoints().value_or(-1) : -1};
    };
    Outcome first = play();
    Outcome second = play();
    // Run against run is compared exactly, because the same steps must give the same bits. The
    // recorded points further down are compared with a small tolerance.
    EXPECT_EQ(second.distance, first.distance);
    EXPECT_EQ(second.landType, first.landType);
    EXPECT_EQ(second.points, first.points);
    EXPECT_EQ(first.landType, LandType::Telemark);
    EXPECT_FLOAT_EQ(first.distance, 131.5f);
    EXPECT_NEAR(first.points, 133.2f, 1e-3f);
}

TEST_F(GameRoomFixture, PauseFreezesTheSceneAndResumeOrExitSetTheTimeBack) {
    GameRoomDriver room({.boot = game::Register});
    room.BackKey();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(PausePanelShown());
    EXPECT_FALSE(room.jumper()->enabled());
    // The back key again leaves the panel open and the game paused.
    room.BackKey();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(PausePanelShown());
    Click("ResumeButton");
    room.Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PausePanelShown());
    EXPECT_TRUE(room.jumper()->enabled());
    // Resume does nothing unless the panel is open.
    engine::Time::setTimeScale(0.5f);
    engine::FindObjectOfType<PausePanelController>(true)->OnResumeButtonPressed();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // Back to normal speed before the second half, which pauses again and leaves through the exit
    // button.
    engine::Time::setTimeScale(1);

    room.BackKey();
    Click("ExitButton");
    // Checked without another frame: the exit handler itself has to restore the time, as the scene
    // may be gone afterwards.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameRoomFixture, TheBackKeyIsIgnoredUnderTheSeriesSummaryAndTheCurtain) {
    GameRoomDriver room({.boot = game::Register});
    engine::GameObject* series = Find("UI_SeriesSummary(Clone)");
    ASSERT_NE(series, nullptr);
    // Switching the canvas on by hand stands for a series summary on screen, so no series has to
    // be played.
    series->GetComponent<engine::Canvas>()->setEnabled(true);
    room.BackKey();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PausePanelShown());

    series->GetComponent<engine::Canvas>()->setEnabled(false);
    // The curtain is asked through a replaceable function; this one reports it as moving at any
    // time.
    GameRoomServices::Get().curtainAnimating = [] { return true; };
    room.BackKey();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PausePanelShown());

    GameRoomServices::Get().curtainAnimating = nullptr;
    // With the summary off and the curtain function cleared the same key does pause, which shows
    // that those two conditions were what blocked it before.
    room.BackKey();
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(GameRoomFixture, ResumeWakesOnlyTheSoundsThePausePaused) {
    GameRoomDriver room({.boot = game::Register});
    AudioController* audio = AudioController::instance();
    engine::GameObject* flight = audio->Play("flight", nullptr, false, true);
    engine::GameObject* wind = audio->Play("taking_speed", nullptr, false, true);
    ASSERT_NE(flight, nullptr);
    ASSERT_NE(wind, nullptr);
    room.Frame();
    audio->StopSounds("flight");  // as after a landing: the loop is held, not playing
    // Pausing now finds one loop playing and one already held. Resume must tell them apart, or the
    // flight sound would start again after the landing.
    room.BackKey();
    EXPECT_FALSE(wind->GetComponent<engine::AudioSource>()->isPlaying());
    Click("ResumeButton");
    room.Frame();
    EXPECT_TRUE(audio->IsPlaying("taking_speed"));
    EXPECT_FALSE(audio->IsPlaying("flight"));
}

TEST_F(GameRoomFixture, TheFirstPlacePanelAndLineComeOnlyInTheSeries) {
    GameRoomDriver room({.boot = game::Register});
    EXPECT_EQ(Find("FirstPlace"), nullptr);  // inactive in the qualification
    EXPECT_EQ(Find("FirstPlaceLine"), nullptr);

    // The shared game record is changed in place. The panels follow it only after the reset and
    // the frame below, because the reset is what looks at the round type.
    std::shared_ptr<GameInfo> game = CompetitionServices::Current().CurrentGameInfo();
    game->roundType = RoundType::SERIES1;
    room.controller()->ResetGamePlay();
    room.Frame();
    engine::GameObject* panel = Find("FirstPlace");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(Find("FirstPlaceLine"), nullptr);
    engine::GameObject* right = engine::FindDeepChildObject(panel, "RightPanel");
    auto* text = right->GetComponentInChildren<engine::Text>();
    EXPECT_TRUE(text->text.ends_with(" m"));
    EXPECT_GT(game->predictFirstPlace(), 0);
}

TEST_F(GameRoomFixture, InAFallTheSkisLeaveTheSkeletonUntilTheNextReset) {
    GameRoomDriver room({.boot = game::Register});
    ASSERT_TRUE(room.PlayJump(false, -1));  // no landing request: a crash on the slope
    EXPECT_EQ(room.jumper()->landType, LandType::FallDown);
    // Counts the sprite renderers whose object is called LooseSki; the comparison adds 1 or 0 for
    // each of them.
    auto skis = [] {
        int n = 0;
        for (auto* o : engine::FindObjectsOfType<engine::SpriteRenderer>())
            n += o->gameObject()->name() == "LooseSki";
        return n;
    };
    EXPECT_EQ(skis(), 2);
    // The same skeleton pointer is used before and after the reset, so the last check shows that
    // the old skeleton got its ski back, not that a new one was made.
    engine::Skeleton* skeleton = room.jumper()->GetComponent<engine::SkeletonAnimation>()->skeleton();
    EXPECT_EQ(skeleton->FindSlot("c_l_ski")->attachment, nullptr);
    EXPECT_EQ(skeleton->FindSlot("c_r_ski")->attachment, nullptr);
    EXPECT_TRUE(CanvasEnabled("UI_JumpSummary(Clone)"));

    room.controller()->ResetGamePlay();
    room.Frame();
    EXPECT_EQ(skis(), 0);
    EXPECT_NE(skeleton->FindSlot("c_l_ski")->attachment, nullptr);  // dressed again
}

}  // namespace

// In flight the body lies forward over the skis, which stay near its line in a V (the left ski turns
// against the body's tilt, the right one holds its angle), and the jumper reads on a 720 px screen.
TEST_F(GameRoomFixture, InFlightTheJumperLiesOverItsSkisLargeEnoughToRead) {
    GameRoomDriver room({.boot = game::Register});
    JumperController* jumper = room.jumper();
    auto* skeleton = jumper->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    auto* camera = engine::FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // The checks sit in a callback that PlayJump calls with the name of each moment. If no moment
    // called flight came, they would be skipped without a failure, so this flag is checked at the
    // end.
    bool seen = false;
    ASSERT_TRUE(room.PlayJump(false, LandingTiming::kTelemarkMiddle, [&](const std::string& moment) {
        if (moment != "flight") return;
        seen = true;
        float body = jumper->transform()->eulerZ();
        // A bone's rotation is measured within the skeleton, so the rotation of the jumper object
        // is added to get the angle in the scene.
        auto world = [&](const char* bone) { return skeleton->skeleton()->FindBone(bone)->worldRotationX() + body; };
        // DeltaAngle takes the short way round: 350 and 10 degrees are 20 apart, not 340. Plain
        // subtraction would fail for angles on both sides of zero.
        auto gap = [](float a, float b) { return std::fabs(engine::Mathf::DeltaAngle(a, b)); };
        float torso = world("torso"), left = world("l_foot"), right = world("r_foot");
        EXPECT_LT(gap(torso, left), 35) << torso << " " << left;
        EXPECT_LT(gap(torso, right), 35) << torso << " " << right;
        EXPECT_LT(gap(left, 0), 35);
        EXPECT_LT(gap(right, 0), 35);
        // The feet must differ by more than 2 degrees, or the skis would lie parallel instead of
        // in a V.
        EXPECT_GT(gap(left, right), 2);
        // The skis' length on screen.
        engine::Vector3 at = jumper->transform()->position();
        // Projects the jumper's position and a point 2.3 units beside it, and takes the horizontal
        // distance between the two on the screen.
        float px = std::fabs(camera->WorldToScreenPoint(at + engine::Vector3{2.3f, 0, 0}).x - camera->WorldToScreenPoint(at).x);
        // Scaled to a screen 720 px high, so the limit does not depend on the window: 90 px at a
        // height of 1080 count as 60 and just pass.
        EXPECT_GE(px * 720.0f / static_cast<float>(engine::Screen::height()), 60) << camera->fieldOfView;
    }));
    EXPECT_TRUE(seen);
}

// The gauge's arrow points where the wind pushes the jumper, for winds on either side.
TEST_F(GameRoomFixture, TheWindGaugeArrowPointsWhereTheWindBlows) {
    GameRoomDriver room({.boot = game::Register});
    auto* wind = engine::FindObjectOfType<WindController>();
    engine::GameObject* arrow = Find("WindCursor");
    ASSERT_NE(wind, nullptr);
    ASSERT_NE(arrow, nullptr);
    // Called before the wind is set by hand, so that the scene does not replace the values while
    // the gauge gets its 600 frames to settle.
    wind->PreventChangingValues();
    for (float angle : {60.0f, -60.0f, 150.0f}) {
        // Direction and pointer angle are set from the same angle; setting one alone would leave
        // the gauge and the wind disagreeing.
        wind->windDirection = WindController::CalculateNewWindDirection(angle);
        wind->pointerAngle = angle;
        room.Frames(600);
        engine::Vector3 centre = arrow->transform()->position();
        // Turns a point 10 up the arrow's own axis into scene coordinates and takes the centre
        // away, which leaves the direction the arrow points in wherever it stands. Normalising
        // then removes the length.
        engine::Vector3 tip = arrow->transform()->TransformPoint({0, 10, 0}) - centre;
        engine::Vector2 shown = engine::Vector2{tip.x, tip.y}.normalized();
        // For unit vectors the dot product is the cosine of the angle between them, so 0.95 allows
        // about 18 degrees.
        EXPECT_GT(engine::Vector2::Dot(shown, wind->windDirection.normalized()), 0.95f) << angle;
    }
}
