/*
 * Checks the store of hill records and the uploads that follow from it. A new local record goes
 * into the list, then into an encrypted file and, if the player is logged in and the hill id is a
 * number, to the server through NetworkHillsRecordsController. That controller keeps its own file
 * and counts the requests still waiting for a reply. World records take another way: they are set
 * from outside and replace what was there. The fixture answers uploads with a scripted server.
 */
#include "core/save/RecordsManagerNew.h"

#include "tests/core/ServerFixture.h"
#include "core/state/Globals.h"
#include "core/server/NetworkHillsRecordsController.h"
#include "core/server/NetworkSaveHillRecord.h"
#include "core/save/SaveKeys.h"
#include "core/save/UserPreferences.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Des.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "game/GameServices.h"

namespace {
using Reply = fakes::FakeGameServer::Reply;
constexpr const char* kUploadPath = "UserRequests.php?t=8";

// Reads the file itself and not the manager's memory, so a test can tell whether a change was
// really written.
RecordsDataNew ReadRecordsFile() {
    auto text = engine::DataFolder::ReadText(RecordsManagerNew::kFileName);
    EXPECT_TRUE(text);
    return engine::Json::Read<RecordsDataNew>(engine::Des::DecryptFromBase64(text.value_or(""), "wp7c61ua"));
}
}  // namespace

class RecordsManagerNewTest : public ServerTest {
protected:
    RecordsManagerNewTest() {
        game::Register();
        server.Script(kUploadPath, Reply{200, R"({"result":1})"});
        auto* holder = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        engine.RunFrame(0);
        holder->playerData.userId = "4711";
    }
    void LogIn() { Globals::instance()->SetServerLoggedIn(true); }
    // Waits for open requests to finish, then returns every upload received since the test began,
    // not just the new ones. An unchanged count therefore means that nothing more was sent.
    std::vector<fakes::FakeGameServer::Received> Uploads() {
        EXPECT_TRUE(RunUntilIdle());
        return server.RequestsTo(kUploadPath);
    }
};

TEST_F(RecordsManagerNewTest, ANewLocalRecordIsStoredWrittenAndUploadedWhenLoggedIn) {
    RecordsManagerNew* records = RecordsManagerNew::instance();
    EXPECT_TRUE(records->setNewLocalRecord("12", 118));  // before the log-in: kept, not sent
    EXPECT_TRUE(Uploads().empty());

    // Logging in does not send the earlier 118 afterwards; the only upload is the one for 120.5.
    LogIn();
    EXPECT_TRUE(records->setNewLocalRecord("12", 120.5f));
    EXPECT_EQ(records->getRecord("12").localRecord, 120.5f);
    auto uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    auto sent = engine::Json::Read<NetworkSaveHillRecord>(uploads[0].body);
    EXPECT_EQ(sent.user_id, "4711");
    EXPECT_EQ(sent.hill_id, 12);
    EXPECT_EQ(sent.distance, 120.5f);
    EXPECT_EQ(sent.version, "1.0.0");
    EXPECT_EQ(sent.s.size(), 32u);
    ASSERT_EQ(ReadRecordsFile().records.size(), 1u);
    EXPECT_EQ(ReadRecordsFile().records[0].localRecord, 120.5f);

    EXPECT_FALSE(records->setNewLocalRecord("12", 120.5f));  // equal is no record
    EXPECT_FALSE(records->setNewLocalRecord("12", 99));
    EXPECT_EQ(Uploads().size(), 1u);
    // The counter is back at 0 because Uploads has waited for the reply.
    EXPECT_EQ(NetworkHillsRecordsController::instance()->userRequests, 0);
    EXPECT_TRUE(engine::DataFolder::Exists("/RecordsData.dat"));  // written when the reply came
}

TEST_F(RecordsManagerNewTest, ReadsCreateRecordsAndWorldRecordsFollowTheServer) {
    RecordsManagerNew* records = RecordsManagerNew::instance();
    // Asking for an unknown hill adds an empty record and writes the file, so even a read changes
    // the stored list.
    RecordNew& fresh = records->getRecord("7");
    EXPECT_EQ(fresh.hillId, "7");
    EXPECT_EQ(fresh.localRecord, 0);
    EXPECT_EQ(fresh.worldRecord, 0);
    EXPECT_EQ(fresh.worldRecordName, "");
    EXPECT_EQ(fresh.worldAvatar, NetworkAvatar(1, 1, 1));
    EXPECT_EQ(ReadRecordsFile().records.size(), 1u);  // written at once

    records->setNewLocalRecord("8", 95.5f);
    EXPECT_EQ(records->getBestScore("8"), 95.5f);
    // The last argument decides about writing: with false the file still has 0 while memory has
    // 140. The best score is the larger of the two records, here 140 over 95.5.
    records->setNewWorldRecord("8", "EVA", 140, NetworkAvatar(2, 3, 4), false);
    EXPECT_EQ(records->getBestScore("8"), 140);
    EXPECT_EQ(ReadRecordsFile().records.at(1).worldRecord, 0);  // in memory only
    records->setNewWorldRecord("8", "ADAM", 90, NetworkAvatar(5, 5, 5), true);  // a smaller one replaces it too
    RecordNew stored = ReadRecordsFile().records.at(1);
    EXPECT_EQ(stored.worldRecordName, "ADAM");
    EXPECT_EQ(stored.worldAvatar, NetworkAvatar(5, 5, 5));
    // The world record is now 90, so the local 95.5 is the best score again.
    EXPECT_EQ(records->getBestScore("8"), 95.5f);
    EXPECT_EQ(records->GetRecordsList().size(), 2u);
}

