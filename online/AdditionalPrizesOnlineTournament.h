// The extra prizes per place of an online tournament.
#pragma once
#include <vector>

class AdditionalPrizesOnlineTournament {
public:
    struct Prize {
        int place = 0;
        int exp = 0;
        int money = 0;
    };
    std::vector<Prize> prizes;
};
