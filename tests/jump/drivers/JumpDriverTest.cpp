/*
 * Plays whole jumps from a JumpPlan through a JumpDriver and checks the PlayedJump that comes
 * back. The resource root is set before a driver is built, which Play does for most tests; the one
 * that also inspects the scene sets it itself and keeps its driver. A default JumpPlan gives the
 * well-timed jump, and the other plans each change one field of it.
 */
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "jump/drivers/JumpDriver.h"
#include "jump/jumper/JumperController.h"

namespace {
// The driver is local, so only the returned record outlives the call. A test that needs the
// driver's scene or hill has to build its own driver.
PlayedJump Play(const JumpPlan& plan, JumpDriverOptions options = {}) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    JumpDriver driver(options);
    return driver.Play(plan);
}
}  // namespace

TEST(JumpDriver, GoldenJumpOnTheReferenceHill) {
    JumpDriverOptions options;
    options.windDirection = engine::Vector2{0.3f, 1};
    options.windSpeed = 1.2f;
    PlayedJump r = Play(JumpPlan{}, options);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.state, JumperState::Landed);
    EXPECT_EQ(r.landType, LandType::Telemark);
    EXPECT_FLOAT_EQ(r.distance, 128.0f);
    EXPECT_NEAR(r.points, 74.4f, 1e-3f);
    // An exact match, so a change that alters the hash fails here even when the distance still
    // comes out as 128.
    EXPECT_EQ(r.pathHash, 18040314119969078882ull);
    // Same inputs, same jump.
    PlayedJump again = Play(JumpPlan{}, options);
    EXPECT_EQ(again.pathHash, r.pathHash);
    EXPECT_EQ(again.distance, r.distance);
}

TEST(JumpDriver, NoTakeOffCrashesOnTheSlopeThroughTheTrigger) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    JumpDriver driver;
    JumpPlan plan;
    plan.takeOff = JumpPlan::TakeOff::None;
    PlayedJump r = driver.Play(plan);
    EXPECT_EQ(r.state, JumperState::OnControllLost);
    EXPECT_EQ(r.landType, LandType::FallDown);
    EXPECT_EQ(r.onLandingQualityPercent, 1);
    // The crash counts as one landing although no jump was ever counted.
    EXPECT_EQ(driver.scene().jumped, 0);
    EXPECT_EQ(driver.scene().landed, 1);
    EXPECT_EQ(driver.scene().landedAction, 1);
    // Measured where it met the slope, well short of K.
    EXPECT_GT(r.distance, 0);
    EXPECT_LT(r.distance, 0.5f * driver.constructionPoint());
}

TEST(JumpDriver, OverRotatedFlightFallsWithoutDistance) {
    JumpPlan plan;
    plan.turnPixelsPerFrame = 40;
    PlayedJump r = Play(plan);
    EXPECT_EQ(r.state, JumperState::OnControllLost);
    EXPECT_EQ(r.landType, LandType::FallDown);
    // Zero sets this fall apart from the other two crashes, which both measure some distance.
    EXPECT_EQ(r.distance, 0);
    EXPECT_TRUE(r.finished);
}

TEST(JumpDriver, FlightWithoutLandingRequestCrashes) {
    JumpPlan plan;
    plan.landingHeight.reset();
    PlayedJump r = Play(plan);
    EXPECT_EQ(r.landType, LandType::FallDown);
    EXPECT_EQ(r.onLandingQualityPercent, 1);
    EXPECT_GT(r.distance, 0);
}

TEST(JumpDriver, TimingErrorsCostDistanceOnTheReferenceHill) {
    PlayedJump good = Play(JumpPlan{});
    JumpPlan early;
    early.takeOffShift = -0.4f;
    PlayedJump e = Play(early);
    JumpPlan oneFinger;
    oneFinger.oneFinger = true;
    PlayedJump o = Play(oneFinger);
    EXPECT_EQ(good.landType, LandType::Telemark);
    // 0.9 of K 120 is 108 m, so a good jump may land a little short of K but not beyond HS 137.
    EXPECT_GE(good.distance, 0.9f * 120);
    EXPECT_LE(good.distance, 137);
    EXPECT_GT(good.jumpStrength, e.jumpStrength);
    EXPECT_GT(e.jumpStrength, o.jumpStrength);
    EXPECT_LT(e.distance, good.distance);
    EXPECT_LT(o.distance, e.distance);
}