TEST_F(RecordsManagerNewTest, AHillIdThatIsNoNumberIsKeptButNotUploaded) {
    LogIn();
    engine::LogCapture log;
    EXPECT_TRUE(RecordsManagerNew::instance()->setNewLocalRecord("K120", 100));
    EXPECT_TRUE(log.Contains("K120"));
    EXPECT_TRUE(Uploads().empty());
    EXPECT_EQ(ReadRecordsFile().records.at(0).localRecord, 100);
}

// The upload carries the id as the number 7, but the record is stored under "07". Finding the
// distance by turning 7 back into text would look up "7", create an empty record there and send 0.
TEST_F(RecordsManagerNewTest, ARecordUnderAnIdTextThatIsNotCanonicalUploadsTheDistanceStored) {
    LogIn();
    RecordsManagerNew* records = RecordsManagerNew::instance();
    EXPECT_TRUE(records->setNewLocalRecord("07", 131.5f));
    auto uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    auto sent = engine::Json::Read<NetworkSaveHillRecord>(uploads[0].body);
    EXPECT_EQ(sent.hill_id, 7);
    EXPECT_EQ(sent.distance, 131.5f);
    // No second record appeared under "7".
    ASSERT_EQ(records->GetRecordsList().size(), 1u);
    EXPECT_EQ(records->GetRecordsList()[0].hillId, "07");
}

TEST_F(RecordsManagerNewTest, ARefusedUploadStillCountsAsAnswered) {
    server.Script(kUploadPath, Reply{200, R"({"result":-1})"});
    // The file has to exist before the first call of instance(), which loads it.
    engine::DataFolder::WriteText("/RecordsData.dat", R"({"userRecordsData":[{"hill_id":3}]})");
    LogIn();
    NetworkHillsRecordsController* uploader = NetworkHillsRecordsController::instance();
    ASSERT_EQ(uploader->userRecordsData.size(), 1u);
    // With the file gone, finding it again below proves that the reply wrote it, even though the
    // server refused the upload.
    engine::DataFolder::Delete("/RecordsData.dat");
    uploader->SaveRecordForHill(5);  // a hill without record: created, 0 sent
    // The request is counted as soon as it starts, before the server has answered.
    EXPECT_EQ(uploader->userRequests, 1);
    EXPECT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(uploader->userRequests, 0);
    // Hill 5 is not added to this list; the text is the one loaded at the start.
    EXPECT_EQ(engine::DataFolder::ReadText("/RecordsData.dat").value_or(""), R"({"userRecordsData":[{"hill_id":3}]})");
    uploader->DeleteFileAndClearCache();
    EXPECT_TRUE(uploader->userRecordsData.empty());
    EXPECT_FALSE(engine::DataFolder::Exists("/RecordsData.dat"));
}

// Each file is renamed with ".bad" at the end and its list starts empty. The last two checks show
// that a new record can then be written under the normal name.
TEST_F(RecordsManagerNewTest, UnreadableFilesAreMovedAsideAndTheGameGoesOn) {
    engine::DataFolder::WriteText(RecordsManagerNew::kFileName, "not a cipher text");
    engine::DataFolder::WriteText("/RecordsData.dat", "{broken");
    engine::LogCapture log;
    RecordsManagerNew* records = RecordsManagerNew::instance();
    EXPECT_TRUE(records->GetRecordsList().empty());
    EXPECT_TRUE(engine::DataFolder::Exists(std::string(RecordsManagerNew::kFileName) + ".bad"));
    EXPECT_TRUE(NetworkHillsRecordsController::instance()->userRecordsData.empty());
    EXPECT_TRUE(engine::DataFolder::Exists("/RecordsData.dat.bad"));
    EXPECT_TRUE(records->setNewLocalRecord("1", 50));
    EXPECT_EQ(ReadRecordsFile().records.size(), 1u);
}
