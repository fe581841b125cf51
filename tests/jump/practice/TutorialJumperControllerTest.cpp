/*
 * Plays the ski-jump tutorial frame by frame with simulated touches and checks what the jumper
 * does in each lesson. The fixture builds the tutorial room and finds its jumper; the helpers
 * press, release and run frames until a condition on the jumper holds. One test goes from the
 * bench through the inroad, flight and landing lessons to the summary, the other leaves the scene
 * in the middle of a lesson. Both watch the global Physics2D gravity, which is zero while a lesson
 * holds the jumper in the air and has to be back at its default afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/engine/platform/TempDataFolder.h"
#include "engine/anim/Animator.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/GameServices.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/practice/JumpSummaryTutorial.h"
#include "jump/hill/SkiHillController.h"
#include "jump/practice/TutorialController.h"
#include "jump/practice/TutorialJumperController.h"

namespace {

using engine::Physics2D;
using engine::Vector2;

// Members are destroyed in reverse order of declaration, so the room goes before the temporary
// data folder it ran with. Keep that order when adding members.
struct TutorialJumperControllerTest : ::testing::Test {
    TempDataFolder folder;
    std::unique_ptr<GameRoomDriver> room;
    // Not owned: the scene inside room holds the object, so the pointer must not be used once
    // another scene is loaded. It is null when the scene has no such jumper, which the first test
    // asserts before using it.
    TutorialJumperController* jumper = nullptr;

    TutorialJumperControllerTest() {
        // Both roots are set through static calls, so each test sets them again, and does so
        // before the driver is constructed and boots the scene.
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        GameRoomOptions options;
        options.boot = game::Register;
        options.scene = TutorialController::sceneName;
        options.competition = false;
        room = std::make_unique<GameRoomDriver>(options);
        jumper = engine::FindObjectOfType<TutorialJumperController>();
    }

    // Frames until the condition holds; false after `limit` frames.
    template <class F>
    bool RunUntil(F done, int limit = 60 * 30) {
        // The condition is tested before each frame, so one that already holds costs no frame at
        // all. The default limit is 1800 frames.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            room->Frame();
        }
        // The loop leaves without testing the result of its last frame, so the condition gets one
        // more look here.
        return done();
    }
    // A missing object or animator gives an empty name, so a comparison with "Enter" fails with a
    // readable message instead of crashing on a null pointer.
    static std::string OverlayState(const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        auto* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->GetCurrentStateName() : "";
    }
    // A one-finger tap. The frame between press and release lets the scene see the finger down
    // before it is lifted.
    void LeaveBench() {
        room->Frames(2);
        room->Press(0);
        room->Frame();
        room->Release(0);
    }
    // Up to the moment the jumper waits at the edge.
    void WaitAtEdge() {
        // ASSERT in a helper returns from the helper alone: the failure is recorded, but the
        // calling test carries on unless it checks for it.
        LeaveBench();
        ASSERT_TRUE(RunUntil([&] {
            return jumper->tutorialState == TutorialState::OnInroadTutorial && jumper->getVelocity().x <= 2 &&
                   std::fabs(jumper->getPosition().x - jumper->skiHillPerfectPosition.x) < 1;
        }));
    }
    // Two fingers go down in the same frame, left and right on the screen. The first test uses the
    // same gesture again to land.
    void TakeOff() {
        room->Press(0, {400, 300});
        room->Press(1, {900, 300});
        room->Frame();
        room->Release(0);
        room->Release(1);
    }
};

TEST_F(TutorialJumperControllerTest, WalksThroughEveryLessonToTheSummary) {
    ASSERT_NE(jumper, nullptr);
    EXPECT_EQ(jumper->tutorialState, TutorialState::OnBentchTutorial);
    LeaveBench();
    ASSERT_TRUE(RunUntil([&] { return jumper->tutorialState == TutorialState::OnInroadTutorial; }));
    EXPECT_GT(jumper->getVelocity().x, 2.1f);

    // Approaching the edge: 16 m/s from 15 m out to 7.5 m, then slowing to a stop at the ideal point.
    float ideal = jumper->skiHillPerfectPosition.x;
    // Stopping at less than 12 m puts the next frame inside the stretch from 15 m to 7.5 m, where
    // the speed is held at 16.
    ASSERT_TRUE(RunUntil([&] { return std::fabs(jumper->getPosition().x - ideal) < 12; }));
    room->Frame();
    EXPECT_NEAR(jumper->getVelocity().x, 16, 0.5f);
    EXPECT_EQ(OverlayState("UI_TutorialTakeOff(Clone)"), "Enter");
    // A take-off while still too fast is ignored.
    jumper->OnSkiController(1);
    EXPECT_EQ(jumper->jumperState, JumperState::OnInroad);
    ASSERT_TRUE(RunUntil([&] { return jumper->getVelocity().x <= 2 && std::fabs(jumper->getPosition().x - ideal) < 1; }));
    room->Frames(30);
    EXPECT_EQ(jumper->jumperState, JumperState::OnInroad);
    EXPECT_LT(std::fabs(jumper->getPosition().x - ideal), 1);

    // A one-finger factor counts as a perfectly timed take-off.
    auto* hill = engine::FindObjectOfType<SkiHillController>();
    // Read before the take-off, while the jumper still stands at the spot that is rated. The
    // strength is this ratio clamped to 0..1, so a ratio of 1.02 would have to give 1.
    float ratio = hill->getJumpRatioFromPosition(jumper->getPosition());
    jumper->OnSkiController(0.5f);
    EXPECT_EQ(jumper->tutorialState, TutorialState::OnAirTutorial);
    EXPECT_EQ(jumper->jumperState, JumperState::OnAir);
    EXPECT_FLOAT_EQ(jumper->jumpStrength(), engine::Mathf::Clamp01(ratio));
    EXPECT_GT(jumper->jumpStrength(), 0.5f);

    // 1.5 s later the flight lesson holds the jumper in a world without gravity.
    Vector2 before;
    // The condition also records: as long as gravity is on, it stores the speed of that frame.
    // Once gravity is zero it returns before storing, so before keeps the last speed ahead of the
    // hold, which the resumed flight is compared with.
    ASSERT_TRUE(RunUntil([&] {
        if (Physics2D::gravity().y == 0) return true;
        before = jumper->getVelocity();
        return false;
    }));
    EXPECT_TRUE(jumper->isAirTutorialActive);
    room->Frame();
    Vector2 held = jumper->getPosition();
    room->Frames(60);
    EXPECT_LT(Vector2::Distance(held, jumper->getPosition()), 0.05f);
    EXPECT_EQ(OverlayState("UI_TutorialFlight(Clone)"), "Enter");
    // A landing request now is ignored.
    jumper->OnControllLanding();
    EXPECT_EQ(jumper->jumperState, JumperState::OnAir);

    // Turning the body ends the lesson; turning on, the tilt never leaves -30..30 degrees.
    room->Press(0, {640, 300});
    room->Frame();
    float extreme = 0;
    // Optional, so that not resumed yet differs from resumed with no speed.
    std::optional<Vector2> resumed;
    for (int i = 1; i <= 30; ++i) {
        // The finger moves 10 px a frame from y 300 to y 600, far enough to drive the tilt against
        // its limit.
        room->input().PointerMove(0, {640, 300.0f + 10.0f * static_cast<float>(i)});
        room->Frame();
        extreme = std::max(extreme, std::fabs(jumper->getFormatedAngleWithSign()));
        // Taken on the first frame with gravity back, because gravity changes the vertical speed
        // from then on; a later reading would no longer be half of the earlier one.
        if (!resumed && Physics2D::gravity().y != 0) resumed = jumper->getVelocity();
    }
    room->Release(0);
    room->Frame();
    EXPECT_EQ(jumper->tutorialState, TutorialState::OnLandingTutorial);
    // Equality checks two things at once: the tilt did reach 30 degrees, and it did not pass it in
    // any of the 30 frames.
    EXPECT_FLOAT_EQ(extreme, 30);
    EXPECT_EQ(Physics2D::gravity().y, Physics2D::defaultGravity.y);
    // The flight goes on with half the vertical speed it had when it was stopped.
    ASSERT_TRUE(resumed);
    EXPECT_NEAR(resumed->x, before.x, 0.3f);
    EXPECT_NEAR(resumed->y, before.y * 0.5f, 0.3f);

    // Near the ground the landing lesson holds it again, until the two-finger gesture.
    ASSERT_TRUE(RunUntil([&] { return jumper->isLandingTutorialActive; }));
    EXPECT_EQ(Physics2D::gravity().y, 0);
    // Kept from the moment the hold is first seen. The velocity reads zero during the hold, so
    // this is what the speed after the gesture is compared with.
    Vector2 landingSpeed = jumper->getVelocity();
    room->Frames(30);
    EXPECT_EQ(jumper->getVelocity().magnitude(), 0);
    EXPECT_EQ(OverlayState("UI_TutorialLanding(Clone)"), "Enter");
    TakeOff();
    EXPECT_EQ(jumper->tutorialState, TutorialState::TutorialPassed);
    room->Frame();
    EXPECT_EQ(Physics2D::gravity().y, Physics2D::defaultGravity.y);
    EXPECT_NEAR(jumper->getVelocity().x, landingSpeed.x, 0.5f);
    EXPECT_NEAR(jumper->getVelocity().y, landingSpeed.y, 0.5f);

    // The summary: scored on a 200 m hill with its K-point at 200, columns one and three.
    auto* summary = engine::FindObjectOfType<JumpSummaryTutorial>(true);
    ASSERT_TRUE(RunUntil([&] { return summary->GetComponent<engine::Canvas>()->enabled(); }));
    EXPECT_EQ(jumper->landType == LandType::FallDown, false);
    float d = jumper->jumpDistance();
    EXPECT_GT(d, 0);
    auto* notes = engine::FindDeepChildObject(summary->gameObject(), "UI_Notes_Group")->GetComponent<CalculateNotes>();
    // The summary's points are worked out again from the distance and the judges' notes and cut
    // off at zero: -70 for the distance and 50 for the notes would show 0, not -20.
    float expected = std::max(0.0f, CalculateKPoints::getKPoints(200, 200, d) + notes->finalPoints);
    EXPECT_EQ(summary->InfoText(JumpSummary::POINTS), JumpSummary::PointsText(expected));
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), JumpSummary::DistanceText(d, " m"));
    EXPECT_TRUE(summary->GroupShown(0));
    EXPECT_FALSE(summary->GroupShown(1));
    EXPECT_TRUE(summary->GroupShown(2));
}

// Gravity belongs to the physics world, not to the scene, so a tutorial left during a hold could
// hand zero gravity to whatever is loaded next.
TEST_F(TutorialJumperControllerTest, LeavingMidLessonLeavesTheNextSceneItsGravity) {
    WaitAtEdge();
    TakeOff();
    ASSERT_TRUE(RunUntil([&] { return jumper->isAirTutorialActive; }));
    ASSERT_EQ(Physics2D::gravity().y, 0);
    // The next scene's builder is empty, so it cannot be the one that sets gravity back.
    engine::Engine::RegisterScene("AfterTutorial", [] {});
    room->engine().LoadScene("AfterTutorial");
    room->Frame();
    EXPECT_EQ(Physics2D::gravity().y, Physics2D::defaultGravity.y);
}

}  // namespace
