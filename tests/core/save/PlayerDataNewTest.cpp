/*
 * Checks the JSON form of the player's save record: which keys are written and in what order, that
 * values survive writing and reading, and that damaged input falls back to defaults instead of
 * failing. Records are written with the engine's JSON writer and read back through JsonDecoder.
 * The last two tests leave JSON aside and check the small rules that live in the save types
 * themselves: levelling up, the strength used for matchmaking and the counts of opened loot boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/server/JsonDecoder.h"
#include "core/save/PlayerDataNew.h"
#include "engine/runtime/Log.h"

namespace {
// Returns the keys as the object iterates them. The order checks below mean something only because
// this Json type keeps the order of the text; one that sorts its keys would hide a change of
// order.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}
}  // namespace

// Renaming, adding, dropping or moving a field changes the saved text and fails here, so the
// expected lists have to change together with the record types.
TEST(PlayerDataNew, WritesEveryKeyInItsOrder) {
    PlayerDataNew record;
    // The lists get one element each so that the keys of the element types can be checked too;
    // element 0 of an empty list would have no keys to compare.
    record.teamData.teamMembers.push_back({"ANNA 1", {}});
    record.lootBoxesInInventory.lootBoxes.emplace_back(2, LootBoxType::EPIC);
    record.howManyTimesOpenedLootBoxTypes.AddOpenedTimesCounter(LootBoxType::EPIC, 2);
    record.unlockedLevels.SetBestRankingPosition("3", 40);
    Json j = Json::parse(engine::Json::Write(record));

    EXPECT_EQ(Keys(j), (std::vector<std::string>{"sound",
                                                 "music",
                                                 "displayedInterstitialAdsNumber",
                                                 "watchedV4VCAdsNumber",
                                                 "completedGamesNumber",
                                                 "jumpsCompleted",
                                                 "gameRuns",
                                                 "gameRated",
                                                 "language",
                                                 "money",
                                                 "playerName",
                                                 "playerGender",
                                                 "userId",
                                                 "facebookId",
                                                 "levelsUnlocked",
                                                 "animateNewLevelUnlock",
                                                 "firstLevelShineAnimation",
                                                 "newWayOfComputingUnlockedRegions",
                                                 "isNewValidateMethodRequired",
                                                 "tutorialShown",
                                                 "newSeasonInfoShown",
                                                 "jumperData",
                                                 "purchaseItemsData",
                                                 "saveDate",
                                                 "RODOAccepted",
                                                 "rankedPoints",
                                                 "careerButtonNotifications",
                                                 "rivalryButtonNotifications",
                                                 "chestsButtonNotifications",
                                                 "unlockedLevels",
                                                 "lootBoxesInInventory",
                                                 "cardsFoot",
                                                 "cardsTrail",
                                                 "cardsTorso",
                                                 "cardsHelmet",
                                                 "cardsSet",
                                                 "cardsGoldHill",
                                                 "howManyTimesOpenedLootBoxTypes",
                                                 "regionsScrollRectPosition",
                                                 "countriesScrollRectPosition",
                                                 "noFreeLootBoxMessageShown",
                                                 "teamData",
                                                 "unlockedTeamFlagIds",
                                                 "nicknameRegistrationOwed"}));
    EXPECT_EQ(Keys(j["jumperData"]),
              (std::vector<std::string>{"head", "torso", "foot", "trail", "skiesLevel", "goggleLevel", "helmetLevel",
                                        "glovesLevel", "skiSuitLevel", "bootsLevel", "characterLevel", "currentExp",
                                        "difficultyLevel", "unusedPoints", "jumpLevel", "flightLevel", "landingLevel",
                                        "styleLevel", "luckyWindLevel", "negotiationsLevel", "travelDistance"}));
    EXPECT_EQ(Keys(j["purchaseItemsData"]),
              (std::vector<std::string>{"helmetsSkins", "feetSkins", "torsosSkins", "trailsSkins"}));
    EXPECT_EQ(Keys(j["unlockedLevels"]["levels"][0]),
              (std::vector<std::string>{"hillId", "bestRankingPosition", "unlockedNextLevel"}));
    EXPECT_EQ(Keys(j["lootBoxesInInventory"]["lootBoxes"][0]),
              (std::vector<std::string>{"slotId", "lootBoxType", "dateTimeStartClickOnLootBox",
                                        "isClickedOnLootBoxToStartTimer", "isReadyToOpen", "lastKnownServerTime",
                                        "chestHaveFallenOnLog"}));
    // Enums are written as numbers. Both values happen to be 2 here: the first is EPIC, the second
    // the count.
    EXPECT_EQ(j["howManyTimesOpenedLootBoxTypes"]["list"][0], Json::parse(R"({"lootBoxType":2,"count":2})"));
    // No flag was set on this record, yet teamFlag must still appear as a key.
    EXPECT_EQ(Keys(j["teamData"]),
              (std::vector<std::string>{"teamName", "teamFlag", "teamMembers", "teamLevel", "currentExp"}));
    EXPECT_EQ(Keys(j["teamData"]["teamMembers"][0]),
              (std::vector<std::string>{"teamMemberName", "teamMemberJumperData"}));
    // The test adds no flags, so the 16 ids are what a new record starts with.
    EXPECT_EQ(j["unlockedTeamFlagIds"].size(), 16u);
    EXPECT_EQ(j["playerName"], "");  // a missing text is written as an empty string
    EXPECT_EQ(j["unlockedLevels"]["levels"][0]["bestRankingPosition"], 40);
}

// Comparing the text of the second write with the first covers every written field at once. It
// would miss a field that both writes leave out, which is why a few values are also checked
// directly.
TEST(PlayerDataNew, RoundTripKeepsEveryValue) {
    PlayerDataNew record;
    record.sound = false;
    record.money = 1234;
    record.playerName = "ŻANETA";
    record.jumperData.characterLevel = 12;
    record.jumperData.travelDistance = 1234.5f;
    record.purchaseItemsData.trailsSkins = {3, 7};
    record.unlockedLevels.levels.push_back({"1003", 2, true});
    record.regionsScrollRectPosition = 0.1f;
    record.countriesScrollRectPosition = {0.25f, 1};
    record.teamData.teamName = "EAGLES";
    record.teamData.teamFlag = CompetitionTeamFlagData{TeamFlag::Banana, "c", "s"};
    record.teamData.teamMembers.push_back({"A", {}});

    std::string text = engine::Json::Write(record);
    // 0.1f is not exactly 0.1, and widened to a double it would print as 0.10000000149011612. The
    // short form must be written; the comma in the search text makes sure that no further digits
    // follow.
    EXPECT_NE(text.find("\"regionsScrollRectPosition\":0.1,"), std::string::npos);
    PlayerDataNew back = JsonDecoder::FromJson<PlayerDataNew>(text);
    EXPECT_EQ(engine::Json::Write(back), text);
    EXPECT_EQ(back.teamData.teamFlag->type, TeamFlag::Banana);
    EXPECT_EQ(back.unlockedLevels.GetBestRankingPosition("1003"), 2);
}

// A wrong type costs only its own key. "head" falls back to 1 while characterLevel beside it is
// still read as 7, and a teamMembers that is a number leaves an empty list.
TEST(PlayerDataNew, ReadingKeepsDefaultsForMissingUnknownAndWrongTypedKeys) {
    engine::LogCapture log;
    auto r = JsonDecoder::FromJson<PlayerDataNew>(
        R"({"money":"lots","gameRuns":4,"surprise":{"x":1},"jumperData":{"characterLevel":7,"head":"x"},
            "teamData":{"teamMembers":5},"purchaseItemsData":{"feetSkins":[1,2]}})");
    EXPECT_EQ(r.money, 0);
    EXPECT_EQ(r.gameRuns, 4);
    EXPECT_EQ(r.jumperData.characterLevel, 7);
    EXPECT_EQ(r.jumperData.head, 1);
    EXPECT_EQ(r.jumperData.unusedPoints, 1);
    EXPECT_TRUE(r.teamData.teamMembers.empty());
    EXPECT_EQ(r.teamData.teamLevel, 1);
    EXPECT_EQ(r.purchaseItemsData.feetSkins, (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.sound);
    EXPECT_TRUE(r.newSeasonInfoShown);
    EXPECT_EQ(r.unlockedTeamFlagIds.size(), 16u);
    // At least one error for each of the three wrong types: money, head and teamMembers.
    EXPECT_GE(log.ErrorCount(), 3);

    // Empty text, text that is no JSON, an array and a bare number all give a complete default
    // record, so a caller gets usable data but cannot tell from the record that reading failed.
    for (const char* bad : {"", "not json", "[1,2]", "42"}) {
        PlayerDataNew d = JsonDecoder::FromJson<PlayerDataNew>(bad);
        EXPECT_EQ(d.jumperData.characterLevel, 1) << bad;
        EXPECT_TRUE(d.music) << bad;
    }
}

TEST(JumperData, LevelUpAndMatchmakingStrength) {
    JumperData j;
    j.currentExp = 50;
    j.difficultyLevel = 3;
    // Levelling up adds one skill point to the one a new jumper has and sets currentExp to 0. The
    // 50 points are dropped, not carried over, so a caller that wants to keep a remainder must put
    // it back afterwards.
    j.unlockNextLevel();
    EXPECT_EQ(j.characterLevel, 2);
    EXPECT_EQ(j.unusedPoints, 2);
    EXPECT_EQ(j.currentExp, 0);
    EXPECT_EQ(j.difficultyLevel, 0);
    j.skiesLevel = 1;
    j.bootsLevel = 2;
    j.negotiationsLevel = 4;
    j.characterLevel = 50;
    // Skis 1, boots 2 and negotiations 4 make 7. The character level of 50 and the unused points
    // do not count towards the strength.
    EXPECT_EQ(j.getPlayerLevelMultiplayer(), 7);
}

// Repeated calls for one type add up in a single entry, 2 + 1 = 3. Asking for a type that was not
// opened gives 0 and adds no entry, as the list size at the end shows.
TEST(HowManyTimesOpenedLootBoxTypes, CountsPerType) {
    HowManyTimesOpenedLootBoxTypes opened;
    opened.AddOpenedTimesCounter(LootBoxType::EPIC, 2);
    opened.AddOpenedTimesCounter(LootBoxType::EPIC, 1);
    EXPECT_EQ(opened.GetHowManyTimesOpened(LootBoxType::EPIC), 3u);
    EXPECT_EQ(opened.GetHowManyTimesOpened(LootBoxType::COMMON), 0u);
    EXPECT_EQ(opened.list.size(), 1u);
}
