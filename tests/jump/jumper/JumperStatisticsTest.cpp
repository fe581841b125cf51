/*
 * Checks the table of named jumper statistics, each an initial value plus a ratio per level. The
 * first two tests read the packaged asset and guard its tuned values and the order of the landing
 * bands. The others work out values directly or write a small JSON asset into a temporary folder
 * to see how duplicates, wrong fields and a missing or broken file are treated. The table is
 * static and outlives a test, so it has to be loaded afresh when the data folder changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "jump/jumper/JumperStatistics.h"
#include "tests/jump/TempAssets.h"

namespace {
// A data folder holding only a statistics asset (or none).
struct StatisticsAsset : TempAssets {
    explicit StatisticsAsset(std::optional<std::string> json) {
        if (json) Write("JumperStatisticsData.json", *json);
    }
};
}  // namespace

// Level 0 is the construction defaults, but for the wind force: at 0.65 a 2 m/s wind would move a
// K120 jump by half a metre.
TEST(JumperStatistics, PackagedAssetHoldsTheTunedLevelZeroValues) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    // Reset follows the new root, so the next look-up reads the packaged asset and not a table
    // left by an earlier test.
    JumperStatistics::Reset();
    struct Case {
        const char* name;
        float initial;
    } cases[] = {
        {"WindAngleChange", 0.25f},        {"CarryForce", 1.75f},
        {"MaxJumpForce", 0.18f},           {"AirForce", 2.2f},
        {"AirSlowingForce", 0.45f},        {"PhysicsScale", 0.9f},
        {"MaxLandDistance", 7.0f},         {"MaxTelemarkDistance", 5.0f},
        {"MaxWeakTelemarkDistance", 3.0f}, {"MaxLandfallDistance", 2.0f},
        {"MaxWeakLandfallDistance", 1.0f}, {"MinimalLandingDistance", 0.3f},
        {"OnLeaveBenchVelocity", 0.0f},    {"CameraFOV", 70.0f},
    };
    engine::LogCapture log;
    // Passing true makes a missing name throw, so a renamed entry cannot pass as a zero.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(JumperStatistics::GetStatistic(c.name, true).initial, c.initial) << c.name;
    // These three need to exist, but their values are left free for tuning.
    for (const char* other : {"LuckyWind", "Negotiation", "TeamNegotiation"})
        EXPECT_NO_THROW(JumperStatistics::GetStatistic(other, true)) << other;
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Each band's upper limit must stay below the next one's, or the band between them would vanish.
// The ratios differ by entry, so the order at level 0 proves nothing for higher levels. Levels run
// to 40 to go past the cap of 20 as well.
TEST(JumperStatistics, LandingBandsStayOrderedAtEveryLevel) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    JumperStatistics::Reset();
    const char* bands[] = {"MinimalLandingDistance", "MaxWeakLandfallDistance", "MaxLandfallDistance",
                           "MaxWeakTelemarkDistance", "MaxTelemarkDistance", "MaxLandDistance"};
    for (int level = 0; level <= 40; ++level)
        for (int i = 0; i + 1 < 6; ++i)
            EXPECT_LT(JumperStatistics::GetStatistic(bands[i], false).GetValue(level, 20),
                      JumperStatistics::GetStatistic(bands[i + 1], false).GetValue(level, 20))
                << bands[i] << " at level " << level;
}

TEST(JumperStatistics, ValueIsInitialPlusCappedLevelTimesRatio) {
    JumperStatistic land{"MaxLandDistance", 10, 0.1f};
    EXPECT_FLOAT_EQ(land.GetValue(12 + 10, 20), 12.0f);  // landing 12 + boots 10 counts as 20
    // Below the cap the level counts in full: 10 + 7 x 0.1 = 10.7.
    EXPECT_FLOAT_EQ(land.GetValue(7, 20), 10.7f);
    JumperStatistic air{"AirForce", 0.65f, 0.01f};
    EXPECT_FLOAT_EQ(air.GetValue(0, 10), 0.65f);
}

TEST(JumperStatistics, FirstOfTwoEqualNamesCountsAndNamesAreCaseSensitive) {
    std::string json = R"({"jumperStatistics":[{"name":"CarryForce","initial":2,"ratio":0.1},
                                               {"name":"CarryForce","initial":9,"ratio":9}]})";
    StatisticsAsset asset(json);
    JumperStatistic s = JumperStatistics::GetStatistic("CarryForce", false);
    EXPECT_FLOAT_EQ(s.initial, 2.0f);
    EXPECT_FLOAT_EQ(s.ratio, 0.1f);
    JumperStatistic lower = JumperStatistics::GetStatistic("carryforce", false);
    // A name that is not found comes back as a new entry carrying the requested name and zeros, so
    // callers need no null check.
    EXPECT_EQ(lower.name, "carryforce");
    EXPECT_FLOAT_EQ(lower.initial, 0.0f);
    EXPECT_TRUE(JumperStatistics::initialized);
}

TEST(JumperStatistics, MissingStatisticIsZeroOrThrowsWhenAsked) {
    // The bare 7 is not an object. It must be passed over without costing the valid entry before
    // it.
    std::string json = R"({"jumperStatistics":[{"name":"CarryForce","initial":"bad","ratio":0.1}, 7]})";
    engine::LogCapture log;
    StatisticsAsset asset(json);
    JumperStatistic bad = JumperStatistics::GetStatistic("CarryForce", false);
    EXPECT_FLOAT_EQ(bad.initial, 0.0f);  // a wrong field keeps its default
    EXPECT_FLOAT_EQ(bad.ratio, 0.1f);
    try {
        JumperStatistics::GetStatistic("MaxJumpForce", true);
        FAIL() << "no error raised";
    } catch (const std::exception& e) {
        // The text is compared letter by letter, spelling included, so changing the message breaks
        // this test.
        EXPECT_STREQ(e.what(), "Error occured while getting statistic: MaxJumpForce");
    }
    JumperStatistic missing = JumperStatistics::GetStatistic("MaxJumpForce", false);
    EXPECT_EQ(missing.name, "MaxJumpForce");
    // Level 10 would show up any ratio other than zero, so both fields are known to be 0.
    EXPECT_FLOAT_EQ(missing.GetValue(10, 10), 0.0f);
}

TEST(JumperStatistics, MissingOrBrokenAssetMakesEveryStatisticMissing) {
    // First no file at all, then one that does not parse. Both must end in an empty table and a
    // log line naming the asset, without an exception.
    for (std::optional<std::string> json : {std::optional<std::string>(), std::optional<std::string>("{not json")}) {
        engine::LogCapture log;
        StatisticsAsset asset(json);
        EXPECT_FLOAT_EQ(JumperStatistics::GetStatistic("CarryForce", false).initial, 0.0f);
        EXPECT_TRUE(JumperStatistics::jumperStatistics.empty());
        EXPECT_TRUE(log.Contains("JumperStatisticsData"));
    }
}
