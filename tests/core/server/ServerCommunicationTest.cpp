/*
 * Runs log-in, registration and rename exchanges against a scripted server and checks three
 * things: the outcome strings reported, the player and hill records left behind, and the requests
 * sent. A log-in goes through one helper that scripts the reply, starts the request and runs
 * frames until an outcome has arrived and the network is idle. The player record, the records
 * manager and the outcome recorder keep their state between log-ins of one test, so a test that
 * logs in again first clears the outcomes.
 */
#include "core/notifications/PushNotifications.h"
#include "core/progress/PlayerExp.h"
#include "core/save/RecordsManagerNew.h"
#include "core/server/NetworkHillsRecordsController.h"
#include "core/server/NetworkRequests.h"
#include "core/server/ServerCommunication.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileSystem.h"
#include "tests/core/LaunchFixture.h"

namespace {
// Fixed dates in the save format. The local record is saved "yesterday", so the other two fall on
// either side of it.
struct Dates {
    const char* today = "2024-05-10 12:00:00";
    const char* yesterday = "2024-05-09 12:00:00";
    const char* lastWeek = "2024-05-03 12:00:00";
};
}  // namespace

class ServerCommunicationTest : public LaunchTest {
protected:
    // Builds the component on first use and hands back the same one afterwards, so several log-ins
    // in one test go through one object. The zero-length frame lets the new component go through a
    // frame before anything is asked of it.
    ServerCommunication* Communication() {
        if (!communication) {
            auto* o = engine::GameObject::Create("Login");
            communication = o->AddComponent<ServerCommunication>();
            communication->SetServerResponse(&recorder);
            engine.RunFrame(0);
        }
        return communication;
    }
    // Logs in against the scripted reply and waits for the outcome.
    std::vector<std::string> LogIn(Reply reply) {
        // The reply has to be in place before LoginUser sends the request.
        server.Script("UserRequests.php?t=2", reply);
        Holder();
        Communication()->LoginUser();
        // Any outcome ends this wait, including one left by an earlier log-in. Without clearing
        // the recorder first, a second call would stop waiting at once and return both outcomes.
        EXPECT_TRUE(RunUntil([&] { return !recorder.outcomes.empty(); }));
        // Follow-up requests, such as the team or the season acknowledgement, may still be under
        // way when the outcome arrives. Tests count them, so the network has to come to rest
        // first.
        EXPECT_TRUE(RunUntilIdle());
        return recorder.outcomes;
    }
    // Null until Communication() is first called. The game object holds the component; this is
    // only a pointer to it.
    ServerCommunication* communication = nullptr;
    // Passed by address to the component, so it has to live as long as log-ins are made.
    OutcomeRecorder recorder;
};

// A later date decides alone; otherwise a higher level wins, and experience counts only at equal
// level. That is why level 11 with 900 experience and an impossible month 13 loses to level 12
// with 300. A full tie keeps the local record.
TEST(ServerCommunication, TheServerCopyWinsByDateThenLevelThenExperience) {
    Dates d;
    struct Case {
        int serverLevel, serverExp;
        const char* serverDate;
        bool wins;
    } cases[] = {
        {11, 0, d.today, true},           // a later save, whatever the level
        {12, 400, d.lastWeek, true},      // same level, more experience
        {12, 300, d.lastWeek, false},     // nothing better
        {13, 0, d.lastWeek, true},        // higher level
        {12, 301, "not a date", true},    // an unreadable date is 1900: wins by experience only
        {12, 300, "not a date", false},
        {11, 900, "2024-13-01 00:00:00", false},
    };
    // The local side is the same for every case: level 12, 300 experience, saved yesterday.
    PlayerDataNew local;
    local.jumperData.characterLevel = 12;
    local.jumperData.currentExp = 300;
    local.saveDate = d.yesterday;
    for (const Case& c : cases) {
        PlayerDataNew server;
        server.jumperData.characterLevel = c.serverLevel;
        server.jumperData.currentExp = c.serverExp;
        server.saveDate = c.serverDate;
        EXPECT_EQ(ServerCommunication::ServerCopyWins(server, local), c.wins) << c.serverLevel << " " << c.serverExp << " " << c.serverDate;
    }
}

