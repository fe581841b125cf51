// The online tournament's series summary shown over the main menu: it draws above the menu.
#pragma once
#include "online/SummaryScreenInGameControllerOnlineTournament.h"

class SummaryScreenInGameControllerOnlineTournamentMainMenu : public SummaryScreenInGameControllerOnlineTournament {
public:
    void Start() override;
};
