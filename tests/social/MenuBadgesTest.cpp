/*
 * Loads the main menu and reads the number badges on its tabs and buttons, fed by friends' record
 * messages, chests in the player data, rooms listed by the fake server and tournament series open
 * now. Rooms, chests and series are prepared before the menu loads; messages may also arrive while
 * it is open. Tab badges are read through OverlayButtonAnimator and button badges through
 * NotificationObject, and both end in Shown. Frames must run before a reading, because badges move
 * in and out and room counts wait for a reply.
 */
#include "core/save/DES.h"
#include "core/save/SaveKeys.h"
#include "core/server/DeviceClock.h"
#include "core/state/Globals.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Text.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/overlay/NotificationObject.h"
#include "menu/overlay/OverlayButtonAnimator.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "social/FriendsActionsMessages.h"
#include "social/MainMenuNotifications.h"
#include "social/SocialFixture.h"

namespace {
constexpr const char* kRoomsPath = "GameRequest.php?t=5";

// A friends room: the player's id, connection and moves made; the series reached; finished or not.
nlohmann::json Room(const std::string& me, int connected, int moves, int round, int finished) {
    // Whether it is the player's turn follows from the number of moves against the zero-based
    // round. With round 3, three moves cover rounds 0 to 2 and leave a jump to make, while four
    // moves mean waiting for the others.
    nlohmann::json player = {{"facebook_id", me}, {"is_connected", connected}, {"moves", nlohmann::json::array()}};
    for (int i = 0; i < moves; ++i) player["moves"].push_back({{"roundId", i}, {"distance", 100}, {"score", "50"}});
    // The second player is connected and has no moves, so the differences between rooms come from
    // the first player alone.
    nlohmann::json other = {{"facebook_id", "f9"}, {"is_connected", 1}, {"moves", nlohmann::json::array()}};
    return {{"room_id", 1}, {"users", {player, other}}, {"current_round", round}, {"finished", finished}};
}
}  // namespace

class MenuBadgesTest : public SocialTest {
protected:
    // The clock source is global, so it is put back even when a test ends early.
    ~MenuBadgesTest() override { DeviceClock::Set(nullptr); }
    void Open() {
        engine.LoadScene("MainMenu");
        Run(1.0);
    }
    void Run(double seconds) {
        // Time goes in steps of 0.05. The tiny margin stops rounding in the sum from adding a
        // frame: 0.6 seconds are 12 frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.RunFrame(0.05);
    }
    OverlayButtonAnimator& Tab(const char* name) {
        auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>();
        return *engine::GetComponentFromNamedChild<OverlayButtonAnimator>(overlay->gameObject(), name);
    }
    // The number a badge shows; "" when it has none in view.
    static std::string Shown(engine::GameObject* badge, bool inView) {
        // A dismissed badge keeps its object and its last text, so having text isn't enough; the
        // caller has to say whether it is in view.
        if (!badge || !inView) return "";
        return engine::GetComponentFromNamedChild<engine::Text>(badge, "NotificationPanelText")->text;
    }
    std::string TabBadge(const char* name) {
        OverlayButtonAnimator& tab = Tab(name);
        // A tab has no flag to ask here, so its badge counts as in view when it is more than
        // halfway along its path.
        return Shown(tab.notificationObject.get(), tab.CalculateNormalizedNotificationPosition() > 0.5f);
    }
    std::string ButtonBadge(const char* name) {
        auto* target = engine::GameObject::Find(name)->GetComponent<NotificationObject>();
        return Shown(target->notificationObject.get(), target->isNotification);
    }
    // Open tournament series: windows around now.
    void OpenSeries(int count) {
        // The clock is read once so that the windows agree. At 12:00 they run from 11:55 to 12:15,
        // with ids 40, 41 and so on to keep the series apart.
        auto now = DeviceClock::LocalNow();
        for (int i = 0; i < count; ++i)
            Globals::instance()->onlineTournamentActiveNotifications->activeNotifications.push_back(
                {DeviceClock::ToBinary(now - std::chrono::minutes(5)), DeviceClock::ToBinary(now + std::chrono::minutes(15)), 40 + i, 0});
    }
    void AnswerRooms(int status, const std::string& body) {
        // Status and body are captured by value, because the function runs after AnswerRooms has
        // returned.
        server.Script(kRoomsPath, [status, body](const fakes::FakeGameServer::Received&) {
            return fakes::FakeGameServer::Reply{status, body};
        });
    }
};

TEST_F(MenuBadgesTest, ABadgeIsMadeOnceAndShowsTheLatestNumber) {
    engine::GameObject* button = engine::GameObject::CreateUI("Button");
    auto* target = button->AddComponent<NotificationObject>();
    // Zero must not create a badge. The first number above zero does, and the next call reuses it,
    // which is why the button ends with one child.
    target->SetNotifications(0);
    EXPECT_EQ(target->notificationObject.get(), nullptr);
    target->SetNotifications(3);
    target->SetNotifications(5);
    Run(0.5);
    EXPECT_EQ(button->transform()->childCount(), 1);
    EXPECT_EQ(Shown(target->notificationObject.get(), true), "5");
    EXPECT_NEAR(target->notificationObject->transform()->localPosition().y, 60, 1e-3);
    // Discarding moves the badge from y 60 to -60 and keeps the object.
    target->DiscardNotifications();
    Run(0.6);
    EXPECT_NEAR(target->notificationObject->transform()->localPosition().y, -60, 1e-3);
}