// The server's level 9 beats the local level 3, so the copy wins even where its old date does not
// decide. Its team has no name and no members, and is replaced by a default one of four members at
// level 1.
TEST_F(ServerCommunicationTest, AWinningServerCopyReplacesTheRecordWithADefaultTeamAndIsPostedBack) {
    Holder()->playerData.jumperData.characterLevel = 3;
    Holder()->playerData.playerName = "LOCAL";
    std::string copy = R"({"playerName":"FROM SERVER","jumperData":{"characterLevel":9},"saveDate":"2020-01-01 00:00:00",
                           "teamData":{"teamName":"","teamMembers":[]}})";
    EXPECT_EQ(LogIn({200, LoginReply(copy)}), (std::vector<std::string>{"login 3"}));
    PlayerDataNew& now = Holder()->playerData;
    EXPECT_EQ(now.playerName, "FROM SERVER");
    EXPECT_EQ(now.jumperData.characterLevel, 9);
    EXPECT_EQ(now.teamData.teamMembers.size(), 4u);
    EXPECT_EQ(now.teamData.teamLevel, 1);
    // Posted back at once although not logged in.
    EXPECT_EQ(server.RequestsTo("UserRequests.php?t=4").size(), 1u);
}

// The 1999 copy carries nothing better than the local record and loses, so the empty team name
// tested is the local one.
TEST_F(ServerCommunicationTest, AnUnnamedTeamIsNotSentAfterTheLogIn) {
    Holder()->playerData.teamData.teamName = "";
    LogIn({200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=21").empty());
}

TEST_F(ServerCommunicationTest, ANamedTeamIsSentAfterTheLogIn) {
    // The local record survives the log-in here too, so this name is the one expected in the
    // request body.
    Holder()->playerData.teamData.teamName = "EAGLES";
    LogIn({200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    auto sent = server.RequestsTo("UserRequests.php?t=21");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find(R"("team_name":"EAGLES")"), std::string::npos);
}

// Local records keep the maximum: hill 7 goes from 128 to 130.5, while hill 8 stays at 131 against
// 130.5. World records are overwritten without comparing, so hill 8 drops from 150 to 140.
TEST_F(ServerCommunicationTest, RecordsKeepTheLongerDistanceAndWorldRecordsAreTakenAsTheyAre) {
    RecordsManagerNew* records = RecordsManagerNew::instance();
    records->findRecord("7").localRecord = 128;
    records->findRecord("8").localRecord = 131;
    records->findRecord("8").worldRecord = 150;
    std::string local = R"({"records":[{"hill_id":"7","distance":130.5},{"hill_id":"8","distance":130.5}]})";
    std::string world = R"([{"hill_id":"8","distance":140,"name":"ANNA","profile":{"head":2,"torso":3,"foot":4}}])";
    EXPECT_EQ(LogIn({200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})", local, world)}),
              (std::vector<std::string>{"login 3"}));
    EXPECT_FLOAT_EQ(records->findRecord("7").localRecord, 130.5f);
    EXPECT_FLOAT_EQ(records->findRecord("8").localRecord, 131);
    EXPECT_FLOAT_EQ(records->findRecord("8").worldRecord, 140);  // lower, still the server's
    EXPECT_EQ(records->findRecord("8").worldRecordName, "ANNA");
}

// A new season sets ranked points from 250 to 0 and the local record from 99 to 0. The world
// record of 120 stays, since the reply's world list is empty and names no hill to overwrite.
TEST_F(ServerCommunicationTest, ANewSeasonClearsRankedPointsAndLocalRecordsAndIsAcknowledgedBeforeSuccess) {
    Holder()->playerData.rankedPoints = 250;
    Holder()->playerData.userId = "42";
    RecordsManagerNew* records = RecordsManagerNew::instance();
    records->findRecord("3").localRecord = 99;
    records->findRecord("3").worldRecord = 120;
    size_t acknowledgementsQueuedAtSuccess = 0;
    // Runs at the moment the outcome is reported, which is the only time the order can be seen:
    // after the log-in the queue has already drained. The number covers any queued request, so the
    // check on t=16 below is what identifies the acknowledgement.
    recorder.onOutcome = [&] {
        acknowledgementsQueuedAtSuccess = HttpNetworkManager::instance()->GetRequestsNumber();
    };
    EXPECT_EQ(LogIn({200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})", R"({"records":[]})", "[]", true)}),
              (std::vector<std::string>{"login 3"}));
    EXPECT_EQ(Holder()->playerData.rankedPoints, 0);
    EXPECT_FALSE(Holder()->playerData.newSeasonInfoShown);
    EXPECT_FLOAT_EQ(records->findRecord("3").localRecord, 0);
    EXPECT_FLOAT_EQ(records->findRecord("3").worldRecord, 120);
    EXPECT_GE(acknowledgementsQueuedAtSuccess, 1u);
    auto acks = server.RequestsTo("UserRequests.php?t=16");
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(engine::Json::Read<NetworkJson>(acks[0].body).user_id, "42");
}

// A result of -2 gives outcome 0, distinct from the server problem (2) and from success (3), and
// neither the player record nor the hill records are touched.
TEST_F(ServerCommunicationTest, AnUnknownPlayerChangesNothing) {
    Holder()->playerData.playerName = "KEPT";
    RecordsManagerNew::instance()->findRecord("5").localRecord = 10;
    EXPECT_EQ(LogIn({200, R"({"result":-2})"}), (std::vector<std::string>{"login 0"}));
    EXPECT_EQ(Holder()->playerData.playerName, "KEPT");
    EXPECT_FLOAT_EQ(RecordsManagerNew::instance()->findRecord("5").localRecord, 10);
}

// An unreadable save copy is not fatal: the log-in still succeeds with outcome 3 and the records
// are merged. Unreadable records, in contrast, fail the whole log-in with outcome 2.
TEST_F(ServerCommunicationTest, ASaveCopyThatDoesNotReadLeavesTheLocalRecordButRecordsStillMerge) {
    Holder()->playerData.playerName = "LOCAL";
    // Put together by hand so that the preferences text goes in as it stands, while the records
    // text still passes through ServerText and can be read.
    std::string reply = R"({"preferences":"bm90IGEgY2lwaGVy","records":")" +
                        ServerText(R"({"records":[{"hill_id":"2","distance":88.5}]})") + R"(","world_records":[],"new_season":false})";
    EXPECT_EQ(LogIn({200, reply}), (std::vector<std::string>{"login 3"}));
    EXPECT_EQ(Holder()->playerData.playerName, "LOCAL");
    EXPECT_FLOAT_EQ(RecordsManagerNew::instance()->findRecord("2").localRecord, 88.5f);
}

