// A competition model that knows the rank points the local player won or lost in the game (the
// online rooms); the result screens read it without knowing the model.
#pragma once
#include <climits>

class IRankingGainSource {
public:
    virtual ~IRankingGainSource() = default;
    // INT_MAX: nothing to show.
    virtual int GetUserGainedRanking() const = 0;
};
