#include <mutex>

#include "core/notifications/LocalPushNotificationsController.h"
#include "core/server/GlobalTimer.h"
#include "core/state/CoreServices.h"
#include "core/texts/LanguageController.h"
#include "engine/anim/Animator.h"
#include "jump/room/PausePanelController.h"
#include "modes/ModesServices.h"
#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameControllerFriendsGame.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/NetworkGameRoomFriendsController.h"
#include "online/OnlineRoomFixture.h"
#include "online/OnlineServices.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "online/SummaryScreenInGameControllerOnlineTournament.h"
#include "online/TakenPrizesRecord.h"

using fakes::RoomState;
using fakes::RoomUser;
using NS = NetworkGameState;

namespace {
constexpr int kRoom = 21;
constexpr int kTournament = 77;
constexpr const char* kFriendsStatePath = "GameRequest.php?t=7";
constexpr const char* kTournamentStatePath = "TournamentsRequest.php?t=5";
constexpr const char* kTournamentMovePath = "TournamentsRequest.php?t=6";
const std::vector<int> kHills{1, 5};

// The player "Ola" is logged in as social id "fb-ola"; the friends list knows only "fb-kasia".
class SocialStandIn : public OnlineServices {
public:
    // Off at first, so GetFriendName answers each id with an empty string and the model falls back
    // to a name made of spaces.
    bool listDownloaded = false;
    std::string GetSocialUserId() override { return "fb-ola"; }
    std::string GetSocialUserName() override { return "Ola"; }
    std::string GetFriendName(const std::string& id) override {
        return listDownloaded && id == "fb-kasia" ? "Kasia" : "";
    }
};

// Counts the after-game decisions and records what the prizes granted.
class ModesStandIn : public ModesServices {
public:
    int decisions = 0;
    std::vector<LootBoxType> chests;
    std::vector<ItemType> granted;
    void WhatNext() override { ++decisions; }
    bool AddLootBoxToInventory(LootBoxType type) override {
        chests.push_back(type);
        return true;
    }
    std::optional<bool> AddPrizeToPlayer(ItemType type, int /*value*/, int /*alternativePrize*/,
                                         std::optional<int>& /*skinId*/) override {
        // Experience is answered with no value and stays out of the list, so a prize row that
        // contains XP still expects granted to hold MONEY alone.
        if (type == ItemType::XP) return std::nullopt;
        granted.push_back(type);
        return true;
    }
};

NetworkUser Social(NetworkUser user, const std::string& id) {
    user.facebook_id = id;
    return user;
}
}  // namespace

class FriendsRoomTest : public OnlineRoomTest {
protected:
    // Both state paths answer with whatever reply_ holds when the request arrives, so one Serve
    // changes the replies until the next one. The lock is needed because the handler reads what
    // the test writes.
    void SetUp() override {
        for (const char* path : {kFriendsStatePath, kTournamentStatePath})
            server.Script(path, [this](const fakes::FakeGameServer::Received&) {
                std::lock_guard guard(lock_);
                return fakes::FakeGameServer::Reply{200, reply_};
            });
        server.Script(kTournamentMovePath, fakes::FakeGameServer::Reply{200, R"({"result":1})"});
    }
    void Serve(const NetworkGameRoomData& room) {
        std::lock_guard guard(lock_);
        reply_ = engine::Json::Write(room);
    }
    // Boots, installs the stand-ins and enters the friends room scene at the room's state.
    void EnterFriends(const NetworkGameRoomData& room, bool render = false) {
        Boot("Ola", render);
        social = std::make_shared<SocialStandIn>();
        OnlineServices::Install(social);
        modes = std::make_shared<ModesStandIn>();
        ModesServices::Install(modes);
        Serve(room);
        friends = GameInfoMultiplayerFriends::Make(GameType::FRIENDS_GAME, room, "Ola");
        model = friends;
        Globals::instance()->gameInfo = friends;
        driver->engine().LoadScene(NetworkGameRoomFriendsController::kFriendsScene);
        Frames(1);
    }
    // The player has jumped the series the model is at: the summary is open and the room is asked.
    void SummaryAfterJump(int nextRound) {
        // round_id is the series the model waits for. Setting it stands in for a real jump, which
        // would also send a move to the server.
        friends->round_id = nextRound;
        Summary()->FadeIn();
        Frames(20);
    }
    // Asks by hand, so it also works once the room has stopped polling by itself, which the early
    // end test relies on.
    void Poll(const NetworkGameRoomData& room) {
        Serve(room);
        friends->SendGetRoomStateRequest();
        Settle();
        Frames(1);
    }
    SummaryScreenInGameControllerFastGame* Summary() const {
        return engine::FindObjectOfType<SummaryScreenInGameControllerFastGame>(true);
    }
    engine::GameObject* Proceed() const { return engine::FindDeepChildObject(Find(GameInfoMultiplayer::kSummaryObject), "Proceed"); }
    bool ProceedOn() const {
        auto* button = Proceed() ? Proceed()->GetComponent<engine::Button>() : nullptr;
        return button && button->enabled();
    }
    std::string ProceedText() const {
        auto* text = Proceed() ? Proceed()->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "<none>";
    }
    void PressProceed() {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(ProceedOn());
        engine::GameObject::Create("Tap")->AddComponent<PressInFrame>()->button = Proceed()->GetComponent<engine::Button>();
        Frames(1);
    }
    static std::string Tr(const char* id) { return LanguageController::instance()->GetLocalizedString(id); }
    NetworkGameRoomFriendsController* Room() const { return engine::FindObjectOfType<NetworkGameRoomFriendsController>(); }

