/*
 * Checks two rules of the team data: the default flag is picked from the device language, and a
 * team level-up also rewards jumpers. The second needs a started player record, because the
 * player's own points live outside the team.
 */
#include <gtest/gtest.h>

#include "core/state/CompetitionTeamData.h"
#include "tests/core/CoreFixture.h"

using CompetitionTeamDataTest = CoreTest;

TEST_F(CompetitionTeamDataTest, TeamFlagFollowsTheDeviceLanguage) {
    struct Case {
        int language;
        TeamFlag flag;
    } cases[] = {{27, TeamFlag::Poland}, {14, TeamFlag::USA}, {21, TeamFlag::Italy}, {35, TeamFlag::Sweden},
                 {7, TeamFlag::CzechRepublic}, {10, TeamFlag::USA}, {34, TeamFlag::USA}};
    for (const Case& c : cases) {
        device.language = static_cast<engine::SystemLanguage>(c.language);
        CompetitionTeamData team;
        team.PickDefaultFlag();
        ASSERT_TRUE(team.teamFlag);
        EXPECT_EQ(team.teamFlag->type, c.flag) << c.language;
    }
}

TEST_F(CompetitionTeamDataTest, TeamLevelUpGivesThePlayersOwnJumperPoints) {
    UserPreferences* holder = StartHolder();
    PlayerDataNew& player = holder->playerData;
    // Kept so the gain of 2 can be checked whatever the starting amount. The level-up also uses up
    // the 40 experience and gives the first team member 1 point.
    int points = player.jumperData.unusedPoints;
    player.teamData.currentExp = 40;
    player.teamData.UnlockNextLevel();
    EXPECT_EQ(player.teamData.teamLevel, 2);
    EXPECT_EQ(player.teamData.currentExp, 0);
    EXPECT_EQ(player.jumperData.unusedPoints, points + 2);
    EXPECT_EQ(player.teamData.teamMembers[0].teamMemberJumperData.unusedPoints, 1);
}
