// The series summary of a quick online game. The room model drives it: it leaves the buttons to the
// model, moves on to the next hill when the server does and, at the end, makes the prize record.
#pragma once
#include <functional>
#include <vector>

#include "modes/SummaryScreenInGameController.h"

class SummaryScreenInGameControllerFastGame : public SummaryScreenInGameController {
public:
    static constexpr const char* kPrizeScene = "PrizeScene";

    // Filled by the room model at the end: places 1 to 3, then the local player when below them.
    std::vector<PlayerScoreRef> podium;
    float procentChanceToGetLootBox = 6;
    // The chest draw, a percentage in [0, 100] with both ends possible.
    std::function<float()> drawPercent;

    SummaryScreenInGameControllerFastGame();

    void SetGameModeText() override;
    void SetButtonsActionsWinInSeries2() override {}
    void SetButtonsActionsLose() override {}

    // The model moves to the next hill and the room scene loads again.
    void OnClickNextHill();
    virtual void CreatePrizesMenu();
};
