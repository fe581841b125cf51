// The team's experience and money per team level and per place.
#pragma once
#include <vector>

struct TeamLevelExp {
    int level = 0;
    int exp = 0;
    int money = 0;
};

struct TeamPositionBonus {
    int position = 0;
    int normalExp = 0;
    int bossExp = 0;
    int money = 0;
};

class TeamExp {
public:
    std::vector<TeamLevelExp> levels;
    std::vector<TeamPositionBonus> positionBonuses;
};
