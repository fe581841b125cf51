// A whole field as one record, for copying it through JSON.
#pragma once
#include <vector>

#include "jump/competition/PlayerScore.h"

struct PlayersScore {
    std::vector<PlayerScoreRef> playersData;
};
