// The series summary of a single-player competition: no classification row, and at the final
// standings the results are written back and the prize record made for the prize scene.
#pragma once
#include <memory>

#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameController.h"

class SummaryScreenInGameControllerSinglePlayer : public SummaryScreenInGameController {
public:
    static constexpr const char* kPrizeScene = "PrizeScene";
    std::shared_ptr<PrizeDataDTO> prizeDataDTO;

    bool EnableGeneralClassification() override { return false; }
    void SetGameModeText() override {}
    void SetButtonsActionsWinInSeries2() override;

    std::shared_ptr<PrizeDataDTO> CreatePrizeDataDTO();
    std::vector<PlayerScoreRef> FindPodiumPlayers(const std::vector<PlayerScoreRef>& playersList);
    void CreatePrizesMenu();
    void CheckConditionsToSendEndGameAnalyticsEvent();
};
