// The player's save record: settings, counters, identity, money and cards, the jumper, owned skins,
// hills, chests and the team. Its field names are the keys of the save file and of the server copy.
#pragma once
#include <string>
#include <vector>

#include "core/state/CompetitionTeamData.h"
#include "core/save/HowManyTimesOpenedLootBoxTypes.h"
#include "engine/io/Json.h"
#include "core/save/JumperData.h"
#include "core/save/LootBoxesInInventory.h"
#include "core/save/UnlockedLevels.h"
#include "core/save/UserItemsNew.h"

struct PlayerDataNew {
    bool sound = true;
    bool music = true;
    int displayedInterstitialAdsNumber = 0;
    int watchedV4VCAdsNumber = 0;
    int completedGamesNumber = 0;
    int jumpsCompleted = 0;
    int gameRuns = 0;
    bool gameRated = false;
    int language = 10;  // the device's language once the holder starts
    int money = 0;
    std::string playerName;
    int playerGender = 0;  // Globals::GENDER
    std::string userId;
    std::string facebookId;
    int levelsUnlocked = 0;
    bool animateNewLevelUnlock = true;
    bool firstLevelShineAnimation = true;
    bool newWayOfComputingUnlockedRegions = false;
    bool isNewValidateMethodRequired = true;
    bool tutorialShown = false;
    bool newSeasonInfoShown = true;
    JumperData jumperData;
    UserItemsNew purchaseItemsData;
    std::string saveDate;
    bool RODOAccepted = false;
    int rankedPoints = 0;
    int careerButtonNotifications = 0;
    int rivalryButtonNotifications = 0;
    int chestsButtonNotifications = 0;
    UnlockedLevels unlockedLevels;
    LootBoxesInInventory lootBoxesInInventory;
    int cardsFoot = 0;
    int cardsTrail = 0;
    int cardsTorso = 0;
    int cardsHelmet = 0;
    int cardsSet = 0;
    int cardsGoldHill = 0;
    HowManyTimesOpenedLootBoxTypes howManyTimesOpenedLootBoxTypes;
    float regionsScrollRectPosition = 0;
    std::vector<float> countriesScrollRectPosition;
    bool noFreeLootBoxMessageShown = false;
    CompetitionTeamData teamData;
    std::vector<int> unlockedTeamFlagIds = CompetitionTeamFlagsUtilities::GetDefaultUnlockedFlagsIds();
    // The name was typed while the server could not take it: the next log-in registers it (or
    // renames the player to it). Absent from older saves, which owe nothing.
    bool nicknameRegistrationOwed = false;
};
ENGINE_JSON_RECORD(PlayerDataNew, sound, music, displayedInterstitialAdsNumber, watchedV4VCAdsNumber,
                   completedGamesNumber, jumpsCompleted, gameRuns, gameRated, language, money, playerName,
                   playerGender, userId, facebookId, levelsUnlocked, animateNewLevelUnlock,
                   firstLevelShineAnimation, newWayOfComputingUnlockedRegions, isNewValidateMethodRequired,
                   tutorialShown, newSeasonInfoShown, jumperData, purchaseItemsData, saveDate, RODOAccepted,
                   rankedPoints, careerButtonNotifications, rivalryButtonNotifications,
                   chestsButtonNotifications, unlockedLevels, lootBoxesInInventory, cardsFoot, cardsTrail,
                   cardsTorso, cardsHelmet, cardsSet, cardsGoldHill, howManyTimesOpenedLootBoxTypes,
                   regionsScrollRectPosition, countriesScrollRectPosition, noFreeLootBoxMessageShown,
                   teamData, unlockedTeamFlagIds, nicknameRegistrationOwed)