    std::shared_ptr<SocialStandIn> social;
    std::shared_ptr<ModesStandIn> modes;
    std::shared_ptr<GameInfoMultiplayerFriends> friends;

private:
    std::mutex lock_;
    // Until the first Serve a state request is refused. The tournament move test leaves it at
    // that, since it looks only at what was sent.
    std::string reply_ = R"({"result":-1})";
};

TEST_F(FriendsRoomTest, PlayersMissingFromTheFriendsListGetDistinctSpaceNames) {
    Boot();
    auto stand = std::make_shared<SocialStandIn>();
    OnlineServices::Install(stand);
    auto room = RoomState(kRoom, kHills,
                          {Social(RoomUser("srv1"), "fb-kasia"), Social(RoomUser("srv2"), "fb-ola"),
                           Social(RoomUser("srv3"), "fb-x"), Social(RoomUser("srv4"), "")},
                          NS::InGame, 0, 3600);
    auto names = [](const NetworkGameRoomData& r) {
        std::vector<std::string> out;
        for (auto& user : r.users) out.push_back(user.name);
        return out;
    };
    auto game = GameInfoMultiplayerFriends::Make(GameType::FRIENDS_GAME, room, "Ola");
    // Each unknown user gets one space more than the last: fb-kasia one, fb-x two, the blank id
    // three. The player is named by the account and does not count. Rows with equal names would be
    // dropped as namesakes, so four rows need four different names.
    EXPECT_EQ(names(game->orginalgameRoomData), (std::vector<std::string>{" ", "Ola", "  ", "   "}));
    // The local row is the player's own, not a copy from the room.
    EXPECT_EQ(game->playersData.size(), 4u);
    EXPECT_EQ(game->getHumanData()->playerName, "Ola");

    // With Kasia known the count starts at the next unknown user, and fb-x goes from two spaces to
    // one. A name of spaces therefore belongs to a user only as long as the friends list stays the
    // same.
    stand->listDownloaded = true;
    NetworkGameRoomData again = room;
    game->ModifyNamesIfFacebookGame(again);
    EXPECT_EQ(names(again), (std::vector<std::string>{"Kasia", "Ola", " ", "  "}));

    // A tournament keeps the server's names; an odd series starts the model in the second series.
    room.current_round = 1;
    // The player is found by the server's name, here srv2, and srv1 stays although fb-kasia could
    // be resolved by now.
    auto tour = GameInfoMultiplayerOnlineTournament::Make(room, "srv2", {});
    EXPECT_EQ(tour->orginalgameRoomData.users[0].name, "srv1");
    EXPECT_EQ(tour->roundType, RoundType::SERIES2);
}

