/*
 * Counts a finished game in the player's saved record, then raises a flag in the globals when that
 * count falls on the rate prompt's schedule. Without a preferences holder or globals, nothing is
 * counted.
 */
#include "economy/AdsAndRateAppController.h"

#include <cstdint>

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"

void AdsAndRateAppController::WhatNext() {
    UserPreferences* holder = UserPreferences::FindHolder();
    Globals* globals = Globals::instance();
    if (!holder || !globals) return;
    int completed = IncrementAndSetNumberOfCompletedJumps(*holder);
    TestForRateAppPanel(*holder, *globals, completed);
}

int AdsAndRateAppController::IncrementAndSetNumberOfCompletedJumps(UserPreferences& holder) {
    int& count = holder.playerData.completedGamesNumber;
    // The saved count only grows; at its ceiling it stays there.
    if (count < INT32_MAX) ++count;
    holder.Save(false);
    return count;
}

bool AdsAndRateAppController::TestForRateAppPanel(const UserPreferences& holder, Globals& globals, int completedGames) {
    // A running contest skips this check, so the schedule then applies even to a player who has
    // already rated.
    if (!globals.contestEnabled && !IsRateAppPanelEnabled(globals, holder)) return false;
    // In 64 bits: a negative count is below the first appearance too.
    const std::int64_t n = completedGames;
    const std::int64_t first = globals.rateAppPanelFirstAppearAfterLevel;
    const std::int64_t every = globals.rateAppPanelShowFrequency;
    if (n < first) return false;
    // With a first appearance of 5 and a frequency of 10, games 5, 15 and 25 pass, while 12 leaves
    // a remainder of 7 and fails. A frequency of 0 means the first appearance only, and is tested
    // first to avoid dividing by zero.
    if (every == 0 ? n != first : (n - first) % every != 0) return false;
    globals.showRateAppPanel = true;
    return true;
}

bool AdsAndRateAppController::IsRateAppPanelEnabled(const Globals& globals, const UserPreferences& holder) {
    return globals.rateAppPanelEnabled && !holder.playerData.gameRated;
}
