/*
 * Runs the base summary's start-up first, then passes its background root and canvas to the
 * friends game's main-menu placement.
 */
#include "online/SummaryScreenInGameControllerOnlineTournamentMainMenu.h"

#include "modes/SummaryScreenInGameControllerFriendsGameMainMenu.h"

void SummaryScreenInGameControllerOnlineTournamentMainMenu::Start() {
    SummaryScreenInGameControllerOnlineTournament::Start();
    SummaryScreenInGameControllerFriendsGameMainMenu::PutAboveMenu(MovingBackgroundRoot(), OwnCanvas());
}