// Follows one turn from the finished jump back to the bench. The model waits for series 1 while
// the server still reports series 0; the button appears once the two agree, and pressing it hides
// the summary and makes the pause menu available again.
TEST_F(FriendsRoomTest, WaitingThenThePlayersTurnForTheSecondSeries) {
    auto users = [](bool kasiaJumped) {
        return std::vector<NetworkUser>{Social(RoomUser("Ola", {{99, "120.0"}}), "fb-ola"),
                                        Social(RoomUser("k", kasiaJumped ? std::vector<std::pair<float, std::string>>{{97, "117.0"}}
                                                                         : std::vector<std::pair<float, std::string>>{}),
                                               "fb-kasia")};
    };
    EnterFriends(RoomState(kRoom, kHills, users(false), NS::InGame, 0, 3600));
    EXPECT_TRUE(Room()->isPauseMenuVisible);
    SummaryAfterJump(1);

    // The others still jump: no button, the wait text with the room's hours.
    Poll(RoomState(kRoom, kHills, users(false), NS::InGame, 0, 3725));
    EXPECT_FALSE(ProceedOn());
    EXPECT_EQ(TextOf("MultiPlayerText"), Tr("MultiPlayerWaitForOthers"));
    Frames(1);
    EXPECT_TRUE(Drawn("MultiPlayerBar"));
    EXPECT_TRUE(Drawn("MultiPlayerTimerBadge"));
    EXPECT_FALSE(friends->showedButtonNext);
    EXPECT_EQ(Requests(kFriendsStatePath), 2u);  // the scene's first look, then this poll

    // The server is at the second series: the player's turn, with the first series on the summary.
    Poll(RoomState(kRoom, kHills, users(true), NS::InGame, 1, 1800));
    // Series 1 is on the same hill as series 0, so the turn is offered at once, without the
    // classification in between.
    EXPECT_TRUE(friends->showedButtonNext);
    EXPECT_TRUE(ProceedOn());
    EXPECT_EQ(ProceedText(), Tr("FbGame_PlayerTurn"));
    EXPECT_EQ(TextOf("MultiPlayerText"), "");
    // Nothing left to say: no empty status bar with a blank badge above the buttons.
    Frames(1);
    EXPECT_FALSE(Drawn("MultiPlayerBar"));
    EXPECT_FALSE(Drawn("MultiPlayerTimerBadge"));
    EXPECT_EQ(friends->orginalgameRoomData.current_round, 0);  // shown as the series just finished
    // A further reply changes nothing while the button is up.
    Poll(RoomState(kRoom, kHills, users(true), NS::InGame, 1, 1790));
    EXPECT_EQ(ProceedText(), Tr("FbGame_PlayerTurn"));

    Room()->OnJumperLeaveBench();  // as if the first jump had left it
    EXPECT_FALSE(Room()->isPauseMenuVisible);
    PressProceed();
    EXPECT_TRUE(Room()->isPauseMenuVisible);
    // 1790 comes from the reply that arrived while the button was up, not from the 1800 that
    // brought it: such a reply leaves the summary alone but still renews the time.
    EXPECT_FLOAT_EQ(Room()->TimeToDisqualification, 1790);
    Frames(30);
    EXPECT_FALSE(Summary()->Shown());
}

