// The team's experience and money per team level and per place, read from its two text assets; turns
// a team competition's place into experience, levels and coins and keeps what the last award gave.
#pragma once
#include <vector>

#include "core/progress/LevelExp.h"
#include "core/progress/PositionBonus.h"

class TeamExp {
public:
    // Reads "TeamPlayerExp" and "TeamPositionBonus".
    TeamExp();

    // The award for a place (team mode passes isBoss false); saves.
    void AddExp(int position, bool isBoss);
    // The row of the next team level: the numbered one, else the default row.
    LevelExp GetNextLevel() const;
    void ClearData();
    void AddMoney(int positionMoney, int levelMoney);

    std::vector<LevelExp> levelExp;
    LevelExp defaultLevelExp{-1, 0, 0};
    std::vector<PositionBonus> positionBonus;

    // The figures of the last team award.
    int expGained = 0;
    int moneyGainedFromPosition = 0;
    int moneyGainedFromLevel = 0;
    int levelGained = 0;
    int position = 0;
};
