// One completed hill of a competition with the human's place, for the classification bar.
#pragma once
#include <string>

struct PlayerWinHill {
    std::string name;
    int place = 0;
};
