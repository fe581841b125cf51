// The extra prizes per place of an online tournament, from the text asset "AdditionalPrizesOnlineTournaments".
#pragma once
#include <vector>

class AdditionalPrizesOnlineTournament {
public:
    struct Prize {
        int place = 0;
        int exp = 0;
        int money = 0;
    };
    AdditionalPrizesOnlineTournament();
    std::vector<Prize> prizes;
};
