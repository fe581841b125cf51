// The team's experience and money per team level and per place, read from its two text assets.
#pragma once
#include <vector>

#include "core/progress/LevelExp.h"
#include "core/progress/PositionBonus.h"

class TeamExp {
public:
    // Reads "TeamPlayerExp" and "TeamPositionBonus".
    TeamExp();

    std::vector<LevelExp> levelExp;
    LevelExp defaultLevelExp{-1, 0, 0};
    std::vector<PositionBonus> positionBonus;

    // The figures of the last team award; nothing awards team experience yet.
    int expGained = 0;
    int moneyGainedFromPosition = 0;
    int moneyGainedFromLevel = 0;
    int levelGained = 0;
};
