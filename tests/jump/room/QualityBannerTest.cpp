/*
 * Checks which verdict the take-off and landing banners show for a given quality, and how the
 * jumper's trail scales with it. The banners are found in a complete game room, played directly
 * with a value, and read after 60 frames, when their state, text and needle have settled. No jump
 * is played, so values right at the thresholds can be set exactly.
 */
#include <gtest/gtest.h>

#include "tests/engine/platform/TempDataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "game/GameServices.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/room/JumpQualityController.h"
#include "jump/room/JumpQualityIndicator.h"
#include "jump/jumper/JumperTrail.h"
#include "jump/room/LandingQualityController.h"

namespace {

struct BannerFixture : ::testing::Test {
    TempDataFolder folder;
    std::unique_ptr<GameRoomDriver> room;
    BannerFixture() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        room = std::make_unique<GameRoomDriver>(GameRoomOptions{.boot = game::Register});
    }
};

TEST_F(BannerFixture, TakeOffVerdictsFollowTheThresholdsInDoublePrecision) {
    auto* banner = engine::FindObjectOfType<JumpQualityController>(true);
    ASSERT_NE(banner, nullptr);
    struct Case {
        float quality, sign;
        const char* state;
        // A pointer to a member: the expected text is read from the banner under test, so the
        // table holds no copy of the wording. The entries name members of QualityBanner, which
        // convert to pointers into the derived class.
        std::string JumpQualityController::* text;
        float needle;
    };
    const Case cases[] = {
        {0.4f, -1, "red", &QualityBanner::weakJumpToEarly, -281},  // held to 0.5 for the needle
        {0.6f, 1, "red", &QualityBanner::weakJumpToLate, 0},
        {0.7f, 1, "red", &QualityBanner::weakJumpToLate, 0},  // the float nearest 0.7 lies below it
        {0.75f, 1, "orange", &QualityBanner::goodJump, 0},
        {0.85f, 1, "yellow", &QualityBanner::averageJump, 0},  // ... nearest 0.85 lies above it
        {0.95f, -1, "yellow", &QualityBanner::averageJump, 0},  // ... nearest 0.95 lies below it
        {1, 1, "green", &QualityBanner::excellentJump, 0},
    };
    for (const Case& c : cases) {
        banner->PlayQualityAnimation(c.quality, c.sign);
        room->Frames(60);
        EXPECT_EQ(banner->shownState, c.state) << c.quality;
        EXPECT_EQ(banner->shownText(), banner->*c.text) << c.quality;
        // Zero in the table means that the needle is not checked for that case.
        if (c.needle != 0) {
            EXPECT_FLOAT_EQ(banner->indicator->x(), c.needle);
        }
    }
    EXPECT_EQ(banner->excellentJump, "Excellent!");
}

TEST_F(BannerFixture, LandingVerdictsAndTheNeedleNearTheCentre) {
    auto* banner = engine::FindObjectOfType<LandingQualityController>(true);
    ASSERT_NE(banner, nullptr);
    struct Case {
        float value;
        const char* state;
    };
    const Case cases[] = {{0.5f, "red"}, {0.4f, "orange"}, {0.3f, "yellow"}, {0.1f, "green"},
                          {0, "green"},  {-0.1f, "red"},   {-0.8f, "red"}};
    for (const Case& c : cases) {
        banner->PlayQualityAnimation(c.value);
        room->Frames(60);
        EXPECT_EQ(banner->shownState, c.state) << c.value;
        // Lets in 0.1 and 0. The value -0.1 itself is outside, since it already counts as red.
        if (c.value > -0.1f && c.value <= 0.1f) {
            EXPECT_LE(std::abs(banner->indicator->x()), 30) << c.value;
        }
    }
}

TEST(JumperTrail, RateFactorByQuality) {
    // 0.2 and 0.5 both give 0.3, so a poor jump keeps a weak trail instead of losing it; 0.75
    // gives 0.5 and a perfect jump the full rate.
    EXPECT_FLOAT_EQ(JumperTrail::RateFactor(0.2f), 0.3f);
    EXPECT_FLOAT_EQ(JumperTrail::RateFactor(0.5f), 0.3f);
    EXPECT_FLOAT_EQ(JumperTrail::RateFactor(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(JumperTrail::RateFactor(1), 1);
}

}  // namespace