// The server may already hold a move for the second hill while the summary still shows the first.
// A finished hill has two series, so two moves per user may remain at most: Kasia's 97, 96 and 130
// become 97 and 96.
TEST_F(FriendsRoomTest, ANewHillStripsAFastFriendsMoveFromTheFinishedHill) {
    auto ola = Social(RoomUser("Ola", {{99, "120.0"}, {98, "119.0"}}), "fb-ola");
    auto kasia = Social(RoomUser("k", {{97, "117.0"}, {96, "116.0"}, {130, "150.0"}}), "fb-kasia");
    auto late = Social(RoomUser("l", {{90, "100.0"}}), "fb-late");  // has not jumped the second series
    EnterFriends(RoomState(kRoom, kHills, {ola, kasia, late}, NS::InGame, 1, 3600));
    SummaryAfterJump(2);
    Poll(RoomState(kRoom, kHills, {ola, kasia, late}, NS::InGame, 2, 3600));
    // Series 2 opens a new hill, so the button first says Next, for the classification, and offers
    // the turn only after that.
    ASSERT_EQ(ProceedText(), Tr("NextButton"));
    PlayerScoreRef fast, slow;
    for (auto& row : friends->playersData) {
        // No friends list is loaded, so Kasia, the first unknown user in the room's order, is one
        // space and the late one two.
        if (row->playerName == " ") fast = row;
        if (row->playerName == "  ") slow = row;
    }
    ASSERT_TRUE(fast && slow);
    EXPECT_FLOAT_EQ(fast->dist1, 97);
    EXPECT_FLOAT_EQ(fast->dist2, 96);  // not the 130 m of the new hill
    EXPECT_FLOAT_EQ(slow->dist1, 90);  // a user with fewer moves keeps them
    EXPECT_EQ(friends->orginalgameRoomData.users[1].moves.size(), 2u);

    // "Next" shows the classification, then the turn button moves to the next hill.
    PressProceed();
    EXPECT_TRUE(friends->showedGeneralClassification);
    EXPECT_EQ(ProceedText(), Tr("FbGame_PlayerTurn"));
    EXPECT_NE(friends->playersData[0], fast);  // the model has its own rows now
    PressProceed();
    // Leaves time for the scene to load again. Its name is the same as before, so currentHill is
    // what shows that the game moved on.
    Frames(120);
    EXPECT_EQ(driver->engine().activeScene().name, NetworkGameRoomFriendsController::kFriendsScene);
    EXPECT_EQ(friends->currentHill, 1);
}

// The end arrives in two forms: a finished flag while the room still runs, and the Finished state.
// The flag is announced once. The state takes two presses: the first runs a decision and fills the
// podium, the second runs another and builds the prize record.
TEST_F(FriendsRoomTest, TheEarlyEndShowsOnceAndTheEndRunsTheDecisionTwiceBeforeThePrizes) {
    auto users = std::vector<NetworkUser>{Social(RoomUser("Ola", {{99, "120.0"}}), "fb-ola"),
                                          Social(RoomUser("k", {{97, "117.0"}}), "fb-kasia")};
    EnterFriends(RoomState(kRoom, kHills, users, NS::InGame, 0, 3600));
    SummaryAfterJump(1);
    auto early = RoomState(kRoom, kHills, users, NS::InGame, 0, 0);
    // Two hills have series 0 to 3 and the limit is 2 x 2 - 2 = 2, so an end at series 0 is early,
    // while series 3 would be past the limit.
    early.finished = 1;  // series 0 <= 2 x 2 hills - 2
    Poll(early);
    EXPECT_TRUE(friends->gameEndedEariler);
    EXPECT_EQ(ProceedText(), Tr("NextButton"));
    EXPECT_FALSE(Room()->Polling());

    // A hidden summary switches the button off; shown again, the early end does not repeat.
    Summary()->FadeOut();
    Frames(30);
    // showedButtonNext is cleared together with the button, so it cannot be what holds back a
    // second notice; the early end has to be remembered apart from it.
    Poll(early);
    EXPECT_FALSE(ProceedOn());
    EXPECT_FALSE(friends->showedButtonNext);
    Summary()->FadeIn();
    Frames(30);
    Poll(early);
    EXPECT_FALSE(ProceedOn());
    EXPECT_EQ(TextOf("MultiPlayerText"), Tr("MultiPlayerWaitForOthers"));

    auto over = RoomState(kRoom, kHills, users, NS::Finished, 1, 0);
    Poll(over);
    ASSERT_EQ(ProceedText(), Tr("NextButton"));
    PressProceed();
    EXPECT_EQ(modes->decisions, 1);
    EXPECT_EQ(ProceedText(), Tr("NextButton"));
    EXPECT_FALSE(Summary()->podium.empty());
    PressProceed();
    EXPECT_EQ(modes->decisions, 2);
    auto prizes = Globals::instance()->prizeDataDTO;
    ASSERT_TRUE(prizes);
    EXPECT_EQ(prizes->prizesItems.size(), 2u);  // coins and experience
    EXPECT_EQ(prizes->prizesLootBoxes.size(), 1u);  // the winner's common chest
    // INT_MAX means there is no ranking gain to show, as the users of this room carry none.
    EXPECT_EQ(prizes->gainedRankingPoints, INT_MAX);
    EXPECT_TRUE(TakenPrizesRecord::RoomTaken(kRoom));  // the menu's summary will not pay again
    Frames(120);
    EXPECT_EQ(driver->engine().activeScene().name, "PrizeScene");
}

