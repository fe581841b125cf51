/*
 * Runs the player's save through its whole life: first start, load, save, damage, conversion from
 * older formats and the copy posted to the game server. Most tests put a file in the data folder,
 * start a UserPreferences holder, and then compare its playerData with what is on disk. Loading
 * happens in the holder's first frame or through EnsureLoaded, and a save before that is refused.
 * One holder lives at a time, so a test that simulates a restart must destroy the old one and run
 * a frame first.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/state/Globals.h"
#include "core/server/HttpNetworkManager.h"
#include "engine/net/HttpClient.h"
#include "fakes/FakeGameServer.h"
#include "core/save/DES.h"
#include "engine/io/BinnaryFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileSystem.h"
#include "core/save/SaveKeys.h"
#include "engine/runtime/Log.h"
#include "tests/core/CoreFixture.h"

namespace {
// A save file as an earlier run of the game wrote it.
void WriteSave(const PlayerDataNew& record) {
    // The record becomes JSON, is DES encrypted and stored as Base64 text; ReadSave undoes the
    // same steps in reverse with the same key. This bypasses Save, so the file holds exactly the
    // given record, without a fresh date or a normalised team.
    engine::DataFolder::WriteText(UserPreferences::kFileName,
                                  DES::EncryptToBase64(engine::Json::Write(record), SaveKeys::UserPreferences()));
}

PlayerDataNew ReadSave() {
    auto text = engine::DataFolder::ReadText(UserPreferences::kFileName);
    EXPECT_TRUE(text);
    return JsonDecoder::FromJson<PlayerDataNew>(DES::DecryptFromBase64(text.value_or(""), SaveKeys::UserPreferences()));
}

}  // namespace

// Points the client at a local fake server before a test body creates a holder, so posts made by
// Save can be counted and read.
class UserPreferencesTest : public CoreTest {
protected:
    UserPreferencesTest() {
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        server.Script("UserRequests.php?t=4", {200, "{}"});
    }
    // The server copies that reached the game server, once the client has nothing left to send.
    std::vector<fakes::FakeGameServer::Received> Posts() {
        auto start = std::chrono::steady_clock::now();
        // Sending needs both the HTTP client and the engine to be pumped. The frames have zero
        // length, so waiting here does not use up the game seconds that the 30 second gap is
        // measured in. The ten second limit keeps a stuck request from hanging the run.
        while (HttpNetworkManager::instance()->GetRequestsNumber() > 0 &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            engine::HttpClient::Get().Poll(5);
            engine.RunFrame(0);
        }
        // The list is cumulative, so callers compare totals since the start of the test, not new
        // posts.
        return server.RequestsTo("UserRequests.php?t=4");
    }
    fakes::FakeGameServer server;
};

TEST_F(UserPreferencesTest, FirstStartMakesANewPlayerAndWritesNothing) {
    // The catalogue has to be filled before the holder starts, since granting the VIP set looks up
    // its parts there.
    FillCatalogue();
    UserPreferences* holder = StartHolder();
    const PlayerDataNew& p = holder->playerData;
    EXPECT_EQ(p.money, 1000);
    EXPECT_EQ(p.levelsUnlocked, 1);
    for (auto part : {SkinParts::HELMET, SkinParts::TORSO, SkinParts::FOOT})
        EXPECT_TRUE(p.purchaseItemsData.IsSkinPartPurchased(1, part));
    EXPECT_EQ(p.jumperData.head, 1);
    EXPECT_EQ(p.jumperData.torso, 1);
    EXPECT_EQ(p.jumperData.foot, 1);
    ASSERT_EQ(p.teamData.teamMembers.size(), 4u);
    // Only the number at the end of the name is checked: members count from 1, so index 3 ends in
    // 4.
    EXPECT_EQ(p.teamData.teamMembers[3].teamMemberName.substr(p.teamData.teamMembers[3].teamMemberName.size() - 2), " 4");
    ASSERT_TRUE(p.teamData.teamFlag);
    EXPECT_EQ(p.teamData.teamFlag->type, TeamFlag::USA);
    // The VIP status: the VIP set with every part of it.
    EXPECT_TRUE(p.purchaseItemsData.IsSkinSetPurchased(kVipSet));
    EXPECT_TRUE(p.purchaseItemsData.IsSkinPartPurchased(93, SkinParts::TRAIL));
    EXPECT_FALSE(engine::DataFolder::Exists(UserPreferences::kFileName));

    holder->Save(false);
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));
    EXPECT_EQ(ReadSave().money, 1000);
    EXPECT_FALSE(ReadSave().saveDate.empty());
}

TEST_F(UserPreferencesTest, LoadsTheSavedRecordAndNormalisesItsTeam) {
    FillCatalogue();
    PlayerDataNew saved;
    saved.money = 77;
    saved.playerName = "KAMIL";
    saved.purchaseItemsData.BuyItem(90, SkinParts::HELMET);  // one VIP part owned already
    // Six members, M0 to M5, are more than a team holds; loading keeps the first four, so the last
    // one left is M3.
    for (int i = 0; i < 6; ++i) saved.teamData.teamMembers.push_back({"M" + std::to_string(i), {}});
    WriteSave(saved);

    UserPreferences* holder = StartHolder();
    const PlayerDataNew& p = holder->playerData;
    EXPECT_EQ(p.money, 77);
    EXPECT_EQ(p.playerName, "KAMIL");
    EXPECT_EQ(p.levelsUnlocked, 0);  // the record's own defaults, not a new player's
    ASSERT_EQ(p.teamData.teamMembers.size(), 4u);
    EXPECT_EQ(p.teamData.teamMembers[3].teamMemberName, "M3");
    // Granting the VIP set at load adds the missing parts only; helmet 90 must not appear twice.
    EXPECT_EQ(p.purchaseItemsData.helmetsSkins, std::vector<int>{90});
    EXPECT_TRUE(p.purchaseItemsData.IsSkinSetPurchased(kVipSet));

    // A shorter team is padded with default members.
    PlayerDataNew two;
    two.teamData.teamMembers = {{"A", {}}, {"B", {}}};
    two.teamData.NormalizeMembers();
    ASSERT_EQ(two.teamData.teamMembers.size(), 4u);
    EXPECT_EQ(two.teamData.teamMembers[2].teamMemberJumperData.characterLevel, 1);
}

TEST_F(UserPreferencesTest, ARecordWithoutTeamGetsTheDefaultTeam) {
    PlayerDataNew saved;
    // The level is a marker. With no members the whole team is replaced rather than padded, which
    // shows as the level going from 5 back to 1.
    saved.teamData.teamLevel = 5;
    WriteSave(saved);
    const PlayerDataNew& p = StartHolder()->playerData;
    EXPECT_EQ(p.teamData.teamMembers.size(), 4u);
    EXPECT_EQ(p.teamData.teamLevel, 1);
}

TEST_F(UserPreferencesTest, AnUnreadableSaveIsMovedAsideNotOverwritten) {
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"garbage", "not base64 at all"},
        {"not json", DES::EncryptToBase64("{{{", SaveKeys::UserPreferences())},
        {"wrong key", DES::EncryptToBase64("{}", "aaaaaaaa")},
    };
    for (const Case& c : cases) {
        engine::Engine run;  // a new run each time
        // Removes the copy left by the previous case, so the one found below must come from this
        // one.
        engine::DataFolder::Delete(std::string(UserPreferences::kFileName) + ".bad");
        engine::DataFolder::WriteText(UserPreferences::kFileName, c.content);
        // Has to exist before the frame below, in which the holder loads the file and logs the
        // error.
        engine::LogCapture log;
        UserPreferences* holder = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        run.RunFrame(1.0 / 60);
        EXPECT_GT(log.ErrorCount(), 0) << c.name;
        EXPECT_EQ(holder->playerData.money, 1000) << c.name;
        EXPECT_FALSE(engine::DataFolder::Exists(UserPreferences::kFileName)) << c.name;
        auto aside = engine::DataFolder::ReadText(std::string(UserPreferences::kFileName) + ".bad");
        ASSERT_TRUE(aside) << c.name;
        EXPECT_EQ(*aside, c.content);
        // The new player's save goes to the normal file name and must leave the set-aside copy as
        // it was, since that is all that remains of the old progress.
        holder->Save(false);
        EXPECT_EQ(*engine::DataFolder::ReadText(std::string(UserPreferences::kFileName) + ".bad"), c.content);
    }
}

TEST_F(UserPreferencesTest, OneChangedByteFallsBackToTheRecordSavedBefore) {
    UserPreferences* holder = StartHolder();
    // Two saves are needed: the second one turns the record with 500 into the previous generation,
    // which is what the fallback restores after the file with 600 is damaged.
    holder->playerData.money = 500;
    holder->Save(false);
    holder->playerData.money = 600;
    holder->Save(false);
    std::string path = engine::DataFolder::PathOf(UserPreferences::kFileName);
    std::string damaged = engine::FileSystem::Read(path).value();
    // Swapping to B when the byte is already A guarantees a real change. Both are Base64 letters,
    // so the length and the alphabet stay valid and the damage has to be noticed further on.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(path, damaged));
    // While this holder lives, a second one would destroy itself, so it is removed, and the frame
    // carries that out before the next start.
    engine::Destroy(holder->gameObject());
    engine.RunFrame(1.0 / 60);

    engine::LogCapture log;
    UserPreferences* next = StartHolder();  // as the next start reads it
    EXPECT_EQ(next->playerData.money, 500);
    EXPECT_TRUE(log.Contains("restored from its previous generation"));
    EXPECT_EQ(engine::FileSystem::Read(path + ".bad").value_or(""), damaged);
    EXPECT_EQ(ReadSave().money, 500);  // the file itself reads again, before any save
}

TEST_F(UserPreferencesTest, NothingIsSavedBeforeTheRecordIsRead) {
    PlayerDataNew saved;
    saved.money = 777;
    WriteSave(saved);
    // No frame is run after AddComponent, so Start has not read the file yet and playerData still
    // holds defaults.
    auto* holder = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
    engine::LogCapture log;
    // Writing those defaults would replace the stored 777, so Save logs one error and leaves the
    // file alone.
    holder->Save(false);  // as a scene built before the holder's first frame would
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(ReadSave().money, 777);
    holder->EnsureLoaded();
    EXPECT_EQ(holder->playerData.money, 777);
    holder->playerData.money = 778;
    holder->Save(false);
    EXPECT_EQ(ReadSave().money, 778);
    // The late Start must see that EnsureLoaded has done the work; the money is now 778 in memory
    // and on disk.
    engine.RunFrame(1.0 / 60);  // Start reads nothing twice
    EXPECT_EQ(holder->playerData.money, 778);
}

TEST_F(UserPreferencesTest, AnUnchangedRecordIsNotWrittenAgainAndKeepsItsDate) {
    PlayerDataNew saved;
    saved.money = 500;
    WriteSave(saved);
    UserPreferences* holder = StartHolder();
    // The file from WriteSave lacks what loading adds, such as the default team, so this first
    // save may write. Its result is the baseline for the count that follows.
    holder->Save(false);  // the loaded record as this game writes it
    const std::string written = holder->playerData.saveDate;
    int writes = 0;
    // The hook runs before a finished temporary file takes its final name. It counts only the main
    // save, ignoring other files such as the previous generation, and returns true to let the
    // write go ahead.
    engine::FileSystem::SetBeforeRenameHook([&](const std::string& path) {
        writes += path.ends_with(UserPreferences::kFileName);
        return true;
    });
    holder->Save(false);
    holder->Save(false);
    EXPECT_EQ(writes, 0);
    // The date is stamped only when something else changed. If the date itself counted as a
    // change, every save would write.
    EXPECT_EQ(holder->playerData.saveDate, written);
    holder->playerData.money = 501;
    holder->Save(false);
    EXPECT_EQ(writes, 1);
    holder->Save(false);
    EXPECT_EQ(writes, 1);
    // The hook is global and refers to the local counter, so it must be removed before this test
    // returns.
    engine::FileSystem::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(ReadSave().money, 501);
    EXPECT_EQ(ReadSave().saveDate, holder->playerData.saveDate);
}

TEST_F(UserPreferencesTest, ALaterHolderDestroysItself) {
    UserPreferences* first = StartHolder();
    first->playerData.money = 5;
    auto* second = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
    // The Ref turns null once its object is destroyed, while the raw pointer would dangle and
    // could not be tested.
    engine::Ref<UserPreferences> secondRef = second;
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(secondRef.get(), nullptr);
    EXPECT_EQ(UserPreferences::FindHolder(), first);
    EXPECT_EQ(first->playerData.money, 5);
    engine.LoadScene("");
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(UserPreferences::FindHolder(), first);  // kept across scenes
}

TEST_F(UserPreferencesTest, ServerCopyIsPostedAtMostEvery30SecondsWhileLoggedIn) {
    UserPreferences* holder = StartHolder();
    holder->playerData.userId = "42";
    Globals* globals = Globals::instance();

    // Before the log-in only the local file is written, however long the wait.
    for (int i = 0; i < 40 * 60; ++i) engine.RunFrame(1.0 / 60);
    // The 40 simulated seconds exceed the gap, so it is the missing log-in alone that holds the
    // post back.
    holder->Save(false);
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));
    EXPECT_TRUE(Posts().empty());

    globals->SetServerLoggedIn(true);
    holder->Save(false);
    ASSERT_EQ(Posts().size(), 1u);
    for (int i = 0; i < 10 * 60; ++i) engine.RunFrame(1.0 / 60);
    // With the file gone, its return proves a local write. Save must write here although the test
    // changed nothing in the record, because the file is missing.
    engine::DataFolder::Delete(UserPreferences::kFileName);
    holder->Save(false);
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));  // two local writes
    EXPECT_EQ(Posts().size(), 1u);                               // one post

    holder->Save(true);  // forced: at once, and the gap restarts
    EXPECT_EQ(Posts().size(), 2u);
    // This is 35 seconds after the first post but 25 after the forced one, so no post shows that
    // forcing restarted the gap. Six more seconds make 31 and let the third one through.
    for (int i = 0; i < 25 * 60; ++i) engine.RunFrame(1.0 / 60);
    holder->Save(false);
    EXPECT_EQ(Posts().size(), 2u);
    for (int i = 0; i < 6 * 60; ++i) engine.RunFrame(1.0 / 60);
    holder->Save(false);
    EXPECT_EQ(Posts().size(), 3u);

    Json body = Json::parse(Posts().back().body);
    EXPECT_EQ(body["user_id"], "42");
    EXPECT_EQ(body["ios"], false);
    EXPECT_EQ(body["s"].get<std::string>().size(), 32u);  // signed over the plain text
    EXPECT_FALSE(body["date"].get<std::string>().empty());
    // The server copy is encrypted under its own SaveKeys entry, not the one used for the local
    // file, so ReadSave's steps would not fit here.
    auto copy = JsonDecoder::FromJson<PlayerDataNew>(
        DES::DecryptFromBase64(body["preferences"].get<std::string>(), SaveKeys::ServerCopy()));
    EXPECT_EQ(copy.userId, "42");
}

TEST_F(UserPreferencesTest, AForcedPostGoesOutBeforeTheLogIn) {
    UserPreferences* holder = StartHolder();
    // Force skips the log-in check as well as the gap; the test never sets the logged-in state.
    holder->Save(true);
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(UserPreferencesTest, OldRecordIsConverted) {
    // The older JSON keeps one entry per skin with a flag per part, and one record per hill with
    // repeats possible. Conversion sorts the skins into a list per part and merges the hills.
    Json old = Json::parse(R"({
        "sound": false, "music": true, "gameRuns": 9, "indexOfNextGameAd": 3, "gamesAdsVisited": ["x"],
        "money": 321, "playerName": "OLA", "playerGender": 1, "userId": "u1", "levelsUnlocked": 4,
        "jumperData": {"characterLevel": 100, "currentExp": 5000, "head": 3},
        "purchaseItemsData": {"purchaseSkinsData": [
            {"skinId": 3, "torso": true, "helmet": true, "foot": false},
            {"skinId": 8, "torso": false, "helmet": false, "foot": true},
            {"skinId": 3, "torso": false, "helmet": false, "foot": true}]},
        "recordsManager": {"records": [
            {"hillId": "5", "localRecord": 120.5, "worldRecordName": "X", "worldRecord": 130,
             "bestRankingPosition": 3, "unlockedNextLevel": true},
            {"hillId": "5", "bestRankingPosition": 1, "unlockedNextLevel": false},
            {"hillId": "6", "bestRankingPosition": 2147483647, "unlockedNextLevel": false}]},
        "saveDate": "2017-01-02 10:00:00", "RODOAccepted": true})");
    PlayerDataNew r = UserPreferences::ConvertOldPlayerData(old);
    EXPECT_FALSE(r.sound);
    EXPECT_EQ(r.gameRuns, 9);
    EXPECT_EQ(r.money, 321);
    EXPECT_EQ(r.playerName, "OLA");
    EXPECT_EQ(r.playerGender, 1);
    EXPECT_EQ(r.levelsUnlocked, 4);
    EXPECT_TRUE(r.RODOAccepted);
    EXPECT_EQ(r.jumperData.characterLevel, 100);
    // Level 100 drops stored experience, here 5000 to 0; the level 99 record at the end of this
    // test keeps its 5000.
    EXPECT_EQ(r.jumperData.currentExp, 0);
    EXPECT_EQ(r.jumperData.head, 3);
    // Ids follow the order in which entries set the flag: the first entry for skin 3 has no foot,
    // so 8 comes first and 3 joins from the third entry.
    EXPECT_EQ(r.purchaseItemsData.feetSkins, (std::vector<int>{8, 3}));
    EXPECT_EQ(r.purchaseItemsData.helmetsSkins, std::vector<int>{3});
    EXPECT_EQ(r.purchaseItemsData.torsosSkins, std::vector<int>{3});
    EXPECT_EQ(r.unlockedLevels.levels.size(), 2u);
    // The two records for hill 5 merge as in AddLevel: the lower of 3 and 1 is kept, and the later
    // false does not close the next hill.
    EXPECT_EQ(r.unlockedLevels.GetBestRankingPosition("5"), 1);
    EXPECT_TRUE(r.unlockedLevels.FindLevel("5")->unlockedNextLevel);
    EXPECT_EQ(r.unlockedLevels.GetBestRankingPosition("6"), 2147483647);

    Json young = Json::parse(R"({"jumperData": {"characterLevel": 99, "currentExp": 5000}})");
    EXPECT_EQ(UserPreferences::ConvertOldPlayerData(young).jumperData.currentExp, 5000);
}

TEST_F(UserPreferencesTest, SkinsAndSkillsText) {
    UserPreferences* holder = StartHolder();
    JumperData& j = holder->playerData.jumperData;
    // Trail and negotiations get values found nowhere else in the text, so the expected string
    // pins their places: fourth and last.
    j.trail = 4;
    j.negotiationsLevel = 9;
    EXPECT_EQ(holder->GetStringOfPlayerSkinsAndSkills(), "1,1,1,4,0,0,0,0,0,0,0,0,0,0,0,9");
}

// The save of older versions, as its binary object file holds it.
enum class OldSaveLanguage { Polish = 27 };
struct OldSaveJumperData {
    int32_t characterLevel = 1;
    int32_t currentExp = 0;
    int32_t head = 1;
};
struct OldSaveSkinPurchaseData {
    int32_t skinId = 0;
    bool torso = false, helmet = false, foot = false;
};
struct OldSaveUserItems {
    std::vector<OldSaveSkinPurchaseData> purchaseSkinsData;
};
struct OldSaveRecord {
    std::string hillId;
    float localRecord = 0;
    // The largest 32-bit value means no place yet, so any real result compares as better. It is
    // the same number UnlockedLevels returns for an unknown hill.
    int32_t bestRankingPosition = 2147483647;
    bool unlockedNextLevel = false;
};
struct OldSaveRecordsManager {
    std::vector<OldSaveRecord> records;
};
// The root of the old file. It mirrors only the fields the tests need, and its nested structs hold
// skins and records in the same shape as the older JSON.
struct OldSavePlayerData {
    bool sound = true, music = true;
    int32_t gameRuns = 0, indexOfNextGameAd = 0;
    std::vector<std::string> gamesAdsVisited;
    OldSaveLanguage language = OldSaveLanguage::Polish;
    int32_t money = 0;
    std::string playerName;
    OldSaveJumperData jumperData;
    OldSaveUserItems purchaseItemsData;
    OldSaveRecordsManager recordsManager;
    bool RODOAccepted = false;
};
// These registrations tie each struct to the type name used inside the binary file and list its
// stored fields. The test structs have names of their own, so the quoted names are what the reader
// has to recognise.
ENGINE_BINARY_ENUM(OldSaveLanguage, "UnityEngine.SystemLanguage")
ENGINE_BINARY_RECORD(OldSaveJumperData, "JumperData", characterLevel, currentExp, head)
ENGINE_BINARY_RECORD(OldSaveSkinPurchaseData, "SkinPurchaseData", skinId, torso, helmet, foot)
ENGINE_BINARY_RECORD(OldSaveUserItems, "UserItems", purchaseSkinsData)
ENGINE_BINARY_RECORD(OldSaveRecord, "Record", hillId, localRecord, bestRankingPosition, unlockedNextLevel)
ENGINE_BINARY_RECORD(OldSaveRecordsManager, "RecordsManager", records)
ENGINE_BINARY_RECORD(OldSavePlayerData, "PlayerData", sound, music, gameRuns, indexOfNextGameAd, gamesAdsVisited,
                     language, money, playerName, jumperData, purchaseItemsData, recordsManager, RODOAccepted)

TEST_F(UserPreferencesTest, AnOldSaveFileIsConvertedOnceAndDeleted) {
    OldSavePlayerData old;
    old.sound = false;
    old.gameRuns = 12;
    old.gamesAdsVisited = {"a"};
    old.money = 4321;
    old.playerName = "STARY";
    old.jumperData = {100, 777, 2};
    old.purchaseItemsData.purchaseSkinsData = {{2, true, true, false}, {5, false, false, true}};
    old.recordsManager.records = {{"8", 140.5f, 3, true}, {"9", 0, 2147483647, false}};
    old.RODOAccepted = true;
    // Stops the test if the old file could not be written, as the holder would then simply make a
    // new player.
    ASSERT_TRUE(engine::BinnaryFile::Save(UserPreferences::kOldFileName, old));
    // A second leftover of the older versions, which must be deleted along with the main old file.
    engine::DataFolder::WriteText("/RecordsData.dat", R"({"userRecordsData":[{"hill_id":"8"}]})");

    const PlayerDataNew& p = StartHolder()->playerData;
    EXPECT_FALSE(p.sound);
    EXPECT_EQ(p.gameRuns, 12);
    EXPECT_EQ(p.money, 4321);
    EXPECT_EQ(p.playerName, "STARY");
    EXPECT_TRUE(p.RODOAccepted);
    EXPECT_EQ(p.jumperData.characterLevel, 100);
    EXPECT_EQ(p.jumperData.currentExp, 0);
    EXPECT_EQ(p.jumperData.head, 2);
    EXPECT_EQ(p.purchaseItemsData.feetSkins, std::vector<int>{5});
    EXPECT_EQ(p.purchaseItemsData.helmetsSkins, std::vector<int>{2});
    EXPECT_EQ(p.purchaseItemsData.torsosSkins, std::vector<int>{2});
    EXPECT_EQ(p.unlockedLevels.GetBestRankingPosition("8"), 3);
    EXPECT_TRUE(p.unlockedLevels.FindLevel("8")->unlockedNextLevel);
    EXPECT_EQ(p.teamData.teamMembers.size(), 4u);

    EXPECT_FALSE(engine::DataFolder::Exists(UserPreferences::kOldFileName));
    EXPECT_FALSE(engine::DataFolder::Exists("/RecordsData.dat"));
    // Unlike a first start, conversion saves at once, because the old file is deleted and the new
    // one is then the only copy.
    EXPECT_EQ(ReadSave().money, 4321);
    EXPECT_TRUE(Posts().empty());  // nothing is posted before the log-in
}

TEST_F(UserPreferencesTest, AnOldSaveOfAnotherKindIsMovedAside) {
    // A well-formed binary file whose root is the item list instead of the player record: it reads
    // as a file but cannot be converted.
    OldSaveUserItems notARecord;
    ASSERT_TRUE(engine::BinnaryFile::Save(UserPreferences::kOldFileName, notARecord));
    const PlayerDataNew& p = StartHolder()->playerData;
    EXPECT_EQ(p.money, 1000);
    EXPECT_FALSE(engine::DataFolder::Exists(UserPreferences::kOldFileName));
    EXPECT_TRUE(engine::DataFolder::Exists(std::string(UserPreferences::kOldFileName) + ".bad"));
    // Falling back to a new player writes nothing, just as on a first start.
    EXPECT_FALSE(engine::DataFolder::Exists(UserPreferences::kFileName));
}

TEST_F(UserPreferencesTest, SavedTeamWithoutACatalogueFlagLoadsTheLanguagesDefaultFlag) {
    device.language = engine::SystemLanguage::Polish;
    // Absent, not in the catalogue, and known: 55 has to be replaced like a missing flag, while
    // 101 is kept.
    for (std::optional<int> stored : {std::optional<int>{}, std::optional<int>{55}, std::optional<int>{101}}) {
        PlayerDataNew saved;
        saved.teamData.teamName = "EAGLES";
        // Four members keep the team from being replaced as a whole, so a changed flag can only
        // come from the flag check.
        for (int i = 0; i < 4; ++i) saved.teamData.teamMembers.push_back({"M" + std::to_string(i), {}});
        saved.teamData.teamFlag.reset();
        if (stored) saved.teamData.teamFlag = CompetitionTeamFlagData{static_cast<TeamFlag>(*stored), "", ""};
        WriteSave(saved);
        UserPreferences* holder = StartHolder();
        ASSERT_TRUE(holder->playerData.teamData.teamFlag);
        // A known flag stays; an absent or unknown one becomes the language's default, stored whole.
        TeamFlag expected = stored == 101 ? TeamFlag::Banana : TeamFlag::Poland;
        EXPECT_EQ(holder->playerData.teamData.teamFlag->type, expected);
        // The known flag was stored with blank sprite names, so only the replaced ones are checked
        // for a filled-in sprite.
        if (stored != 101) {
            EXPECT_EQ(holder->playerData.teamData.teamFlag->curvedSprite, "TeamFlags/curved_Poland");
        }
        // Clears the way for the next round, whose holder would otherwise destroy itself as a
        // later one.
        engine::Destroy(holder->gameObject());
        engine.RunFrame(0);
    }
}
