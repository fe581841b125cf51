#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "jump/drivers/JumpDriver.h"

// The hills' in-runs and landing slopes are tuned so that a well-timed jump takes off at the
// sport's speed for the hill's class, flies several seconds and lands a telemark between K and HS,
// on the medium and normal hills no higher than 12 m above the slope.
TEST(JumpTuning, WellTimedJumpOnAHillOfEachClass) {
    struct Case {
        const char* hill;
        float k, hs, minKmh, maxKmh, minFlight, maxFlight;
        bool low;  // the highest point is held to 12 m
    };
    const Case cases[] = {
        {"hill_k48_hs55", 48, 55, 70, 85, 2, 3.5f, true},  // medium, the first region's size
        {"hill_k85_hs99", 85, 99, 82, 90, 3, 4.5f, true},  // normal
        {"hill_k120_hs137", 120, 137, 86, 96, 4, 5.5f, false},   // large
        {"hill_k190_hs210", 190, 210, 95, 106, 6, 7.2f, false},  // flying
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
        if (c.low) {
            EXPECT_LE(r.maxHeight, 12) << c.hill;
        }
    }
}

// The wind carries a jump by its up or down push: 2 m/s moves the well-timed K120 jump by several
// metres either way, and the jump still ends in a telemark.
TEST(JumpTuning, AnUpWindLengthensAndADownWindShortensTheJump) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    auto play = [](std::optional<engine::Vector2> direction) {
        JumpDriverOptions options;
        options.windDirection = direction;
        options.windSpeed = 2;
        return JumpDriver(options).Play(JumpPlan{});
    };
    PlayedJump calm = play(std::nullopt), up = play(engine::Vector2{0, 1}), down = play(engine::Vector2{0, -1});
    EXPECT_GE(up.distance - calm.distance, 4);
    EXPECT_GE(calm.distance - down.distance, 4);
    EXPECT_EQ(up.landType, LandType::Telemark);
    EXPECT_EQ(down.landType, LandType::Telemark);
}
