#include "economy/AdsAndRateAppController.h"

#include <algorithm>

#include "core/state/Globals.h"
#include "core/save/UserPreferences.h"

void AdsAndRateAppController::WhatNext() {
    UserPreferences* holder = UserPreferences::FindHolder();
    Globals* globals = Globals::instance();
    if (!holder || !globals) return;
    PlayerDataNew& data = holder->playerData;
    ++data.completedGamesNumber;
    holder->Save(false);
    // Asked from a level on, every few games, until the player has rated the game.
    unsigned level = static_cast<unsigned>(std::max(0, data.jumperData.characterLevel));
    if (globals->rateAppPanelEnabled && !data.gameRated && level >= globals->rateAppPanelFirstAppearAfterLevel &&
        globals->rateAppPanelShowFrequency > 0 &&
        data.completedGamesNumber % static_cast<int>(globals->rateAppPanelShowFrequency) == 0)
        globals->showRateAppPanel = true;
}
