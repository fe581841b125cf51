// The series summary of a hot-seat game: no one highlighted and nothing awarded; after each hill its
// winner joins the classification row, then the general classification leads to the next hill
// (the turn order from the last-placed to the leader) or, after the last, back to the menu.
#pragma once
#include "modes/SummaryScreenInGameController.h"

class SummaryScreenInGameControllerHotSeat : public SummaryScreenInGameController {
public:
    void SetGameModeText() override;
    void SetButtonsActionsWinInSeries2() override;
    GeneralClassificationMinatureRibbon GetRibbonType(int indexHillIdInGameInfo) override;
    std::string GetRibbonText(int indexHillIdInGameInfo) override;
    std::shared_ptr<engine::Sprite> GetSpriteHeadGeneralClassification(const std::vector<PlayerScoreRef>& playersList,
                                                                       const std::string& player) override;

    void AddPlayerWinHill();
    void OnClickButtonShowGlobalScore();
    void OnClickNextHill();
};