// Two stages are told apart. A copy with a field of the wrong kind is dropped whole; one that
// reads is taken, with out-of-range numbers pulled to the nearest allowed value. Money of
// 2147483647 fits an int and is cut to the ceiling, while 2147483648 is one too large, does not
// read, and leaves the local 4242.
TEST_F(ServerCommunicationTest, AServerCopyWinsOnlyWholeAndWithItsValuesHeldToWhatTheGameReaches) {
    const PlayerExp table;
    // Upper limits come from the game's own code and level table, so the expected values follow
    // when the table changes.
    const int most = ServerCommunication::kMostReachable, top = table.TopLevel();
    // Experience is held to one less than the next row's amount: level 12 with 2147483647 becomes
    // RowAfter(12).exp - 1. Level 0 rises to 1, and negative money, experience or ranked points
    // become 0.
    struct Case {
        const char* copy;  // saved later than the local record, so a copy that reads wins
        bool wins;
        int money, level, exp, rankedPoints;
        // Whether a correction is logged. It is false both for values already in range and for
        // copies that do not read.
        bool held;
    } cases[] = {
        {R"("money":2147483647)", true, most, 1, 0, 0, true},
        {R"("money":-2147483648)", true, 0, 1, 0, 0, true},
        {R"("money":4000,"rankedPoints":-3)", true, 4000, 1, 0, 0, true},
        {R"("jumperData":{"characterLevel":2147483647,"currentExp":2147483647})", true, 0, top,
         table.RowAfter(top).exp - 1, 0, true},
        {R"("jumperData":{"characterLevel":12,"currentExp":2147483647})", true, 0, 12,
         table.RowAfter(12).exp - 1, 0, true},
        {R"("jumperData":{"characterLevel":0,"currentExp":-5})", true, 0, 1, 0, 0, true},
        {R"("money":900,"jumperData":{"characterLevel":7,"currentExp":10},"rankedPoints":40)", true, 900, 7,
         10, 40, false},
        // A field of the wrong kind: the copy does not read, and the local record stays.
        {R"("money":"lots")", false, 4242, 3, 0, 7, false},
        {R"("money":12.5)", false, 4242, 3, 0, 7, false},
        {R"("money":2147483648)", false, 4242, 3, 0, 7, false},
        {R"("jumperData":{"characterLevel":"9"})", false, 4242, 3, 0, 7, false},
        {R"("teamData":{"teamMembers":[{"teamMemberName":5}]})", false, 4242, 3, 0, 7, false},
    };
    for (const Case& c : cases) {
        // A winning copy has replaced the whole record in the previous pass, so each field is set
        // again. The save date matters most: left at 2030, it would tie with the next copy.
        PlayerDataNew& local = Holder()->playerData;
        local.playerName = "LOCAL";
        local.money = 4242;
        local.jumperData.characterLevel = 3;
        local.jumperData.currentExp = 0;
        local.rankedPoints = 7;
        local.saveDate = "2024-01-01 00:00:00";
        recorder.outcomes.clear();
        engine::LogCapture log;
        std::string copy =
            std::string(R"({"playerName":"FROM SERVER","saveDate":"2030-01-01 00:00:00",)") + c.copy + "}";
        // Outcome 3 is expected even where the copy is refused, because a refused copy does not
        // fail the log-in.
        EXPECT_EQ(LogIn({200, LoginReply(copy)}), (std::vector<std::string>{"login 3"})) << c.copy;
        const PlayerDataNew& now = Holder()->playerData;
        EXPECT_EQ(now.playerName, c.wins ? "FROM SERVER" : "LOCAL") << c.copy;
        EXPECT_EQ(now.money, c.money) << c.copy;
        EXPECT_EQ(now.jumperData.characterLevel, c.level) << c.copy;
        EXPECT_EQ(now.jumperData.currentExp, c.exp) << c.copy;
        EXPECT_EQ(now.rankedPoints, c.rankedPoints) << c.copy;
        EXPECT_EQ(log.Contains("held to"), c.held) << c.copy;
    }
}

