// The player's save record: settings, counters, identity, money and cards, the jumper, owned skins,
// hills, chests and the team. Its field names are the keys of the save file and of the server copy.
#pragma once
#include <string>
#include <vector>

#include "core/CompetitionTeamData.h"
#include "core/HowManyTimesOpenedLootBoxTypes.h"
#include "core/JsonDecoder.h"
#include "core/JumperData.h"
#include "core/LootBoxesInInventory.h"
#include "core/UnlockedLevels.h"
#include "core/UserItemsNew.h"

// Loading decodes into a freshly built record, so each initial value is also what a save without
// that key, or with a wrong type under it, ends up with.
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
    // A new player gets Globals' startMoney instead, or 1000 without Globals; 0 is what a save
    // lacking the key loads as.
    int money = 0;
    std::string playerName;
    int playerGender = 0;  // Globals::GENDER
    // Also sent beside the encrypted preferences as user_id when the server copy is posted.
    std::string userId;
    std::string facebookId;
    // A new player starts at 1 through ApplyNewPlayerDefaults, while a save without this key loads
    // as 0.
    int levelsUnlocked = 0;
    bool animateNewLevelUnlock = true;
    bool firstLevelShineAnimation = true;
    bool newWayOfComputingUnlockedRegions = false;
    bool isNewValidateMethodRequired = true;
    bool tutorialShown = false;
    bool newSeasonInfoShown = true;
    JumperData jumperData;
    // The old save uses this same key for its owned skins, in an inner list that the conversion
    // reads separately and adds here.
    UserItemsNew purchaseItemsData;
    // Local time as text, stamped by Save just before the record is encoded.
    std::string saveDate;
    bool RODOAccepted = false;
    int rankedPoints = 0;
    int careerButtonNotifications = 0;
    int rivalryButtonNotifications = 0;
    int chestsButtonNotifications = 0;
    // An old save's hill records are merged in here through AddLevel during the conversion.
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
    // JsonDecoder has a branch of its own for float lists, so these numbers also get their short
    // form.
    std::vector<float> countriesScrollRectPosition;
    bool noFreeLootBoxMessageShown = false;
    // If the member list is empty after loading, Start replaces the whole team, its level and
    // experience included, with the default one.
    CompetitionTeamData teamData;
    // A save without this key keeps the sixteen default flags, but a saved empty list replaces
    // them and leaves none.
    std::vector<int> unlockedTeamFlagIds = CompetitionTeamFlagsUtilities::GetDefaultUnlockedFlagsIds();

    // A field must be listed here to be saved or loaded at all. The order of the calls is the
    // order of the keys in the file, since Json is the ordered kind; reading finds keys by name,
    // so reordering does not break older saves.
    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("sound", r.sound);
        f("music", r.music);
        f("displayedInterstitialAdsNumber", r.displayedInterstitialAdsNumber);
        f("watchedV4VCAdsNumber", r.watchedV4VCAdsNumber);
        f("completedGamesNumber", r.completedGamesNumber);
        f("jumpsCompleted", r.jumpsCompleted);
        f("gameRuns", r.gameRuns);
        f("gameRated", r.gameRated);
        f("language", r.language);
        f("money", r.money);
        f("playerName", r.playerName);
        f("playerGender", r.playerGender);
        f("userId", r.userId);
        f("facebookId", r.facebookId);
        f("levelsUnlocked", r.levelsUnlocked);
        f("animateNewLevelUnlock", r.animateNewLevelUnlock);
        f("firstLevelShineAnimation", r.firstLevelShineAnimation);
        f("newWayOfComputingUnlockedRegions", r.newWayOfComputingUnlockedRegions);
        f("isNewValidateMethodRequired", r.isNewValidateMethodRequired);
        f("tutorialShown", r.tutorialShown);
        f("newSeasonInfoShown", r.newSeasonInfoShown);
        f("jumperData", r.jumperData);
        f("purchaseItemsData", r.purchaseItemsData);
        f("saveDate", r.saveDate);
        f("RODOAccepted", r.RODOAccepted);
        f("rankedPoints", r.rankedPoints);
        f("careerButtonNotifications", r.careerButtonNotifications);
        f("rivalryButtonNotifications", r.rivalryButtonNotifications);
        f("chestsButtonNotifications", r.chestsButtonNotifications);
        f("unlockedLevels", r.unlockedLevels);
        f("lootBoxesInInventory", r.lootBoxesInInventory);
        f("cardsFoot", r.cardsFoot);
        f("cardsTrail", r.cardsTrail);
        f("cardsTorso", r.cardsTorso);
        f("cardsHelmet", r.cardsHelmet);
        f("cardsSet", r.cardsSet);
        f("cardsGoldHill", r.cardsGoldHill);
        f("howManyTimesOpenedLootBoxTypes", r.howManyTimesOpenedLootBoxTypes);
        f("regionsScrollRectPosition", r.regionsScrollRectPosition);
        f("countriesScrollRectPosition", r.countriesScrollRectPosition);
        f("noFreeLootBoxMessageShown", r.noFreeLootBoxMessageShown);
        f("teamData", r.teamData);
        f("unlockedTeamFlagIds", r.unlockedTeamFlagIds);
    }
};
