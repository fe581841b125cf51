/*
 * Checks that a hill's results merge into one entry and that a good enough place opens the next
 * hill. The first test uses the UnlockedLevels inside a started holder, because opening a hill
 * also raises the player's levelsUnlocked and sends an event. The second fills a bare
 * UnlockedLevels, leaving only merging and medal counts.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/save/UnlockedLevels.h"
#include "tests/core/CoreFixture.h"

using UnlockedLevelsTest = CoreTest;

TEST_F(UnlockedLevelsTest, AGoodEnoughPlaceOpensTheNextHillOnce) {
    UserPreferences* holder = StartHolder();
    PlayerDataNew& player = holder->playerData;
    UnlockedLevels& levels = player.unlockedLevels;
    int unlocked = player.levelsUnlocked;
    analytics->events.clear();
    struct Step {
        const char* hill;
        int place;
        int best;
        bool open;
        int levelsUnlocked;
    } steps[] = {
        {"12", 31, 31, false, unlocked},     {"12", 30, 30, true, unlocked + 1}, {"12", 1, 1, true, unlocked + 1},
        {"12", 40, 1, true, unlocked + 1},   {"1003", 10, 10, false, unlocked + 1},
        {"1003", 9, 9, true, unlocked + 2},
    };
    // The steps share one record, so their order matters: 40 after 1 leaves the best at 1 and
    // opens nothing more.
    for (const Step& s : steps) {
        levels.SetBestRankingPosition(s.hill, s.place);
        const UnlockedLevels::Level* level = levels.FindLevel(s.hill);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->bestRankingPosition, s.best) << s.hill << " " << s.place;
        EXPECT_EQ(level->unlockedNextLevel, s.open) << s.hill << " " << s.place;
        EXPECT_EQ(player.levelsUnlocked, s.levelsUnlocked) << s.hill << " " << s.place;
    }
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"OnHillUnlocked " + std::to_string(unlocked + 1),
                                                           "OnHillUnlocked " + std::to_string(unlocked + 2)}));
    EXPECT_EQ(levels.levels.size(), 2u);
    EXPECT_EQ(levels.GetBestRankingPosition("77"), INT_MAX);
    EXPECT_EQ(levels.FindLevel("77"), nullptr);
}

TEST_F(UnlockedLevelsTest, AddLevelMergesAndMedalsCountByHillKind) {
    UnlockedLevels levels;
    levels.AddLevel({"4", 5, false});
    // Merging keeps the lower place and ORs the flag: 5 and 8 give 5, false and true give true.
    levels.AddLevel({"4", 8, true});
    EXPECT_EQ(levels.GetBestRankingPosition("4"), 5);
    EXPECT_TRUE(levels.FindLevel("4")->unlockedNextLevel);
    levels.AddLevel({"4", 1, false});
    EXPECT_EQ(levels.GetBestRankingPosition("4"), 1);
    EXPECT_TRUE(levels.FindLevel("4")->unlockedNextLevel);

    levels.AddLevel({"999", 1, false});
    levels.AddLevel({"1000", 1, false});
    levels.AddLevel({"1001", 2, false});
    levels.AddLevel({"hill", 1, false});
    levels.AddLevel({"", 1, false});
    // The totals fit 4 and 999 as ordinary golds and 1000 as a team gold; 1001 is only second, and
    // ids without a number count for neither.
    EXPECT_EQ(levels.GoldMedalsOwned(), 2);
    EXPECT_EQ(levels.TeamModeGoldMedalsOwned(), 1);
}

