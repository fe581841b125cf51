// One row of a level table: the level reached, the experience it takes from the level below, its coins.
#pragma once

struct LevelExp {
    int level = 0;
    int exp = 0;
    int money = 0;
};
