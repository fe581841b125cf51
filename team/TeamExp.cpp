/*
 * Turns a finishing place into team experience, coins and level-ups. The constructor loads the
 * tables; AddExp then looks up the place, adds to the shared player record, raises levels while
 * the experience suffices, pays the coins and saves. The gained fields keep the result of the
 * latest award for callers to read, and sums saturate instead of overflowing.
 */
#include "team/TeamExp.h"

#include <cmath>

#include "core/progress/ExpTables.h"
#include "core/save/UserPreferences.h"
#include "engine/io/IniFile.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "jump/jumper/JumperStatistics.h"

TeamExp::TeamExp() {
    engine::IniFile levels = engine::IniFile::FromResource("TeamPlayerExp");
    levelExp = ExpTables::ReadLevels(levels, 0);
    defaultLevelExp = ExpTables::ReadDefaultLevel(levels, 0);
    positionBonus = ExpTables::ReadPlaces(engine::IniFile::FromResource("TeamPositionBonus"));
}

// Looks for the row of the current level plus one, or of level 2 without a player record. A level
// with no row of its own gets the default row.
LevelExp TeamExp::GetNextLevel() const {
    UserPreferences* holder = UserPreferences::FindHolder();
    int next = engine::Mathf::AddSaturated(holder ? holder->playerData.teamData.teamLevel : 1, 1);
    for (const LevelExp& row : levelExp)
        if (row.level == next) return row;
    return defaultLevelExp;
}

void TeamExp::ClearData() {
    expGained = 0;
    moneyGainedFromPosition = 0;
    moneyGainedFromLevel = 0;
    levelGained = 0;
}

// Only changes the record; saving is left to the caller.
void TeamExp::AddMoney(int positionMoney, int levelMoney) {
    if (UserPreferences* holder = UserPreferences::FindHolder())
        holder->playerData.money = engine::Mathf::AddSaturated(
            engine::Mathf::AddSaturated(holder->playerData.money, positionMoney), levelMoney);
}

void TeamExp::AddExp(int place, bool isBoss) {
    ClearData();
    position = place;
    int money = 0;
    for (const PositionBonus& row : positionBonus)
        if (row.position == place) {
            expGained = isBoss ? row.bossExp : row.normalExp;
            money = row.money;
            break;
        }
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) {
        engine::Debug::LogError("TeamExp: no player record; nothing awarded");
        return;
    }
    CompetitionTeamData& team = holder->playerData.teamData;
    double ratio = JumperStatistics::GetStatistic("TeamNegotiation", false).ratio;
    // With a ratio of 0.05 and members at levels 2 and 4, x becomes 1.3, so 100 coins pay 130 on
    // top of the 100.
    double x = 1;
    for (const CompetitionTeamMemberData& member : team.teamMembers) x += member.teamMemberJumperData.negotiationsLevel * ratio;
    // The place's coins and the negotiated share on top: twice the table without negotiation.
    moneyGainedFromPosition = engine::Mathf::AddSaturated(
        money, engine::Mathf::RoundToIntSaturated(engine::Mathf::RoundHalfEven(x * money)));
    team.currentExp = engine::Mathf::AddSaturated(team.currentExp, expGained);
    int e = team.currentExp;
    // Each pass spends the row's cost and carries the rest over: 250 experience against costs of
    // 100 and 120 gives two levels and leaves 30. The next row is fetched after UnlockNextLevel,
    // since it depends on the team's level.
    for (LevelExp next = GetNextLevel(); e >= next.exp; next = GetNextLevel()) {
        if (next.exp <= 0) {
            // A row that costs nothing would raise levels without end.
            engine::Debug::LogError("TeamExp: the row of team level " + std::to_string(team.teamLevel + 1) +
                                    " needs no experience; no level-up there");
            break;
        }
        team.UnlockNextLevel();
        e = engine::Mathf::AddSaturated(e, -next.exp);
        team.currentExp = e;
        moneyGainedFromLevel = engine::Mathf::AddSaturated(moneyGainedFromLevel, next.money);
        levelGained = engine::Mathf::AddSaturated(levelGained, 1);
    }
    AddMoney(moneyGainedFromPosition, moneyGainedFromLevel);
    holder->Save(false);
}