TEST_F(FriendsRoomTest, TheBackKeyOnTheBenchPausesWhileTheCountdownRuns) {
    EnterFriends(RoomState(kRoom, kHills, {Social(RoomUser("Ola"), "fb-ola")}, NS::InGame, 0, 3725));
    auto* badge = Find(NetworkGameRoomController::kCountdownBadge);
    auto* text = engine::GetComponentFromNamedChild<engine::Text>(badge, "Seconds");
    ASSERT_NE(text, nullptr);
    // 3725 = 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(text->text, "01:02:05");
    EXPECT_EQ(engine::GameObject::Find("UI_GamePausePanel")->GetComponentInChildren<PausePanelController>(true)->restartButton,
              nullptr);
    driver->BackKey();
    Frames(1);
    EXPECT_TRUE(engine::FindObjectOfType<PausePanelController>(true)->isPanelActive);
    // The unchanged time scale is what lets the text below lose two seconds while the panel is
    // open.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(2);
    EXPECT_EQ(text->text, "01:02:03");
}

// The turn rooms' "00:00:16" and the quick room's "7s" share the badge: the pill grows around its
// text, which stays clear of the clock.
TEST_F(FriendsRoomTest, TheCountdownFitsItsBadgeInEveryRoom) {
    auto check = [this](const char* shown) {
        Frames(30);
        auto* badge = Find(NetworkGameRoomController::kCountdownBadge);
        ASSERT_NE(badge, nullptr);
        auto* text = engine::GetComponentFromNamedChild<engine::Text>(badge, "Seconds");
        auto* clock = engine::GetComponentFromNamedChild<engine::Image>(badge, "Clock");
        auto* pill = engine::FindDeepChildObject(badge, "Pill");
        ASSERT_TRUE(text && clock && pill);
        EXPECT_EQ(text->text, shown);
        engine::Vector3 box[4], icon[4], area[4];
        pill->rectTransform()->GetWorldCorners(box);
        clock->rectTransform()->GetWorldCorners(icon);
        text->rectTransform()->GetWorldCorners(area);
        // World units per local unit. preferredWidth is local and has to be scaled: an area 200
        // wide that spans 100 in the world gives 0.5, and a text 60 wide then reaches 15 to each
        // side of the centre. This measures the words themselves, not their rectangle, and holds
        // for centred text.
        float unit = (area[2].x - area[0].x) / text->rectTransform()->size().x;
        float centre = (area[0].x + area[2].x) / 2, half = text->preferredWidth() * unit / 2;
        EXPECT_LT(icon[2].x, centre - half) << shown;
        EXPECT_LT(centre + half, box[2].x) << shown;
        EXPECT_LE(box[0].x, icon[0].x) << shown;
    };
    EnterFriends(RoomState(kRoom, kHills, {Social(RoomUser("Ola"), "fb-ola")}, NS::InGame, 0, 16), true);
    check("00:00:16");
    Picture("online-friends-countdown");
    driver.reset();
    Boot();
    timeline.Add(RoomState(7, kHills, {RoomUser("Ola")}, NS::InGame, 0, 45));
    EnterRoom(RoomState(7, kHills, {RoomUser("Ola")}, NS::InGame, 0, 45));
    // The room has 45 s left, so the quick room's badge does not show the room's own time.
    check("7s");
}

TEST_F(FriendsRoomTest, FiveSecondsAwayLeaveForTheMainMenu) {
    LocalDateTime now{std::chrono::milliseconds(1'000'000)};
    // Either side of the limit: 4.9 s away stays in the room, exactly 5 s already leaves.
    for (int away : {4900, 5000}) {
        SCOPED_TRACE(away);
        EnterFriends(RoomState(kRoom, kHills, {Social(RoomUser("Ola"), "fb-ola")}, NS::InGame, 0, 3600));
        // The clock reads now by reference, so what is added between pause and resume is the whole
        // absence and the test need not wait.
        DeviceClock::Set([&now] { return now; });
        driver->engine().SetApplicationPaused(true);
        now += std::chrono::milliseconds(away);
        driver->engine().SetApplicationPaused(false);
        Frames(120);
        EXPECT_EQ(driver->engine().activeScene().name,
                  away >= 5000 ? "MainMenu" : NetworkGameRoomFriendsController::kFriendsScene);
        driver.reset();
    }
}