// An HTTP 500 and a 200 with unreadable records both report outcome 2; the logged parsing error is
// what marks the second.
TEST_F(ServerCommunicationTest, LogInFailuresAreToldApart) {
    EXPECT_EQ(LogIn({500, "oops"}), (std::vector<std::string>{"login 2"}));
    recorder.outcomes.clear();
    // Records that do not decrypt stop the processing: a server problem.
    std::string broken = R"({"preferences":"","records":"garbage","world_records":[],"new_season":false})";
    engine::LogCapture log;
    EXPECT_EQ(LogIn({200, broken}), (std::vector<std::string>{"login 2"}));
    EXPECT_TRUE(log.Contains("Error occured while parsing logind data response"));
}

// Each reply arrives with status 200, yet has to fail the log-in and leave both memory and the
// records file as they were. Checking everything before applying anything is the rule kept here.
TEST_F(ServerCommunicationTest, AReplyThatIsNotTheServersFailsTheLogInAndChangesNothing) {
    // This copy would win by date and by level (40 against 3), so applying it before the records
    // are checked would show in the name and level.
    const std::string winningCopy = R"({"playerName":"FROM SERVER","jumperData":{"characterLevel":40},"saveDate":"2030-01-01 00:00:00"})";
    const std::string world = R"([{"hill_id":"5","distance":1,"name":"X","profile":{"head":1,"torso":1,"foot":1}}])";
    // Only the records text varies. The rest is valid and would change something: the copy the
    // name, the world list the holder of hill 5, and the new season the 70 ranked points.
    auto reply = [&](const std::string& recordsText) {
        return R"({"preferences":")" + ServerText(winningCopy) + R"(","records":")" + recordsText +
               R"(","world_records":)" + world + R"(,"new_season":true})";
    };
    struct Case {
        const char* what;
        Reply reply;
        bool parsed = true;  // an empty body is refused before it is read
    } cases[] = {
        {"a portal's page", {200, "<html><body>Log in to the station Wi-Fi</body></html>", "text/html"}},
        {"an empty body", {200, ""}, false},
        {"a list", {200, "[1,2,3]"}},
        {"a text", {200, R"("welcome")"}},
        {"fields of the wrong kind", {200, R"({"preferences":7,"records":[1],"world_records":{},"new_season":"yes"})"}},
        {"no records text", {200, reply("")}},
        {"records that are no cipher", {200, reply("garbage")}},
        {"records that are no JSON", {200, reply(ServerText("records: none"))}},
        {"records of the wrong shape", {200, reply(ServerText("[]"))}},
    };
    UserPreferences* holder = Holder();
    holder->playerData.playerName = "LOCAL";
    holder->playerData.jumperData.characterLevel = 3;
    holder->playerData.rankedPoints = 70;
    RecordsManagerNew* records = RecordsManagerNew::instance();
    records->findRecord("5").localRecord = 10;
    records->setNewWorldRecord("5", "HOLDER", 100, NetworkAvatar(2, 2, 2), true);
    // The file's text before any reply, compared after each one. A missing file counts as empty
    // text on both sides.
    const std::string recordsFile = engine::DataFolder::ReadText(RecordsManagerNew::kFileName).value_or("");
    for (const Case& c : cases) {
        recorder.outcomes.clear();
        engine::LogCapture log;
        EXPECT_EQ(LogIn(c.reply), (std::vector<std::string>{"login 2"})) << c.what;
        EXPECT_EQ(log.Contains("Error occured while parsing logind data response"), c.parsed) << c.what;
        EXPECT_EQ(holder->playerData.playerName, "LOCAL") << c.what;
        EXPECT_EQ(holder->playerData.jumperData.characterLevel, 3) << c.what;
        EXPECT_EQ(holder->playerData.rankedPoints, 70) << c.what;
        EXPECT_FLOAT_EQ(records->findRecord("5").localRecord, 10) << c.what;
        EXPECT_EQ(records->findRecord("5").worldRecordName, "HOLDER") << c.what;
        EXPECT_EQ(engine::DataFolder::ReadText(RecordsManagerNew::kFileName).value_or(""), recordsFile) << c.what;
    }
    // Nothing was posted back, acknowledged or registered on any of them.
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=4").empty());
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=16").empty());
}

