// The series summary of a friends game, and the base of the online tournament's: the room model
// drives it as in a quick game; the prizes are the coins and experience earned, and a common chest
// for the winner. No rank points show.
#pragma once
#include "modes/SummaryScreenInGameControllerFastGame.h"

class SummaryScreenInGameControllerFriendsGame : public SummaryScreenInGameControllerFastGame {
public:
    void SetGameModeText() override;
    void CreatePrizesMenu() override;
    // Fills Globals.prizeDataDTO for the game that ended.
    virtual void CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podiumPlayers);
};