// Parts of a second are cut, not rounded (59.9 gives 59), a negative time reads as zero, and hours
// do not roll over into days: 90061 = 25 x 3600 + 60 + 1.
TEST(FriendsRoomClock, ClockTextsShowTotalHours) {
    struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59.9f, "00:00:59"}, {3725, "01:02:05"}, {90061, "25:01:01"}, {-3, "00:00:00"}};
    for (auto c : cases) EXPECT_EQ(NetworkGameRoomFriendsController::ClockText(c.seconds), c.text) << c.seconds;
}

// Reminders and windows are both kept per tournament and series. A move in series 0 must remove
// that series' entry from each and leave the one for series 1, which is still to be jumped.
TEST_F(FriendsRoomTest, ATournamentMoveCarriesItsIdAndClearsItsReminderAndWindow) {
    Boot();
    auto* globals = Globals::instance();
    auto* reminders = globals->localPushNotificationsController.get();
    ASSERT_NE(reminders, nullptr);
    reminders->SetJumpReminderNotificationOnTournament(3600, kTournament, 0);
    reminders->SetJumpReminderNotificationOnTournament(3600, kTournament, 1);
    ASSERT_EQ(reminders->data.notifications.size(), 2u);
    auto windows = globals->onlineTournamentActiveNotifications;
    ASSERT_TRUE(windows);
    std::vector<NetworkOnlineTournamentsSeriesTimes> times{{0, "2030-01-01 10:00:00", "2030-01-01 12:00:00"},
                                                           {1, "2030-01-02 10:00:00", "2030-01-02 12:00:00"}};
    windows->RegisterTournamentActions(kTournament, times);
    ASSERT_EQ(windows->activeNotifications.size(), 2u);

    auto room = RoomState(kRoom, {1}, {RoomUser("Ola")}, NS::InGame, 0, 3600);
    NetworkOnlineTournament data;
    data.id = kTournament;
    auto tour = GameInfoMultiplayerOnlineTournament::Make(room, "Ola", data);
    tour->SendGetRoomStateRequest();
    tour->SendJumpResultRequest(101.5f, 120.3f);
    Settle();
    auto asked = server.RequestsTo(kTournamentStatePath);
    ASSERT_EQ(asked.size(), 1u);
    // Searches the raw JSON, so the id must be written as a bare number with no space before it.
    // It comes from data.id; a quick game sends 0 here.
    EXPECT_NE(asked[0].body.find("\"tournament\":77"), std::string::npos) << asked[0].body;
    auto moves = server.RequestsTo(kTournamentMovePath);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NE(moves[0].body.find("\"tournament\":77"), std::string::npos) << moves[0].body;
    EXPECT_EQ(reminders->data.notifications.size(), 1u);  // series 1's is kept
    ASSERT_EQ(windows->activeNotifications.size(), 1u);
    EXPECT_EQ(windows->activeNotifications[0].Series(), 1);
}

