// After a finished or restarted game: counts it in the player's record and, on a fixed schedule,
// flags the rate-the-game prompt for the next main menu. No advert follows a game.
#pragma once

class Globals;
class UserPreferences;

class AdsAndRateAppController {
public:
    static void WhatNext();
    // Adds this game to the saved count and returns the new count.
    static int IncrementAndSetNumberOfCompletedJumps(UserPreferences& holder);
    // Flags the prompt after the count's first-appearance game and every frequency-th one after it.
    static bool TestForRateAppPanel(const UserPreferences& holder, Globals& globals, int completedGames);
    static bool IsRateAppPanelEnabled(const Globals& globals, const UserPreferences& holder);
};
