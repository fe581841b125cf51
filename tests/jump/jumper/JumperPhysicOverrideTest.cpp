/*
 * Checks the motion the jumper is given on the ground in place of free physics: the pull down the
 * in-run, and the ride-out after landing. Ramp starts a jumper halfway down a straight slope, and
 * RideOut sets one already landed and moving towards a crowd object. Tests advance by single
 * physics steps to compare velocities, or by whole frames to see where the jumper ends up. The end
 * of a ride-out is seen through jumpFinished.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/jump/JumperScene.h"
#include "engine/runtime/Log.h"

using engine::Vector2;

namespace {
// A 35 degree in-run, the jumper on it and running.
struct Ramp : JumperScene {
    explicit Ramp(float friction) {
        float a = 35 * engine::Mathf::Deg2Rad;
        Ground(JumpLayers::inrun, {{-100 * std::cos(a), 100 * std::sin(a)}, {0, 0}});
        jumper->GetComponent<engine::Collider2D>()->setFriction(friction);
        Place({-50 * std::cos(a), 50 * std::sin(a)}, -35);
        // The components get a first, very short frame before the run starts, so the start command
        // finds the scene in place.
        engine.RunFrame(0.001);
        jumper->OnStartSkiController();
    }
};
}  // namespace

TEST(JumperPhysicOverride, InrunAccelerationPerStep) {
    // |g| (sin a + mu cos a) x 0.6 x physicsScale x step: friction adds to the pull.
    for (auto [mu, expected] : {std::pair{0.1f, 0.0694f}, std::pair{0.0f, 0.0608f}}) {
        // With physicsScale at 0.9 and no friction: 9.81 x 0.5736 x 0.6 x 0.9 x 0.02 = 0.0608.
        Ramp ramp(mu);
        ramp.Step();
        EXPECT_NEAR(ramp.body().velocity().x, expected, 5e-4f) << "friction " << mu;
        // The speed is kept wholly in x. The way down comes from holding the skis to the surface,
        // as the next test shows.
        EXPECT_FLOAT_EQ(ramp.body().velocity().y, 0);
        ramp.Step();
        EXPECT_NEAR(ramp.body().velocity().x, 2 * expected, 1e-3f);
    }
}

TEST(JumperPhysicOverride, InrunPinsTheSkisToTheSurface) {
    Ramp ramp(0.1f);
    ramp.engine.RunFrames(60, 1.0 / 60);
    Vector2 p = ramp.jumper->getPosition();
    // On the line y = -x tan 35 within a centimetre, and moved down the hill.
    EXPECT_NEAR(p.y, -p.x * std::tan(35 * engine::Mathf::Deg2Rad), 0.01f);
    // At about 3.5 m/s per second, one second covers some 1.7 m, so half a metre is a loose lower
    // bound.
    EXPECT_GT(p.x, -50 * std::cos(35 * engine::Mathf::Deg2Rad) + 0.5f);
    EXPECT_EQ(ramp.jumper->jumperState, JumperState::OnInroad);
}

TEST(JumperPhysicOverride, NoInrunBelowFallsWithTwiceTheGravity) {
    JumperScene scene;
    scene.Place({0, 50});
    scene.engine.RunFrame(0.001);
    scene.jumper->OnStartSkiController();
    scene.Step();
    // Two times 9.81 over a 0.02 s step, about -0.39 m/s.
    EXPECT_NEAR(scene.body().velocity().y, -2 * 9.81f * 0.02f, 1e-4f);
}

namespace {
struct RideOut : JumperScene {
    engine::GameObject* crowd;
    explicit RideOut(float crowdX) {
        Ground(JumpLayers::slope, {{-10, 0}, {400, 0}});
        crowd = engine::GameObject::Create("Crowd");
        crowd->transform()->setPosition({crowdX, 0, 0});
        Place({0, 0.1f});
        engine.RunFrame(0.001);
        // The state is set after the first frame, so the ride-out begins with the test's own first
        // step.
        jumper->jumperState = JumperState::Landed;
        jumper->rgBody->setVelocity({30, 0});
    }
};
}  // namespace

TEST(JumperPhysicOverride, RideOutStopsBeforeTheCrowd) {
    RideOut ride(150);
    int landed = 0;
    ride.jumper->jumpFinished.Add([&](const JumpResult&) { ++landed; });
    ride.Step();
    // Far out: 5 m/s per second more.
    EXPECT_NEAR(ride.body().velocity().x, 30.1f, 1e-4f);
    // The 20 seconds are a limit against an endless loop; 150 m at 30 m/s and more takes about
    // five.
    for (int i = 0; i < 60 * 20 && !landed; ++i) ride.engine.RunFrame(1.0 / 60);
    EXPECT_EQ(landed, 1);
    float x = ride.jumper->getPosition().x;
    EXPECT_LT(x, 150);
    // Near the crowd the speed shrinks with the remaining distance, so the jumper closes in ever
    // more slowly and is stopped a little short of it.
    EXPECT_GT(x, 149.4f);
    EXPECT_EQ(ride.body().velocity(), Vector2{});
    EXPECT_FALSE(ride.jumper->GetComponent<JumperPhysicOverride>()->enabled());
    // The camera began its zoom-in on the way.
    EXPECT_LT(ride.camera->fieldOfView(), ride.camera->onFlyCameraFOV + 1);
}

TEST(JumperPhysicOverride, RideOutInsideTheBrakingZoneScalesTheLastSpeed) {
    {
        RideOut ride(10);
        // The 45 is the last speed held at the start, not the body's 30, which would give 15.
        // Braking covers the last 20 m.
        ride.Step();
        // 10 m before the crowd: (45 x 10 / 20, 0), from the starting last speed.
        EXPECT_NEAR(ride.body().velocity().x, 22.5f, 0.05f);
    }
    // With the crowd already behind the jumper no distance is left, so the first step stops him
    // and ends the jump.
    RideOut passed(-5);
    int landed = 0;
    passed.jumper->jumpFinished.Add([&](const JumpResult&) { ++landed; });
    passed.Step();
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(passed.body().velocity(), Vector2{});
}

TEST(JumperPhysicOverride, WithoutACrowdTheRideEndsAtOnce) {
    JumperScene scene;
    scene.Ground(JumpLayers::slope, {{-10, 0}, {400, 0}});
    scene.Place({0, 0.1f});
    // Capturing starts before the first frame, so the message is caught whether it is logged there
    // or in the step.
    engine::LogCapture log;
    scene.engine.RunFrame(0.001);
    scene.jumper->jumperState = JumperState::Landed;
    int landed = 0;
    scene.jumper->jumpFinished.Add([&](const JumpResult&) { ++landed; });
    scene.Step();
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(log.Contains("No crowd"));
}
