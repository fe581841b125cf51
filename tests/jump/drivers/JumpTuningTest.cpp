#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "jump/drivers/JumpDriver.h"

// The hills' in-runs and landing slopes are tuned so that a well-timed jump takes off at the
// sport's speed for the hill's class, flies several seconds and lands a telemark between K and HS.
TEST(JumpTuning, WellTimedJumpOnAHillOfEachClass) {
    struct Case {
        const char* hill;
        float k, hs, minKmh, maxKmh, minFlight, maxFlight;
    };
    const Case cases[] = {
        {"hill_k48_hs55", 48, 55, 70, 85, 2, 3.5f},       // medium, the first region's size
        {"hill_k85_hs99", 85, 99, 82, 90, 3, 4.5f},       // normal
        {"hill_k120_hs137", 120, 137, 86, 96, 4, 5},      // large
        {"hill_k190_hs210", 190, 210, 95, 106, 6, 7.2f},  // flying
    };
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    for (const Case& c : cases) {
        JumpDriverOptions options;
        options.hill = c.hill;
        JumpDriver driver(options);
        PlayedJump r = driver.Play(JumpPlan{});
        float kmh = r.takeOffSpeed * 3.6f;
        EXPECT_GE(kmh, c.minKmh) << c.hill;
        EXPECT_LE(kmh, c.maxKmh) << c.hill;
        EXPECT_GE(r.flightTime, c.minFlight) << c.hill;
        EXPECT_LE(r.flightTime, c.maxFlight) << c.hill;
        EXPECT_EQ(r.landType, LandType::Telemark) << c.hill;
        EXPECT_GE(r.distance, c.k) << c.hill;
        EXPECT_LE(r.distance, c.hs) << c.hill;
    }
}