TEST_F(MenuBadgesTest, TheCareerTabCountsTheFriendsWhoBeatTheRecords) {
    Open();
    EXPECT_EQ(TabBadge("CareerButton"), "");
    auto& messages = *Globals::instance()->friendsMessaging;
    messages.OnMessageReceived(std::make_shared<FriendBeatRecordMessage>(1, "NEW_FRIEND_RECORD", "f1", 100, 120));
    // Both messages name the same friend, "f1", and the tab still shows 2: it counts messages, not
    // different friends.
    messages.OnMessageReceived(std::make_shared<FriendBeatRecordMessage>(2, "NEW_FRIEND_RECORD", "f1", 101, 120));
    Run(0.6);
    EXPECT_EQ(TabBadge("CareerButton"), "2");
}

TEST_F(MenuBadgesTest, TheChestsTabCountsOpenableAndWonChestsUntilPressed) {
    auto& boxes = holder->playerData.lootBoxesInInventory.lootBoxes;
    for (int slot : {0, 1, 2}) {
        boxes.emplace_back(slot, LootBoxType::COMMON);
        boxes.back().isReadyToOpen = slot != 2;  // the third has not been started
    }
    holder->playerData.chestsButtonNotifications = 3;
    Open();
    // Slots 0 and 1 are ready to open, and three won chests are still to be noticed: 2 + 3 = 5.
    // The chest in slot 2 adds nothing.
    EXPECT_EQ(TabBadge("ChestsButton"), "5");
    engine::SendMessage(engine::FindObjectOfType<MainMenuOverlayController>()->gameObject(), "OnChestsPanelClick");
    Run(0.6);
    // The two chests are still ready to open, yet pressing the tab clears the whole badge and not
    // just the won part.
    EXPECT_EQ(TabBadge("ChestsButton"), "");
    EXPECT_EQ(holder->playerData.chestsButtonNotifications, 0);
    // Reading the stored file back shows that the zero was saved, not merely set in memory. It is
    // encrypted, so it has to be decrypted before parsing.
    auto text = engine::DataFolder::ReadText(UserPreferences::kFileName);
    ASSERT_TRUE(text);
    auto saved = engine::Json::Parse(DES::DecryptFromBase64(*text, SaveKeys::UserPreferences()));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["chestsButtonNotifications"], 0);
}

TEST_F(MenuBadgesTest, TheRivalryBadgesCountRoomsOnceAndTheOpenSeries) {
    LoggedIn();
    const std::string me = FacebookController::instance()->GetUserId();
    nlohmann::json rooms = {{"user_games",
                             {Room(me, 0, 2, 3, 1),      // disqualified and finished: one
                              Room(me, 1, 4, 3, 0),      // waits for the others: none
                              Room(me, 1, 3, 3, 0),      // the player's turn: one
                              Room("someone", 1, 0, 0, 0)}}};  // not the player's: none
    // The reply is scripted before the menu opens, because opening it sends the request.
    AnswerRooms(200, rooms.dump());
    OpenSeries(1);
    Open();
    ASSERT_TRUE(RunUntilIdle());
    Run(0.6);
    // Two rooms and one series make 3 on the tab, while the two buttons show their own parts, 2
    // and 1.
    EXPECT_EQ(TabBadge("RivalryButton"), "3");
    EXPECT_EQ(ButtonBadge("FbGameButton"), "2");
    EXPECT_EQ(ButtonBadge("OnlineTournamentsButton"), "1");
    auto sent = server.RequestsTo(kRoomsPath);
    ASSERT_FALSE(sent.empty());
    auto body = nlohmann::json::parse(sent[0].body);
    EXPECT_EQ(body["user_id"], "4711");
    EXPECT_EQ(body["ios"], false);
}

TEST_F(MenuBadgesTest, AFailedRoomsReplyLeavesTheRivalryBadgesAsTheyAre) {
    LoggedIn();
    // One failure is an HTTP error, the other a 200 whose body carries a negative result. Both
    // must be treated as failed.
    for (auto [status, body] : std::vector<std::pair<int, std::string>>{{500, "oops"}, {200, R"({"result":-3})"}}) {
        AnswerRooms(status, body);
        // An open series would give the tab a number of its own, so the empty badge shows that a
        // failed reply holds back the whole rivalry update. The second pass has two series, since
        // the list isn't cleared.
        OpenSeries(1);
        Open();
        ASSERT_TRUE(RunUntilIdle());
        Run(0.6);
        EXPECT_EQ(TabBadge("RivalryButton"), "") << status;
        EXPECT_EQ(ButtonBadge("FbGameButton"), "") << status;
    }
}

TEST_F(MenuBadgesTest, LoggedOutTheRivalryBadgeCountsTheOpenSeriesOnly) {
    OpenSeries(2);
    Open();
    ASSERT_TRUE(RunUntilIdle());
    Run(0.6);
    // Without a log-in the room list isn't even requested, so the count of 2 comes from the series
    // alone.
    EXPECT_TRUE(server.RequestsTo(kRoomsPath).empty());
    EXPECT_EQ(TabBadge("RivalryButton"), "2");
    EXPECT_EQ(ButtonBadge("FbGameButton"), "");
}
