/*
 * Tests friends' record notices, from the server list or a push to the stored message, and the
 * table of friends' best jumps, against a scripted fake server. After a log-in the
 * ActionMessagingManager downloads the list once, and until that has succeeded pushes are dropped.
 * FriendsActionsMessages keeps one notice per hill and has the losing one deleted on the server.
 * The tests queue replies per path, run until idle, then compare stored messages, raised events
 * and the requests the server received.
 */
#include <mutex>

#include "core/notifications/PushNotifications.h"
#include "core/state/Globals.h"
#include "menu/MenuServices.h"
#include "modes/ModesServices.h"
#include "social/ActionMessagingManager.h"
#include "social/FriendsActionsMessages.h"
#include "social/FriendsRecordsController.h"
#include "social/SocialFixture.h"

namespace {
constexpr const char* kListPath = "SocialRequests.php?t=4";
constexpr const char* kRemovePath = "SocialRequests.php?t=6";
constexpr const char* kRecordsPath = "SocialRequests.php?t=2";

// The distance goes into the JSON unquoted, so it arrives as a number, while a push carries all
// its values as text.
std::string Notice(int id, int hill, const std::string& distance, const std::string& friendId = "f1") {
    return R"({"id":)" + std::to_string(id) + R"(,"type":"NEW_FRIEND_RECORD","data":{"friend":")" + friendId +
           R"(","hill":)" + std::to_string(hill) + R"(,"distance":)" + distance + "}}";
}
std::string List(const std::vector<std::string>& notices) {
    std::string out = R"({"notifications":[)";
    for (size_t i = 0; i < notices.size(); ++i) out += (i ? "," : "") + notices[i];
    return out + "]}";
}
std::map<std::string, std::string> Push(const std::string& id, const std::string& hill, const std::string& distance) {
    return {{"type", "NEW_FRIEND_RECORD"}, {"id", id}, {"friend", "f2"}, {"hill", hill}, {"distance", distance}};
}
}  // namespace

class ActionMessagesTest : public SocialTest {
protected:
    ActionMessagesTest() {
        for (const char* path : {kListPath, kRecordsPath})
            server.Script(path, [this, path](const fakes::FakeGameServer::Received&) {
                // The same lock is held in Answer, as the handler and the test share the queues.
                std::lock_guard guard(lock);
                auto& queue = replies[path];
                if (queue.empty()) return fakes::FakeGameServer::Reply{200, "{}"};
                auto reply = queue.front();
                // The last reply stays in the queue and repeats, so a request too many still gets
                // an answer and shows up only in the request count. A path without a queue answers
                // an empty object.
                if (queue.size() > 1) queue.erase(queue.begin());
                return reply;
            });
        globals = Globals::instance();
        messaging = globals->actionMessaging.get();
        friends = globals->friendsMessaging.get();
        records = globals->friendsRecordsController.get();
        friends->OnFriendBeatRecordAction.Add([this](const FriendBeatRecordMessage& m) { raised.push_back(m.ID()); });
    }
    void Answer(const std::string& path, std::vector<fakes::FakeGameServer::Reply> queue) {
        std::lock_guard guard(lock);
        replies[path] = std::move(queue);
    }
    // The first server log-in of the run, and its download taken in.
    void LogInWithList(const std::string& list) {
        Answer(kListPath, {{200, list}});
        globals->SetServerLoggedIn(true);
        ASSERT_TRUE(RunUntilIdle());
    }
    // Waits until pending deletions have gone out, then returns the ids of all deletions since the
    // test began, in the order they were sent.
    std::vector<int> RemovedIds() {
        EXPECT_TRUE(RunUntilIdle());
        std::vector<int> ids;
        for (auto& r : server.RequestsTo(kRemovePath)) {
            auto body = nlohmann::json::parse(r.body);
            EXPECT_EQ(body["user_id"], "4711");
            ids.push_back(body["message"].get<int>());
        }
        return ids;
    }
    void Deliver(const std::map<std::string, std::string>& data) { PushNotifications::onPushNotificationReceived().Invoke(data); }

    std::mutex lock;
    std::map<std::string, std::vector<fakes::FakeGameServer::Reply>> replies;
    Globals* globals = nullptr;
    ActionMessagingManager* messaging = nullptr;
    FriendsActionsMessages* friends = nullptr;
    FriendsRecordsController* records = nullptr;
    std::vector<int> raised;
};