// Merging 300 local and 300 world records must save once at the end, not once per record.
TEST_F(ServerCommunicationTest, ManyRecordsFromTheServerAreWrittenToTheFileOnce) {
    std::string local = R"({"records":[)", world = "[";
    for (int hill = 1; hill <= 300; ++hill) {
        // The first entry gets no leading comma, which keeps the lists valid JSON.
        std::string id = std::to_string(hill), comma = hill > 1 ? "," : "";
        local += comma + R"({"hill_id":")" + id + R"(","distance":)" + std::to_string(hill) + "}";
        world += comma + R"({"hill_id":")" + id + R"(","distance":200,"name":"W)" + id +
                 R"(","profile":{"head":1,"torso":2,"foot":3}})";
    }
    local += "]}";
    world += "]";
    int writes = 0;
    // Saving ends in a rename onto the target file, so counting renames to the records file counts
    // its writes. The comparison adds 0 or 1, and other files written during the log-in are
    // ignored.
    engine::FileSystem::SetBeforeRenameHook([&](const std::string& path) {
        writes += path.ends_with(RecordsManagerNew::kFileName);
        return true;
    });
    EXPECT_EQ(LogIn({200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})", local, world)}),
              (std::vector<std::string>{"login 3"}));
    // The hook is global and captures a local variable by reference, so it has to be removed
    // before the test ends.
    engine::FileSystem::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(writes, 1);
    auto text = engine::DataFolder::ReadText(RecordsManagerNew::kFileName);
    // The file holds encrypted text, so it is decrypted with the records key before it is read as
    // JSON.
    auto stored = engine::Json::Read<RecordsDataNew>(DES::DecryptFromBase64(text.value_or(""), SaveKeys::RecordsManager()));
    // Stops the test here if entries are missing, since index 299 is read next.
    ASSERT_EQ(stored.records.size(), 300u);
    EXPECT_EQ(stored.records[299].hillId, "300");
    EXPECT_FLOAT_EQ(stored.records[299].localRecord, 300);
    EXPECT_EQ(stored.records[299].worldRecordName, "W300");
}

