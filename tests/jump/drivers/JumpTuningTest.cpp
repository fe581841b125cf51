#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "jump/drivers/JumpDriver.h"
#include "jump/hill/SkiHillController.h"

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
        {"hill_k48_hs55", 48, 55, 70, 85, 2, 3.5f, true},        // medium, the first region's size
        {"hill_k85_hs99", 85, 99, 82, 90, 3, 4.5f, true},        // normal
        {"hill_k120_hs137", 120, 137, 86, 96, 4, 5.5f, false},   // large
        {"hill_k190_hs210", 190, 210, 95, 106, 6, 8, false},    // flying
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
    EXPECT_GE(up.distance - calm.distance, 3);
    EXPECT_GE(calm.distance - down.distance, 3);
    EXPECT_EQ(up.landType, LandType::Telemark);
    EXPECT_EQ(down.landType, LandType::Telemark);
}

// A person's press lands around the ideal moment, not on it: 50 ms early (the floor of the early
// side) or 30 ms late still flies into the telemark band and lands from 0.9 K. The take-off zone is
// sized from the take-off speed, so the late side lasts 85 ms on every hill.
TEST(JumpTuning, APressFiftyMillisecondsEarlyOrThirtyLateStillLandsATelemark) {
    struct Case {
        const char* hill;
        float k;
    };
    const Case hills[] = {{"hill_k48_hs55", 48}, {"hill_k85_hs99", 85}, {"hill_k120_hs137", 120}, {"hill_k190_hs210", 190}};
    struct Press {
        double offset;
        float minStrength, maxStrength;
    };
    const Press presses[] = {{-0.05, 0.5f, 0.5f}, {0.03, 0.3f, 0.4f}};
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    for (const Case& c : hills) {
        for (const Press& p : presses) {
            JumpDriverOptions options;
            options.hill = c.hill;
            JumpDriver driver(options);
            JumpPlan plan;
            plan.exactTiming = true;
            plan.pressOffset = p.offset;
            PlayedJump r = driver.Play(plan);
            float lateSide =
                (driver.hill().getEndOfSlopPosition().x - driver.hill().getSlopPerfectPoint().x) /
                r.takeOffSpeed;
            EXPECT_NEAR(lateSide, 0.085f, 0.004f) << c.hill;
            EXPECT_GE(r.jumpStrength, p.minStrength - 0.01f) << c.hill << " " << p.offset;
            EXPECT_LE(r.jumpStrength, p.maxStrength + 0.01f) << c.hill << " " << p.offset;
            EXPECT_EQ(r.landType, LandType::Telemark) << c.hill << " " << p.offset;
            EXPECT_GE(r.distance, 0.9f * c.k) << c.hill << " " << p.offset;
        }
    }
}