TEST_F(ActionMessagesTest, OneDownloadPerRunAfterTheFirstServerLogIn) {
    Deliver(Push("9", "3", "99"));  // before the download: dropped
    LogInWithList(List({Notice(1, 5, "120.5")}));
    // A second log-in in the same run must not ask for the list again.
    globals->SetServerLoggedIn(false);
    globals->SetServerLoggedIn(true);
    ASSERT_TRUE(RunUntilIdle());
    auto asked = server.RequestsTo(kListPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, R"({"user_id":"4711","ios":false})");
    EXPECT_TRUE(messaging->serverDataReceived);
    EXPECT_EQ(messaging->FindMessage(9), nullptr);
    ASSERT_NE(friends->GetMessageForHill(5), nullptr);
    EXPECT_FLOAT_EQ(friends->GetMessageForHill(5)->Distance(), 120.5f);
    EXPECT_TRUE(raised.empty()) << "the loaded list raises no event";
    EXPECT_EQ(MenuServices::Current().MessagesForHillsCount({5, 6}), 1);

    // After the download: a new push is taken in and raised; one with a held id changes nothing.
    Deliver(Push("2", "6", "101.5"));
    EXPECT_EQ(raised, (std::vector<int>{2}));
    Deliver(Push("2", "7", "130"));
    // The id alone decides: hill 7 and the greater distance are ignored because ids 1 and 2 are
    // already held.
    Deliver(Push("1", "7", "130"));
    EXPECT_EQ(raised, (std::vector<int>{2}));
    EXPECT_EQ(friends->GetMessageForHill(7), nullptr);
    // Unreadable pushes are ignored; numbers read in the fixed culture.
    Deliver({{"id", "12"}, {"hill", "8"}});
    Deliver(Push("x3", "8", "100"));
    // A decimal comma does not read as a number here, whereas 104.25 does.
    Deliver(Push("13", "8", "100,5"));
    Deliver(Push("14", "8", "104.25"));
    EXPECT_EQ(raised, (std::vector<int>{2, 14}));
    EXPECT_FLOAT_EQ(friends->GetMessageForHill(8)->Distance(), 104.25f);
    // Ids 1, 2 and 14 are held. The type is compared with its case, so the lower-case name finds
    // nothing.
    EXPECT_EQ(messaging->GetMessages(ActionMessageType::NEW_FRIEND_RECORD).size(), 3u);
    EXPECT_TRUE(messaging->GetMessages("new_friend_record").empty());
}

TEST_F(ActionMessagesTest, OneNoticePerHillTheFartherWins) {
    struct Case {
        const char* name;
        std::vector<std::string> notices;
        int keptId;
        std::vector<int> deleted;
    } cases[] = {
        {"farther first", {Notice(1, 5, "120.5"), Notice(2, 5, "118")}, 1, {2}},
        {"shorter first", {Notice(1, 5, "118"), Notice(2, 5, "120.5")}, 2, {1}},
        {"equal", {Notice(1, 5, "118"), Notice(2, 5, "118")}, 1, {2}},
        {"twin ids: the first kept", {Notice(1, 5, "118"), Notice(1, 5, "125")}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionMessagingManager manager;
        // Created before the log-in so that it is already there when the manager's list arrives.
        FriendsActionsMessages perHill(manager);
        Answer(kListPath, {{200, List(c.notices)}});
        // Deletions from earlier cases stay in the server's log, so each case compares only what
        // came after this count.
        size_t before = server.RequestsTo(kRemovePath).size();
        manager.OnUserServerLogin();
        ASSERT_TRUE(RunUntil([&] { return manager.serverDataReceived; }));
        ASSERT_NE(perHill.GetMessageForHill(5), nullptr);
        EXPECT_EQ(perHill.GetMessageForHill(5)->ID(), c.keptId);
        EXPECT_EQ(manager.GetMessages(ActionMessageType::NEW_FRIEND_RECORD).size(), 1u) << "one per hill in both";
        auto removed = RemovedIds();
        EXPECT_EQ(std::vector<int>(removed.begin() + static_cast<long>(before), removed.end()), c.deleted);
    }
}

TEST_F(ActionMessagesTest, APushedRecordRaisesOnlyWhenStoredAndTappingAHillDeletesItsNotice) {
    LogInWithList(List({Notice(1, 5, "120.5"), Notice(3, 9, "95")}));
    Deliver(Push("2", "5", "119"));  // shorter than the stored one: deleted, not raised
    EXPECT_TRUE(raised.empty());
    // 121 beats the stored 120.5, so notice 4 takes hill 5, raises the event and has notice 1
    // deleted.
    Deliver(Push("4", "5", "121"));
    EXPECT_EQ(raised, (std::vector<int>{4}));
    EXPECT_EQ(friends->MessagesCount(), 2);
    EXPECT_EQ(friends->MessagesForHillsCount({}), 0);
    EXPECT_EQ(friends->MessagesForHillsCount({1, 2, 3, 4, 5, 6, 7, 8, 9}), 2);
    // Each entry of the list is counted, so a hill named twice counts twice.
    EXPECT_EQ(friends->MessagesForHillsCount({5, 5}), 2);
    MenuServices::Current().RemoveMessageForHill(9);
    friends->RemoveMessageForHill(9);  // nothing left there
    friends->RemoveNetworkMessage(77);  // not held: nothing sent
    EXPECT_EQ(friends->MessagesCount(), 1);
    // In order: 2 lost to the stored notice, 1 was replaced by 4, and 3 was removed with its hill.
    EXPECT_EQ(RemovedIds(), (std::vector<int>{2, 1, 3}));
}

TEST_F(ActionMessagesTest, AFailedDownloadIsTriedAgainAndThenTakenIn) {
    Answer(kListPath, {{500, ""}, {500, ""}, {200, List({Notice(1, 5, "120.5")})}});  // the client tries twice
    globals->SetServerLoggedIn(true);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(messaging->serverDataReceived);
    Deliver(Push("2", "6", "101"));  // still dropped
    // Long enough for the timed retry to come. It uses the third reply, the first that is not an
    // error.
    RunSeconds(31);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(messaging->serverDataReceived);
    EXPECT_EQ(server.RequestsTo(kListPath).size(), 3u);
    EXPECT_NE(friends->GetMessageForHill(5), nullptr);
    // The push dropped during the failure is not kept for later, so hill 6 stays empty after the
    // successful download.
    EXPECT_EQ(friends->GetMessageForHill(6), nullptr);
}

TEST_F(ActionMessagesTest, AFailedDownloadIsTriedAgainAtTheNextLogIn) {
    Answer(kListPath, {{500, ""}, {500, ""}, {200, List({Notice(1, 5, "120.5")})}});  // the client tries twice
    globals->SetServerLoggedIn(true);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(messaging->serverDataReceived);
    globals->SetServerLoggedIn(false);
    globals->SetServerLoggedIn(true);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(messaging->serverDataReceived);
    // The log-in has already fetched the list. A timed retry still waiting would now send a fourth
    // request, which the repeating last reply would answer.
    RunSeconds(31);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.RequestsTo(kListPath).size(), 3u) << "no timed retry after the success";
}