// When both flags are set, is_bad outranks is_taken and gives "username 2". A refused registration
// arrives as a username outcome, while a failed request gives "register 0" or "username 1"
// according to what was asked.
TEST_F(ServerCommunicationTest, RegistrationAndRenameRepliesGiveExactlyOneOutcome) {
    struct Case {
        bool rename;
        Reply reply;
        const char* outcome;
    } cases[] = {
        {false, {200, R"({"result":1})"}, "register 2"},
        {false, {200, R"({"is_taken":true})"}, "username 3"},  // a refusal comes as a rename outcome
        {false, {200, R"({"is_bad":true,"is_taken":true})"}, "username 2"},
        {false, {200, R"({"result":0})"}, "register 0"},  // no flag, no error, no acceptance
        {false, {500, ""}, "register 0"},
        {true, {200, R"({"result":1})"}, "username 4"},
        {true, {200, R"({"is_bad":true})"}, "username 2"},
        {true, {200, R"({"result":3})"}, "username 1"},
        {true, {503, ""}, "username 1"},
    };
    Holder();
    for (const Case& c : cases) {
        recorder.outcomes.clear();
        server.Script(c.rename ? "UserRequests.php?t=5" : "UserRequests.php?t=1", c.reply);
        if (c.rename)
            Communication()->SetNewUserName("NAME");
        else
            Communication()->RegisterUser("NAME");
        // Waiting for idle, not for the first outcome, lets a second one arrive too; comparing the
        // whole list then proves there was exactly one.
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(recorder.outcomes, (std::vector<std::string>{c.outcome})) << c.reply.body;
    }
}

// The first log-in has the push component but no token and sends nothing. The second, after a
// token is handed out, sends one registration carrying it.
TEST_F(ServerCommunicationTest, TheTokenIsRegisteredAfterALogInOnlyWhenThereIsOne) {
    auto* pushObject = engine::GameObject::Create("PushNotifications");
    pushObject->AddComponent<PushNotifications>();
    LogIn({200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=13").empty());

    // Capturing starts before the token is handed out, so a log line written on receipt would be
    // caught as well as one written on registration.
    engine::LogCapture log;
    push.HandOutToken("secret-token-1");
    recorder.outcomes.clear();
    LogIn({200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    auto registrations = server.RequestsTo("UserRequests.php?t=13");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(engine::Json::Read<NetworkPushRegisterDevice>(registrations[0].body).device_id, "secret-token-1");
    EXPECT_FALSE(log.Contains("secret-token-1"));
}
