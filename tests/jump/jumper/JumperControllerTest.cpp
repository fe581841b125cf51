/*
 * Drives the jumper's controller through landing, falls, flight forces, take-off and reset, and
 * reads the outcome from its state, its velocity and the jumpFinished event. Flight forces a
 * jumper into the air at a chosen height over flat ground, so landings need no run-up. TakeOff
 * sets one near the ideal take-off point of the reference hill, already started and moving at 25
 * m/s. Commands are called directly on the controller, and frames are run where physics or a
 * touchdown has to act before the check.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/jump/JumperScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/skeleton/SkeletonRagdoll2D.h"
#include "jump/drivers/JumpDriver.h"
#include "jump/jumper/JumperInputController.h"
#include "jump/jumper/JumperRotationController.h"
#include "jump/hill/SkiHillController.h"

using engine::Vector2;

namespace {
// The jumper in flight over flat ground of a layer, landing allowed.
struct Flight : JumperScene {
    explicit Flight(float height, int layer = JumpLayers::slope) {
        Ground(layer, {{-50, 0}, {400, 0}});
        Place({100.25f, height});
        // One millisecond is a twentieth of the 0.02 s physics step, so the scene gets its first
        // frame with almost no time passing. The state is forced afterwards, and a test begins
        // before the now dynamic body has started to fall.
        engine.RunFrame(0.001);
        // As after a take-off: the ground work off, the body dynamic.
        jumper->GetComponent<JumperRotationController>()->setEnabled(false);
        jumper->GetComponent<JumperPhysicOverride>()->setEnabled(false);
        jumper->jumperState = JumperState::OnAir;
        jumper->rgBody->setIsKinematic(false);
        jumper->canLand = true;
    }
};
}  // namespace

// The height at the moment of the command picks the landing type. The table sits on the outer
// edges: 0.49 is a fall but 0.5 a weak landing, and 10 is still safe while 10.01 is a fall. The
// quality percent is positive for a late landing close to the ground, zero at 7 and negative for
// an early one, reaching -1 at 10 and staying there at 50.
TEST(JumperController, LandingBands) {
    struct Case {
        float height;
        LandType type;
        float percent;
        bool safe;
    } cases[] = {
        {0.49f, LandType::FallDown, 1, false},   {0.5f, LandType::LandfallWeak, 0.5f, true},
        {2, LandType::Landfall, 0.3f, true},      {4, LandType::TelemarkWeak, 0.1f, true},
        {6, LandType::Telemark, -0.1f, true},     {7, LandType::Telemark, 0, true},
        {8, LandType::Landfall, -0.4f, true},     {10, LandType::Landfall, -1, true},
        {10.01f, LandType::FallDown, -1, false},  {50, LandType::FallDown, -1, false},
    };
    for (const Case& c : cases) {
        Flight flight(c.height);
        // Called with no frame in between, so gravity cannot shift a height such as 0.5 across its
        // edge.
        flight.jumper->OnControllLanding();
        EXPECT_EQ(flight.jumper->jumperState, JumperState::Landing) << c.height;
        EXPECT_EQ(flight.jumper->landType, c.type) << c.height;
        EXPECT_NEAR(flight.jumper->onLandingQualityPercent(), c.percent, 1e-4f) << c.height;
        EXPECT_EQ(flight.jumper->canLandSafe, c.safe) << c.height;
    }
}

// Height 7 would give a clean Telemark, so canLand alone is what keeps the jumper in the air here.
TEST(JumperController, LandingRequestBeforeControlIsIgnored) {
    Flight flight(7);
    flight.jumper->canLand = false;
    flight.jumper->OnControllLanding();
    EXPECT_EQ(flight.jumper->jumperState, JumperState::OnAir);
}

// The distance is doubled, rounded to the nearest whole number with ties going to the even one,
// and halved. For 100.25 that is 200.5, then 200, then 100; for 100.75 it is 201.5, then 202, then
// 101. A touchdown behind the edge, such as x = -3, counts as 0.
TEST(JumperController, DistanceInHalfMetresHalvesToEven) {
    struct Case {
        float x, distance;
    } cases[] = {{100.24f, 100}, {100.25f, 100}, {100.26f, 100.5f}, {100.75f, 101}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        // The edge marker at the jumper's height, so the distance is the jumper's x.
        Flight flight(0.2f);
        engine::FindObjectOfType<SkiHillEnd>()->transform()->setPosition({0, 0.2f, 0});
        flight.Place({c.x, 0.2f});
        // The state must be Landing before the frame runs: touching the slope in this state is
        // what turns into Landed and fixes the distance.
        flight.jumper->jumperState = JumperState::Landing;
        engine::LogCapture log;
        flight.engine.RunFrame(1.0 / 60);
        EXPECT_EQ(flight.jumper->jumperState, JumperState::Landed) << c.x;
        EXPECT_FLOAT_EQ(flight.jumper->jumpDistance(), c.distance) << c.x;
        EXPECT_TRUE(log.Contains("Gratulacje, skoczyłeś na  odległość: ")) << c.x;
    }
}

// The same touchdown as on the slope, but on the in-run layer, ends as a fall even though the
// jumper was in the Landing state. The jump still reports its end exactly once, and the controller
// switches itself off.
TEST(JumperController, TouchdownOnTheInrunIsAFall) {
    Flight flight(0.2f, JumpLayers::inrun);
    flight.jumper->jumperState = JumperState::Landing;
    int landed = 0;
    flight.jumper->jumpFinished.Add([&](const JumpResult&) { ++landed; });
    flight.engine.RunFrame(1.0 / 60);
    EXPECT_EQ(flight.jumper->jumperState, JumperState::OnControllLost);
    EXPECT_EQ(flight.jumper->landType, LandType::FallDown);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(flight.jumper->enabled());
}

// The limbs leave faster forward and bounce up: (vx x 1.1, vy x -0.8) of the body's last velocity.
TEST(JumperController, AFallHandsTheBodysVelocityToTheRagdoll) {
    Flight flight(0.2f, JumpLayers::inrun);
    flight.jumper->jumperState = JumperState::Landing;
    // By the factors above, 20 becomes 22 and -5 becomes 4. The velocity is read a frame after the
    // fall, so the checks leave room for what physics has done to the ragdoll since.
    flight.body().setVelocity({20, -5});
    flight.engine.RunFrame(1.0 / 60);
    ASSERT_EQ(flight.jumper->landType, LandType::FallDown);
    auto* ragdoll = flight.jumper->GetComponent<engine::SkeletonRagdoll2D>();
    ASSERT_TRUE(ragdoll && ragdoll->isActive() && ragdoll->RootRigidbody());
    engine::Vector2 v = ragdoll->RootRigidbody()->velocity();
    EXPECT_NEAR(v.x, 22, 1.5);
    EXPECT_GT(v.y, 2);
    // The body is stopped once its speed has been handed over, so the ragdoll alone carries the
    // motion on.
    EXPECT_EQ(flight.body().velocity(), (engine::Vector2{0, 0}));
}

TEST(JumperController, FlightForcesAtLevelAndTilted) {
    EXPECT_NEAR(JumperController::AngleModifier(0), 0.9286f, 1e-4f);
    // 0.1919 rad is 11 degrees, where the modifier reaches its peak of 1.
    EXPECT_NEAR(JumperController::AngleModifier(0.1919f), 1, 1e-6f);
    // Lift and brake modifiers at tilt 45: 0.2456 and 1.6572.
    EXPECT_NEAR(JumperController::AngleModifier(45 * 1.25f * 0.017453292f), 0.2456f, 1e-4f);
    EXPECT_NEAR(1 - JumperController::AngleModifier(45 * 1.5f * 0.017453292f) + 0.75f, 1.6572f, 1e-4f);
    // Falling level at 10 m/s with no horizontal speed: lift only, k 0.8025 for a strength of 0.21.
    for (auto [strength, k] : {std::pair{0.2f, 0.0f}, std::pair{0.21f, 0.8025f}, std::pair{1.0f, 1.0f}}) {
        // The three cases fit k = 0.75 + 0.25 x strength, with no lift at all at a strength of
        // 0.2: for 0.21 that gives 0.75 + 0.0525 = 0.8025.
        Flight flight(50);
        flight.jumper->setJumpStrength(strength);
        flight.Place({100, 50}, 0);
        flight.body().setVelocity({0, -10});
        flight.Step();
        // The 36 is the fall speed of 10 m/s times 3.6, and 0.9286 is the angle modifier at level
        // flight from above. The lift acts against gravity for a single 0.02 s step.
        float lift = 0.2f * 0.5f * 1.226f * 0.72f * 36 * 36 * 0.9286f * 1.75f * k;
        float expected = -10 + (-9.81f + lift / JumperTemplate::mass) * 0.02f;
        EXPECT_NEAR(flight.body().velocity().y, expected, 1e-3f) << strength;
    }
}

TEST(JumperController, OverTiltInFlightLosesControlWithoutDistance) {
    Flight flight(50);
    int landed = 0;
    flight.jumper->jumpFinished.Add([&](const JumpResult&) { ++landed; });
    // A turn command is scaled by 0.25 degrees per unit, so 360 units tilt the jumper by 90
    // degrees. One more unit makes it 90.25, past the limit.
    flight.jumper->OnControllCharacterInAir(90 / 0.25f);
    flight.engine.RunFrame(1.0 / 60);
    // Exactly 90 degrees is still in control.
    EXPECT_EQ(flight.jumper->jumperState, JumperState::OnAir);
    flight.jumper->OnControllCharacterInAir(1);
    flight.engine.RunFrame(1.0 / 60);
    EXPECT_EQ(flight.jumper->jumperState, JumperState::OnControllLost);
    EXPECT_EQ(flight.jumper->jumpDistance(), 0);
    EXPECT_EQ(landed, 1);
}

namespace {
// The jumper on the reference hill's table, running at 25 m/s, at a given x.
struct TakeOff {
    JumpDriver driver;
    // The scale is set before the run starts. A negative shift places the jumper short of the
    // ideal point, a positive one beyond it.
    explicit TakeOff(float shift, float maxForceScale = 0.25f) {
        JumperController& j = driver.jumper();
        j.onJumpMaxForceScale = maxForceScale;
        Vector2 ideal = driver.hill().getSlopPerfectPoint();
        j.OnStartSkiController();
        j.transform()->setPosition({ideal.x + shift, 0.1f, 0});
        j.rgBody->setVelocity({25, 0});
    }
};
}  // namespace

// Both position and timing lower the strength. At full timing, half a metre early leaves 0.75 and
// three metres early 0.5, while 50 m past the point leaves 0. Even that jump goes into the air
// with a dynamic body.
TEST(JumperController, TakeOffStrengthFromPositionAndTiming) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    struct Case {
        float shift, timing, strength;
    } cases[] = {{0, 1, 1}, {0, 0.5f, 0.5f}, {-0.5f, 1, 0.75f}, {-3, 1, 0.5f}, {50, 1, 0}};
    for (const Case& c : cases) {
        TakeOff t(c.shift);
        t.driver.jumper().OnSkiController(c.timing);
        EXPECT_NEAR(t.driver.jumper().jumpStrength(), c.strength, 1e-4f) << c.shift << " " << c.timing;
        EXPECT_EQ(t.driver.jumper().jumperState, JumperState::OnAir);
        EXPECT_FALSE(t.driver.jumper().rgBody->isKinematic());
        // 349 is a tilt of -11 degrees wrapped into 0 to 360, the same size of angle at which
        // AngleModifier peaks.
        EXPECT_FLOAT_EQ(t.driver.jumper().transform()->eulerZ(), 349);
    }
}

TEST(JumperController, TakeOffImpulseAndTheCapOnUpwardSpeed) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    {
        TakeOff t(0);
        t.driver.jumper().OnSkiController(1);
        // One frame as long as a physics step, so the velocities show a single step's effect:
        // about 2.26 upward and 25.98 forward.
        t.driver.engine().RunFrame(0.02);
        // (0.4, 1) x |g| x 0.25 over one step, less the step's gravity (and a little lift and brake).
        EXPECT_NEAR(t.driver.jumper().getVelocity().y, 9.81f * 0.25f - 9.81f * 0.02f, 0.02f);
        EXPECT_NEAR(t.driver.jumper().getVelocity().x, 25 + 0.4f * 9.81f * 0.25f, 0.05f);
        // A second take-off command is refused.
        t.driver.jumper().OnSkiController(1);
        EXPECT_EQ(t.driver.jumper().jumpStrength(), 1);
    }
    // At a force scale of 1 the upward speed would be about 9.6 m/s, so the result shows the cap
    // of 2.6 and not the impulse.
    TakeOff strong(0, 1);
    strong.driver.jumper().OnSkiController(1);
    strong.driver.engine().RunFrame(0.02);
    EXPECT_FLOAT_EQ(strong.driver.jumper().getVelocity().y, 2.6f);
}

TEST(JumperController, LandingAllowedAfterThreeTenthsOfASecond) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    TakeOff t(0);
    t.driver.jumper().OnSkiController(1);
    // The frame counts fall on either side of 0.3 s. 18 frames would land on the limit itself,
    // where rounding would decide.
    t.driver.Frames(17);  // 0.283 s
    EXPECT_FALSE(t.driver.jumper().canLand);
    t.driver.Frames(2);  // 0.317 s
    EXPECT_TRUE(t.driver.jumper().canLand);
}

TEST(JumperController, ResetPutsTheNextJumpBackOnTheBench) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    JumpDriver driver;
    JumpPlan plan;
    // At 0.25 degrees per pixel this is 10 degrees a frame, which soon passes the 90 degree limit
    // and forces a fall.
    plan.turnPixelsPerFrame = 40;
    PlayedJump fall = driver.Play(plan);
    // The reset has to start from a fall to mean anything, since a fall is what switches the
    // controller off.
    ASSERT_EQ(fall.state, JumperState::OnControllLost);
    driver.ResetToBench();
    JumperController& j = driver.jumper();
    EXPECT_EQ(j.jumperState, JumperState::OnStartBeam);
    EXPECT_TRUE(j.enabled());
    EXPECT_EQ(j.jumpQuality(), 0);
    EXPECT_FALSE(j.forceAdded);
    EXPECT_FALSE(j.canLand);
    EXPECT_TRUE(j.rgBody->isKinematic());
    EXPECT_EQ(driver.camera().target.get(), j.gameObject());
    EXPECT_EQ(driver.camera().fieldOfView(), 35);
}