// Unlike an error status, a 200 with an unreadable body ends the download: nothing is stored, no
// retry is needed, and pushes are taken in from then on.
TEST_F(ActionMessagesTest, AListThatDoesNotReadGivesNoMessagesButCountsAsLoaded) {
    LogInWithList(R"(<html>server error</html>)");
    EXPECT_TRUE(messaging->serverDataReceived);
    EXPECT_EQ(friends->MessagesCount(), 0);
    Deliver(Push("2", "6", "101"));
    EXPECT_EQ(raised, (std::vector<int>{2}));
}

TEST_F(ActionMessagesTest, TheFriendsBestPerHill) {
    auto hill = [](int id, const std::string& list) { return R"({"hill_id":)" + std::to_string(id) + R"(,"records":[)" + list + "]}"; };
    auto rec = [](const char* d, const char* who) {
        return std::string(R"({"distance":)") + d + R"(,"facebook_id":")" + who + R"(","profile":{"head":1,"torso":2,"foot":3}})";
    };
    // One reply per request, in order: two equal best jumps on hill 5, an error object, text that
    // is no JSON, and a shorter record.
    Answer(kRecordsPath, {{200, R"({"hills_records":[)" + hill(5, rec("100", "A") + "," + rec("105.5", "B") + "," + rec("105.5", "C")) +
                                    "," + hill(6, "") + "]}"},
                          {200, R"({"result":-1})"},
                          {200, "not json"},
                          {200, R"({"hills_records":[)" + hill(5, rec("90", "D")) + "]}"}});
    EXPECT_FALSE(records->GetFriendHillRecord(5));
    MenuServices::Current().GetHillsRecordsFromServer({5, 6});
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(nlohmann::json::parse(server.RequestsTo(kRecordsPath).at(0).body),
              nlohmann::json::parse(R"({"user_id":"4711","ios":false,"hills":[5,6]})"));
    auto best = records->GetFriendHillRecord(5);
    ASSERT_TRUE(best);
    // B and C both have 105.5 and the later one wins, the reverse of the notices, where the first
    // of two equals is kept.
    EXPECT_EQ(best->facebook_id, "C");
    EXPECT_FLOAT_EQ(best->distance, 105.5f);
    EXPECT_EQ(best->profile, NetworkAvatar(1, 2, 3));
    EXPECT_FALSE(records->GetFriendHillRecord(6)) << "a hill without records stores nothing";
    ASSERT_TRUE(ModesServices::Current().GetFriendHillRecord(5));
    EXPECT_EQ(ModesServices::Current().GetFriendHillRecord(5)->facebook_id, "C");

    for (int i = 0; i < 2; ++i) {  // an error object, then no JSON: nothing changes
        records->GetHillsRecordsFromServer({5});
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(records->GetFriendHillRecord(5)->facebook_id, "C");
    }
    records->GetHillsRecordsFromServer({5});
    ASSERT_TRUE(RunUntilIdle());
    // The best is chosen within one reply only, so D's 90 replaces the stored 105.5.
    EXPECT_EQ(records->GetFriendHillRecord(5)->facebook_id, "D") << "a later reply replaces, also with a shorter one";
    EXPECT_EQ(records->hillsRecords.size(), 1u);
}
