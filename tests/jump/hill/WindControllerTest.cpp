/*
 * Checks the wind of a hill: the direction drawn at the start, the walk that turns it four times a
 * second, the limits of its speed and the text and cursor of the gauge. The WindScene fixture
 * resets the jumper statistics and seeds the random numbers before each test, so the draws repeat
 * from run to run. Most tests let the engine's frames drive a WindController; the lucky wind test
 * calls the draw directly. Statistics and hooks are shared, so they are set up before the wind
 * that reads them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/Resources.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/jumper/JumperStatistics.h"
#include "jump/hill/WindController.h"
#include "tests/jump/TempAssets.h"

using engine::Vector2;

namespace {
class WindScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        JumperStatistics::Reset();
        // Several tests judge the wind by a few dozen draws, so a fixed seed keeps their outcome
        // the same on each run.
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        assets.reset();
    }
    // Returns after one frame, when the direction has been drawn and turned once and the speed is
    // already in its range.
    WindController* StartWind() {
        WindController* wind = engine::GameObject::Create("Wind")->AddComponent<WindController>();
        engine.RunFrame(1.0 / 60);
        return wind;
    }
    // A statistics asset whose "LuckyWind" chance is `chance` whatever the level.
    void UseLuckyChance(float chance) {
        // Assigning straight away would build the new assets first and destroy the old ones after
        // them. Releasing the old ones here keeps their destructor from running once the new ones
        // are in place.
        assets.reset();
        assets = std::make_unique<TempAssets>();
        // The ratio of 0 leaves the level without effect, so the initial value alone is the
        // chance.
        assets->Write("JumperStatisticsData.json", R"({"jumperStatistics":[{"name":"LuckyWind","initial":)" +
                                                       std::to_string(chance) + R"(,"ratio":0}]})");
        WindController::hooks().localLuckyWindLevel = [] { return std::optional<int>(3); };
    }
    engine::Engine engine;
    std::unique_ptr<TempAssets> assets;
};

// The lucky draw is a box of forward, upward winds. Its outermost corner, (0.9, 0.9), is 45
// degrees from straight up.
bool IsLuckyStart(Vector2 d) { return d.x >= 0 && d.x <= 0.9f && d.y >= 0.9f && d.y <= 1; }
}  // namespace

TEST(WindControllerAngles, AngleFromUpAndDirectionFromAngle) {
    EXPECT_FLOAT_EQ(WindController::getAngleFromVector2({0, -1}), 180.0f);
    // Angles are measured from straight up and are negative to the left, and a zero vector counts
    // as 0.
    EXPECT_FLOAT_EQ(WindController::getAngleFromVector2({-1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(WindController::getAngleFromVector2({0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(WindController::getAngleFromVector2({0, 0}), 0.0f);
    Vector2 right = WindController::CalculateNewWindDirection(90);
    EXPECT_NEAR(right.x, 1, 1e-6);
    EXPECT_NEAR(right.y, 0, 1e-6);
    for (float angle : {-179.0f, -45.0f, 0.0f, 30.0f, 135.0f, 179.0f})
        EXPECT_NEAR(WindController::getAngleFromVector2(WindController::CalculateNewWindDirection(angle)), angle, 1e-3);
    // Angles come back between -180 and 180, so 200 returns as 200 - 360 = -160.
    EXPECT_NEAR(WindController::getAngleFromVector2(WindController::CalculateNewWindDirection(200)), -160, 1e-3);
}

TEST_F(WindScene, StartWithoutSaveRecordDrawsFromTheWholeSquareAndSpeedIsInRangeAtOnce) {
    bool sawBelowUp = false, sawLeft = false;
    for (int i = 0; i < 40; ++i) {
        WindController* wind = StartWind();
        EXPECT_GE(wind->windSpeed, 0.6f);
        EXPECT_LE(wind->windSpeed, 2.0f);
        // One 36 degree turn has already happened; the length is kept.
        EXPECT_LE(wind->windDirection.magnitude(), std::sqrt(2.0f) + 1e-5f);
        // A lucky draw never points down or left. Seeing both among 40 winds shows that the start
        // is not limited to that box.
        sawBelowUp |= wind->windDirection.y < -0.5f;
        sawLeft |= wind->windDirection.x < -0.5f;
        engine::Destroy(wind->gameObject());
    }
    EXPECT_TRUE(sawBelowUp);
    EXPECT_TRUE(sawLeft);
}

TEST_F(WindScene, LuckyChanceAboveHundredAlwaysLuckyAndZeroNever) {
    UseLuckyChance(101);
    for (int i = 0; i < 30; ++i) {
        // A bare controller without an object or a frame, so the direction is exactly as drawn,
        // with no turn added.
        WindController wind;
        wind.SetRandomDirection();
        EXPECT_TRUE(IsLuckyStart(wind.windDirection)) << wind.windDirection.x << "," << wind.windDirection.y;
    }
    UseLuckyChance(0);
    for (int i = 0; i < 60; ++i) {
        WindController wind;
        wind.SetRandomDirection();
        Vector2 d = wind.windDirection;
        // Unlucky: a backward wind of any height up to 0.8, or a forward wind blowing down.
        if (d.x < 0)
            EXPECT_LE(d.y, 0.8f);
        else
            EXPECT_LE(d.y, -0.5f);
    }
}

TEST_F(WindScene, QuarterSecondWalkTurnsAtMost36DegreesAndKeepsSpeedInRange) {
    WindController* wind = StartWind();
    // Each step only rotates the direction, so the length found here has to hold for the whole
    // walk.
    float length = wind->windDirection.magnitude();
    Vector2 previous = wind->windDirection;
    int changes = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        engine.RunFrame(1.0 / 60);
        // Ends the test at the first frame out of range, so one bad step is not reported again for
        // the rest of the 1800 frames.
        ASSERT_GE(wind->windSpeed, 0.6f);
        ASSERT_LE(wind->windSpeed, 2.0f);
        // Between steps the direction stays exactly equal, so only frames with a turn are counted.
        if (!(wind->windDirection == previous)) {
            ++changes;
            float turned = std::fabs(engine::Vector2::SignedAngle(previous, wind->windDirection));
            EXPECT_LE(turned, 36.0f + 1e-3f);
            EXPECT_NEAR(wind->windDirection.magnitude(), length, 1e-3f);
            EXPECT_FLOAT_EQ(wind->pointerAngle, WindController::getAngleFromVector2(wind->windDirection));
            previous = wind->windDirection;
        }
    }
    // 30 seconds at four steps each make 120. The margin of 2 allows for steps that fall just
    // outside either end of the run.
    EXPECT_NEAR(changes, 30 * 4, 2);
}

TEST_F(WindScene, SetSpeedFreezesItAndSetDirectionKeepsTurning) {
    WindController* wind = StartWind();
    // 3 lies above the walk's limit of 2, so finding it unchanged later shows that the speed no
    // longer walks.
    wind->SetWindSpeed(3);
    wind->SetWindDirection(90);
    EXPECT_NEAR(wind->windDirection.x, 1, 1e-6);
    EXPECT_NEAR(wind->windDirection.y, 0, 1e-6);
    EXPECT_EQ(wind->windSpeedText, "3.00 m/s");
    float pointerBefore = wind->pointerAngle;
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(wind->windSpeed, 3.0f);
    EXPECT_NE(wind->pointerAngle, pointerBefore);
    // 20 frames are a third of a second, room for at most two quarter-second steps of 36 degrees
    // each.
    EXPECT_LE(std::fabs(wind->pointerAngle - 90.0f), 36.0f * 2 + 1e-3f);

    wind->PreventChangingValues();
    Vector2 frozen = wind->windDirection;
    // A second would hold about four steps, so an unchanged direction means that the walk has
    // stopped.
    engine.RunFrames(60);
    EXPECT_EQ(wind->windDirection, frozen);
}

TEST_F(WindScene, GaugeShowsTwoDecimalsInTheLanguagesUnitAndCursorFollows) {
    // The language decides the unit in the gauge's text, here Cyrillic letters in place of m/s.
    WindController::hooks().languageName = [] { return std::optional<std::string>("Russian"); };
    auto* cursorObject = engine::GameObject::Create("WindArrow");
    WindController* wind = engine::GameObject::Create("Wind")->AddComponent<WindController>();
    wind->windCursor = cursorObject->transform();
    engine.RunFrame(1.0 / 60);
    // Stops the walk before the values are set by hand; otherwise it would change them during the
    // frames below.
    wind->PreventChangingValues();
    wind->windSpeed = 1.254f;
    wind->windDirection = WindController::CalculateNewWindDirection(40);
    // Ten seconds of frames give the cursor time to come to rest at the wind's angle.
    for (int i = 0; i < 600; ++i) engine.RunFrame(1.0 / 60);
    EXPECT_EQ(wind->windSpeedText, "1.25 м/с");
    EXPECT_NEAR(cursorObject->transform()->localEulerZ(), 40.0f, 0.1f);
}
