// The series summary of an offline tournament: after the player's last series on a hill the general
// classification, the progress saved, and the next hill, the menu, or after the last hill the prizes.
#pragma once
#include <memory>
#include <vector>

#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameController.h"

class Tournaments;

class SummaryScreenInGameControllerTournament : public SummaryScreenInGameController {
public:
    static constexpr const char* kPrizeScene = "PrizeScene";
    Tournaments* tour = nullptr;

    void Awake() override;
    bool EnableGeneralClassification() override { return false; }
    void SetCurrentMapValue() override;
    void SetGameModeText() override;
    void SetButtonsActionsWinInSeries2() override;
    void SetButtonsActionsLose() override;

    void OnClickButtonShowGlobalScore();
    void OnClickNextHill();
    void OnClickMainMenuTournament();
    void CreatePrizesMenuTournament();
    std::shared_ptr<PrizeDataDTO> CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& players, const PlayerScoreRef& human);
    static std::vector<PlayerScoreRef> FindPodiumPlayers(const std::vector<PlayerScoreRef>& playersList,
                                                         const PlayerScoreRef& human);
    void DisableBackButton();

private:
    bool IsLastHill() const;
    // The hill's end, saved: on to the next hill index with the classification after this one.
    void SaveHillFinished();
};