// The place picks the source: its row in tournament_prizes if there is one, else the extra prize
// list, else nothing. Within a listed row, entries that cannot be granted are passed over and the
// others are still paid.
TEST_F(FriendsRoomTest, TournamentPrizesFollowThePlaceAndSkipWhatCannotBeGranted) {
    Boot();
    auto modesStand = std::make_shared<ModesStandIn>();
    ModesServices::Install(modesStand);
    CoreServices::Get().statisticRatio = [](const std::string& name) { return name == "Negotiation" ? 0.05f : 0.0f; };
    // Level 3 x 0.05 is a bonus of 15 %. It raises the extra list's 50 coins to 58 but leaves the
    // listed 300 alone, which would otherwise become 345.
    holder->playerData.jumperData.negotiationsLevel = 3;

    NetworkOnlineTournament data;
    data.id = kTournament;
    // Types match in any letter case. A chest's value picks its kind, 2 for EPIC and 1 for COMMON;
    // 9 stands for none and is skipped like BANANAS.
    data.client_data.tournament_prizes = {
        {1, {{"MONEY", 500, 0}}},
        {2, {{"chest", 2, 0}, {"money", 300, 0}, {"Chest", 1, 0}, {"XP", 50, 0}, {"BANANAS", 1, 0}, {"CHEST", 9, 0}}},
        {3, {{"DIAMONDS", 5, 0}}}};
    struct Case {
        int place;
        std::vector<LootBoxType> chests;
        std::vector<ItemType> items;
        int coins;  // the first listed item's value
        int exp;    // experience added
    } cases[] = {{2, {LootBoxType::EPIC, LootBoxType::COMMON}, {ItemType::MONEY}, 300, 0},
                 // 50 + round-half-even(50 x 3 x 0.05 = 7.5)
                 {7, {}, {ItemType::MONEY}, 58, 100},
                 // No extra-prize row for the place: nothing at all.
                 {11, {}, {}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        modesStand->chests.clear();
        modesStand->granted.clear();
        auto room = RoomState(kRoom, {1}, {RoomUser("Ola")}, NS::Finished, 1, 0);
        auto tour = GameInfoMultiplayerOnlineTournament::Make(room, "Ola", data);
        // The room has a single player, so the place is set by hand rather than reached through
        // scores.
        tour->getHumanData()->position = c.place;
        auto* object = engine::GameObject::Create("Screen");
        auto* screen = object->AddComponent<SummaryScreenInGameControllerOnlineTournament>();
        screen->Init(tour);
        screen->globals = Globals::instance();
        int before = holder->playerData.jumperData.currentExp;
        int levelBefore = holder->playerData.jumperData.characterLevel;
        screen->CreatePrizeDataDTO({});
        auto prizes = Globals::instance()->prizeDataDTO;
        ASSERT_TRUE(prizes);
        EXPECT_EQ(modesStand->chests, c.chests);
        EXPECT_EQ(modesStand->granted, c.items);
        ASSERT_EQ(prizes->prizesItems.size(), c.items.size());
        if (!c.items.empty()) {
            EXPECT_EQ(prizes->prizesItems[0].value, c.coins);
        }
        EXPECT_EQ(prizes->prizesLootBoxes.size(), c.chests.size());
        // Experience is compared only within one level; when the prize raised the level, the check
        // is left out.
        if (holder->playerData.jumperData.characterLevel == levelBefore) {
            EXPECT_EQ(holder->playerData.jumperData.currentExp - before, c.exp);
        }
        engine::Destroy(object, 0);
    }
}

// Hill h starts at series 2h: index 1 reads series 2, index 2 reads series 4, and index 3 would
// need series 6, beyond the five entries. The end time plays no part, so an unreadable one does
// not blank the date.
TEST_F(FriendsRoomTest, TheNextHillsDateIsItsFirstSeriesOrNothing) {
    Boot();
    NetworkOnlineTournament data;
    data.series_times = {{0, "2030-03-04 09:05:00", "x"}, {1, "x", "x"}, {2, "2030-03-05 18:30:00", "x"}, {3, "bad", "x"}, {4, "bad", "x"}};
    auto room = RoomState(kRoom, {1, 5, 9, 1}, {RoomUser("Ola")}, NS::InGame, 0, 0);
    auto tour = GameInfoMultiplayerOnlineTournament::Make(room, "Ola", data);
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<SummaryScreenInGameControllerOnlineTournament>();
    screen->Init(tour);
    // With no shift the expected hour is the one in the timetable; otherwise it would depend on
    // the time zone.
    if (GlobalTimer* timer = GlobalTimer::instance()) timer->timeZone = std::chrono::milliseconds(0);
    EXPECT_EQ(screen->GetDateNextHill(1), "18:30\n05.03");
    EXPECT_EQ(screen->GetDateNextHill(2), "");  // unreadable
    EXPECT_EQ(screen->GetDateNextHill(3), "");  // past the timetable
}
