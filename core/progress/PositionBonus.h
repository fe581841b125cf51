// One row of a place table: experience in a normal and in a boss competition, and coins, for a place.
#pragma once

struct PositionBonus {
    int position = 0;
    int normalExp = 0;
    int bossExp = 0;
    int money = 0;
};
