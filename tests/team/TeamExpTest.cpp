/*
 * Checks on the packaged files that a new TeamExp fills itself without a separate load call:
 * levels run from 2 upward without gaps, and the default row is marked by -1.
 */
#include "team/TeamExp.h"

#include <gtest/gtest.h>

#include "engine/io/Resources.h"

TEST(TeamExp, ReadsThePackagedTablesInOrder) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    TeamExp team;
    ASSERT_GE(team.levelExp.size(), 10u);
    EXPECT_EQ(team.levelExp.front().level, 2);
    for (size_t i = 1; i < team.levelExp.size(); ++i) EXPECT_EQ(team.levelExp[i].level, team.levelExp[i - 1].level + 1);
    EXPECT_EQ(team.defaultLevelExp.level, -1);
    ASSERT_FALSE(team.positionBonus.empty());
    EXPECT_EQ(team.positionBonus.front().position, 1);
    EXPECT_GT(team.positionBonus.front().money, 0);
}
