// The online tournaments lobby against the loopback server on a manual device clock: what each
// panel offers, the order they are shown in, sign-up and refund, the buttons, the return from the
// background and closing.
#include <map>
#include <mutex>

#include "core/ServerFixture.h"
#include "core/notifications/LocalPushNotificationsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "game/GameServices.h"
#include "menu/sections/ComingPopUp.h"
#include "online/OnlineTournamentLobby.h"
#include "online/SummaryMainMenuController.h"
#include "online/TournamentInfoPanel.h"

namespace {
using Reply = fakes::FakeGameServer::Reply;
using State = OnlineTournamentGridPanel::State;
// These paths both script the fake's replies and count the requests, so a reply and its count
// refer to the same call.
constexpr const char* kList = "TournamentsRequest.php?t=1";
constexpr const char* kSignUp = "TournamentsRequest.php?t=2";
constexpr const char* kRoom = "TournamentsRequest.php?t=5";
constexpr const char* kForget = "TournamentsRequest.php?t=7";

// Times as the server writes them; the fixture's device runs on the server's clock.
std::string T(int minutesFromNoon) {
    return DeviceClock::Format(*DeviceClock::Parse("2024-03-10 12:00:00") + std::chrono::minutes{minutesFromNoon});
}

// `series` windows of 20 minutes back to back from `firstSeries` (minutes from noon).
NetworkOnlineTournament Tournament(int id, int registrationEnd, int firstSeries, int series = 4) {
    NetworkOnlineTournament t;
    t.id = id;
    t.begin_date = T(firstSeries);
    t.registration_end = T(registrationEnd);
    t.minimal_rank = 0;
    t.maximal_rank = 1000;
    t.price = 50;
    for (int s = 0; s < series; ++s)
        t.series_times.push_back({.seriesId = s, .startTime = T(firstSeries + 20 * s), .endTime = T(firstSeries + 20 * (s + 1))});
    // One hill for every two series, rounded up: 4 series give 2 hills, 6 give 3.
    for (int h = 0; h < (series + 1) / 2; ++h) t.hills.push_back(1);
    t.client_data.tournament_prefab = "trophy_gold";
    // Two English entries with a Polish one between them, so the name on the panel tells which of
    // the two was chosen.
    t.client_data.tournament_names = {{"English", "Old name"}, {"Polish", "Puchar"}, {"English", "Cup " + std::to_string(id)}};
    return t;
}

// The player comes second, after a user without jumps, so code that simply took the first user
// would find no moves. RoomJumped relies on this position.
NetworkGameRoomData Room(int moves, int currentRound, int timeLeft, const std::string& name = "Ola") {
    NetworkGameRoomData room;
    room.started = 1;
    room.current_round = currentRound;
    room.time_left = timeLeft;
    std::vector<std::pair<float, std::string>> jumps(static_cast<size_t>(moves), {110.0f, "120.0"});
    room.users = {NetworkUser::WithJumps("Kasia", {}), NetworkUser::WithJumps(name, jumps)};
    return room;
}

// A room where the player jumped only the series given.
NetworkGameRoomData RoomJumped(const std::vector<int>& series, int currentRound, int timeLeft) {
    NetworkGameRoomData room = Room(static_cast<int>(series.size()), currentRound, timeLeft);
    // RoomJumped({0, 2}, 2, 600) holds two moves, as Room(2, 2, 600) does, but one of them is for
    // series 2. Only the round ids tell that the running series is already jumped.
    for (size_t i = 0; i < series.size(); ++i) room.users[1].moves[i].roundId = series[i];
    return room;
}

class OnlineTournamentLobbyTest : public ServerTest {
protected:
    OnlineTournamentLobbyTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        // The clock reads the member now at each call, so a test moves the device's time by adding
        // to now.
        DeviceClock::Set([this] { return now; });
        game::Register();
        holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        holder->playerData.userId = "4711";
        holder->playerData.playerName = "Ola";
        // Exactly on the limits used by the rank cases, to show that both ends of the range are
        // included.
        holder->playerData.rankedPoints = 500;
        holder->playerData.jumperData.unusedPoints = 100;
        Globals::instance();
        // With no offset, the times shown on the panels are the same as the server's, so they can
        // be compared directly.
        GlobalTimer::instance()->timeZone = std::chrono::milliseconds(0);
        // The reply is built when the request arrives, so a later SetList shows up in the next
        // poll without scripting the path again.
        server.Script(kList, [this](const fakes::FakeGameServer::Received&) {
            std::lock_guard guard(lock);
            return Reply{200, engine::Json::Write(list)};
        });
        server.Script(kRoom, [this](const fakes::FakeGameServer::Received& request) {
            std::lock_guard guard(lock);
            int id = engine::Json::Read<NetworkGetTournamentGame>(request.body).tournament;
            auto it = rooms.find(id);
            // A tournament without a SetRoom answers with status 500, which is how a test gets a
            // failed room fetch.
            return it == rooms.end() ? Reply{500, ""} : it->second;
        });
        server.Script(kSignUp, [this](const fakes::FakeGameServer::Received&) {
            std::lock_guard guard(lock);
            return signUpReply;
        });
        server.Script(kForget, Reply{200, R"({"result":1})"});
        engine.RunFrame(0);
    }
    // The clock's function holds this fixture's pointer and must not be left in place after the
    // fixture is gone.
    ~OnlineTournamentLobbyTest() override { DeviceClock::Set(nullptr); }

    void SetList(std::vector<NetworkOnlineTournament> tournaments, std::vector<int> joined) {
        std::lock_guard guard(lock);
        list.tournaments = std::move(tournaments);
        list.user_tournaments = std::move(joined);
        list.tournament_scores = {120, 90, 70};
    }
    void SetRoom(int id, const NetworkGameRoomData& room) {
        std::lock_guard guard(lock);
        rooms[id] = Reply{200, engine::Json::Write(room)};
    }
    OnlineTournamentCanvasController* OpenLobby() {
        auto* lobby = OnlineTournamentCanvasController::Open();
        // EXPECT, because ASSERT cannot be used in a function that returns a value. A caller may
        // therefore get null.
        EXPECT_NE(lobby, nullptr);
        EXPECT_TRUE(RunUntilIdle());
        return lobby;
    }
    void Advance(double seconds) {
        // Time moves in quarter-second frames and rounds up: Advance(0.1) runs one frame,
        // Advance(10) forty. The small tolerance keeps a rounding error from adding a frame. The
        // device clock stays where it is, so a test that needs both adds to now as well.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            engine.RunFrame(0.25);
            ASSERT_TRUE(RunUntilIdle());
        }
    }
    // The panels on show, top to bottom.
    static std::vector<OnlineTournamentGridPanel*> Shown(OnlineTournamentCanvasController* lobby) {
        std::vector<OnlineTournamentGridPanel*> out;
        for (int i = 0; i < lobby->gridContent->childCount(); ++i)
            if (auto* panel = lobby->gridContent->GetChild(i)->gameObject()->GetComponent<OnlineTournamentGridPanel>())
                if (!panel->gameObject()->isDestroying()) out.push_back(panel);
        return out;
    }
    static std::vector<int> ShownIds(OnlineTournamentCanvasController* lobby) {
        std::vector<int> ids;
        for (auto* panel : Shown(lobby)) ids.push_back(panel->TournamentId());
        return ids;
    }
    // Returns null when the grid has no such panel, which is the expected result for some cases.
    static OnlineTournamentGridPanel* ShownPanel(OnlineTournamentCanvasController* lobby, int id) {
        for (auto* panel : Shown(lobby))
            if (panel->TournamentId() == id) return panel;
        return nullptr;
    }
    size_t Sent(const char* path) const { return server.RequestsTo(path).size(); }

    // Held while list, rooms and signUpReply are read for a reply, and by SetList and SetRoom when
    // they change them.
    std::mutex lock;
    NetworkOnlineTournamentsList list;
    std::map<int, Reply> rooms;
    Reply signUpReply{200, R"({"result":1})"};
    LocalDateTime now = *DeviceClock::Parse("2024-03-10 12:00:00");
    UserPreferences* holder = nullptr;
};
}  // namespace

TEST_F(OnlineTournamentLobbyTest, EachPanelOffersWhatTheListAndTheRoomAllow) {
    // All cases share one lobby and are told apart by tournament id, so each id may appear only
    // once in the table.
    struct Case {
        const char* what;
        NetworkOnlineTournament tournament;
        bool joined;
        std::optional<NetworkGameRoomData> room;
        std::optional<State> expected;  // none: no panel
    };
    // Takes the tournament by value and returns the changed copy. With 500 points, 500-900 and
    // 100-500 allow sign-up, and 501-900 does not.
    auto ranked = [](NetworkOnlineTournament t, int low, int high) {
        t.minimal_rank = low;
        t.maximal_rank = high;
        return t;
    };
    NetworkOnlineTournament unreadable = Tournament(11, 60, 120);
    // One bad time in one series is enough to keep the whole tournament off the grid and log its
    // id.
    unreadable.series_times[1].endTime = "soon";
    // The dates decide first, the moves after them. Tournament 7 has six series from 9:30 to
    // 11:30, so it is over at noon and offers the prize despite only two moves. Tournament 6 runs
    // from 11:00 to 13:00, and with all six jumped it waits for the prize. Tournament 5 is joined,
    // so its rank range no longer matters.
    std::vector<Case> cases = {
        {"not joined, sign-up over", Tournament(1, -60, -30), false, {}, std::nullopt},
        {"rank points on the lower limit", ranked(Tournament(2, 60, 120), 500, 900), false, {}, State::SignUp},
        {"rank points on the upper limit", ranked(Tournament(3, 60, 120), 100, 500), false, {}, State::SignUp},
        {"rank points out of range", ranked(Tournament(4, 60, 120), 501, 900), false, {}, State::WrongRank},
        {"joined out of range, before the start", ranked(Tournament(5, 60, 120), 501, 900), true, {}, State::StartInfo},
        {"6 of 6 jumped, the end in an hour", Tournament(6, -80, -60, 6), true, Room(6, 5, 3600), State::WaitForPrize},
        {"after the end, whatever the moves", Tournament(7, -200, -150, 6), true, Room(2, 5, 0), State::GetPrize},
        {"jumped in the running series", Tournament(8, -60, -50), true, Room(3, 2, 600), State::NextRoundInfo},
        {"not yet in the running series", Tournament(9, -60, -50), true, Room(2, 2, 600), State::Jump},
        {"the room does not list the player", Tournament(10, -60, -50), true, Room(1, 0, 600, "Someone"), State::Jump},
        // A skipped series leaves fewer moves than series: the jumps are found by their series.
        {"skipped one, jumped the running one", Tournament(12, -60, -50), true, RoomJumped({0, 2}, 2, 600),
         State::NextRoundInfo},
        {"skipped one, jumped the last", Tournament(13, -80, -60, 6), true, RoomJumped({0, 1, 3, 4, 5}, 5, 3600),
         State::WaitForPrize},
        {"a time that does not read", unreadable, false, {}, std::nullopt},
    };
    std::vector<NetworkOnlineTournament> tournaments;
    std::vector<int> joined;
    for (const Case& c : cases) {
        tournaments.push_back(c.tournament);
        if (c.joined) joined.push_back(c.tournament.id);
        // Tournament 5 is joined but has not begun, so it needs no room. The seven room requests
        // counted below belong to 6 to 10, 12 and 13, the finished 7 among them.
        if (c.room) SetRoom(c.tournament.id, *c.room);
    }
    SetList(tournaments, joined);
    engine::LogCapture log;
    auto* lobby = OpenLobby();
    for (const Case& c : cases) {
        OnlineTournamentGridPanel* panel = ShownPanel(lobby, c.tournament.id);
        if (!c.expected) {
            EXPECT_EQ(panel, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(panel, nullptr) << c.what;
        EXPECT_EQ(panel->PanelState(), *c.expected) << c.what;
        ASSERT_TRUE(panel->stateButton) << c.what;
        EXPECT_EQ(panel->tournamentName->text, "Cup " + std::to_string(c.tournament.id)) << "the last English name";
    }
    EXPECT_TRUE(log.Contains("tournament 11 has times that do not read"));
    // Panels wait in gridPanelsLobby while a build is unfinished. An empty list and no loading
    // indicator show that this one has ended.
    EXPECT_TRUE(lobby->gridPanelsLobby.empty());
    EXPECT_FALSE(lobby->loadingIndicatorRequired);
    // Only the joined tournaments under way asked for their rooms.
    EXPECT_EQ(Sent(kRoom), 7u);
    // The corner buttons: both, one of them, none.
    auto visible = [&](int id, bool ranking) {
        auto* panel = ShownPanel(lobby, id);
        return (ranking ? panel->rankingButtonPanel : panel->infoButtonPanel)->gameObject()->activeSelf();
    };
    // Tournament 9 is under way and has both buttons, 2 is open for sign-up and has only the info,
    // 7 is over and has only the ranking, and 4 is out of the player's rank and has neither.
    EXPECT_TRUE(visible(9, true) && visible(9, false));
    EXPECT_TRUE(!visible(2, true) && visible(2, false));
    EXPECT_TRUE(visible(7, true) && !visible(7, false));
    EXPECT_TRUE(!visible(4, true) && !visible(4, false));
    // A button alone in its panel is 200 wide, as the info is here; the ranking of 9 shares the
    // space with the info and is 120 wide.
    auto* info = ShownPanel(lobby, 2)->infoButtonPanel->gameObject()->GetComponentInChildren<engine::Button>()->gameObject()->rectTransform();
    EXPECT_EQ(info->sizeDelta, (engine::Vector2{200, 95}));
    auto* ranking = ShownPanel(lobby, 9)->rankingButtonPanel->gameObject()->GetComponentInChildren<engine::Button>()->gameObject()->rectTransform();
    EXPECT_EQ(ranking->sizeDelta, (engine::Vector2{120, 95}));
    EXPECT_EQ(ranking->pivot, (engine::Vector2{1, 1}));
}

TEST_F(OnlineTournamentLobbyTest, JumpsComeFirstByTimeLeftThenTheRestBySignUpEndEqualKeysKeepTheServersOrder) {
    SetList({Tournament(21, 30, 60), Tournament(22, -60, -50), Tournament(23, -60, -50), Tournament(24, 30, 60),
             Tournament(25, -60, -50), Tournament(26, 5, 60), Tournament(27, -90, -80)},
            {22, 23, 25, 27});
    SetRoom(22, Room(0, 2, 300));
    SetRoom(23, Room(0, 2, 120));
    SetRoom(25, Room(0, 2, 300));
    SetRoom(27, Room(3, 2, 300));  // jumped already: NextRoundInfo
    auto* lobby = OpenLobby();
    // The jumps come first: 23 with 120 s left, then 22 and 25, which tie at 300 s and stay in
    // list order. The rest follow by sign-up end: 27 at -90 minutes, 26 at 5, then 21 and 24, tied
    // at 30.
    EXPECT_EQ(ShownIds(lobby), (std::vector<int>{23, 22, 25, 27, 26, 21, 24}));
}

TEST_F(OnlineTournamentLobbyTest, EveryPollRebuildsTheGridAndFailedOrUnfinishedRoomFetchesDoNotStopIt) {
    SetList({Tournament(31, 60, 120), Tournament(32, -60, -50)}, {32});  // no room for 32: the fetch fails
    auto* lobby = OpenLobby();
    // The joined one's sign-up closed long ago: it comes first.
    EXPECT_EQ(ShownIds(lobby), (std::vector<int>{32, 31}));
    // A failed room fetch still puts the panel on the grid, but without a state or a button to
    // press.
    EXPECT_EQ(ShownPanel(lobby, 32)->PanelState(), State::Non);
    EXPECT_FALSE(ShownPanel(lobby, 32)->stateButton);

    // Sign-up has closed for the only tournament: the next poll shows an empty grid.
    SetList({Tournament(33, -10, 20)}, {});
    // Both clocks move: now for the times compared with the tournaments, the frames for the next
    // poll to fall due.
    now += std::chrono::seconds(10);
    Advance(10);
    EXPECT_TRUE(ShownIds(lobby).empty());

    // A build whose room has not answered yet is dropped by the next one.
    NetworkOnlineTournamentsList first;
    first.tournaments = {Tournament(34, -60, -50)};
    first.user_tournaments = {34};
    // The build is started by hand and no frame runs before the second one, so room 34 is still
    // unanswered when its build is replaced.
    lobby->SendTournamentsData(first);
    lobby->CreateTournamentsPanelsInLobby({});
    ASSERT_EQ(lobby->gridPanelsLobby.size(), 1u);
    // A Ref turns false once its object is destroyed, so it can still be tested afterwards, where
    // a raw pointer could not.
    engine::Ref<OnlineTournamentGridPanel> unfinished = lobby->gridPanelsLobby.front();
    NetworkOnlineTournamentsList second;
    second.tournaments = {Tournament(35, 60, 120)};
    lobby->SendTournamentsData(second);
    lobby->CreateTournamentsPanelsInLobby({});
    engine.RunFrame(0);
    EXPECT_FALSE(unfinished);
    EXPECT_EQ(ShownIds(lobby), (std::vector<int>{35}));
    // Checked again after all requests have ended: a late answer for tournament 34 must not add
    // its panel to the new grid.
    EXPECT_TRUE(RunUntilIdle());
    EXPECT_EQ(ShownIds(lobby), (std::vector<int>{35}));
}

TEST_F(OnlineTournamentLobbyTest, SignUpTakesThePointsOnlyAfterTheServersYesAndARefundGivesThemBack) {
    SetList({Tournament(41, 60, 120)}, {});
    auto* lobby = OpenLobby();
    auto* panel = ShownPanel(lobby, 41);
    ASSERT_NE(panel, nullptr);

    holder->playerData.jumperData.unusedPoints = 40;  // the price is 50
    // Calls the handler directly. With 40 points against a price of 50 it stops before any
    // request, and the button stays for another try.
    panel->OnTryingToRegisterToTournament();
    EXPECT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent(kSignUp), 0u);
    EXPECT_TRUE(panel->stateButton);

    // A refused sign-up charges nothing.
    holder->playerData.jumperData.unusedPoints = 100;
    signUpReply = {200, R"({"result":-1})"};
    panel->OnTryingToRegisterToTournament();
    EXPECT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent(kSignUp), 1u);
    // The request was sent, so a loading indicator has taken the button's place, and the refusal
    // does not bring the button back by itself.
    EXPECT_FALSE(panel->stateButton);
    EXPECT_NE(engine::FindDeepChildObject(panel->gameObject(), "LoadingIndicator(Clone)"), nullptr);
    EXPECT_EQ(holder->playerData.jumperData.unusedPoints, 100);

    // Accepted: the points go, the list is asked for at once (not 7 s later)
    // and the prize reminder is set for the end of the last series.
    signUpReply = {200, R"({"result":1})"};
    // Taken before the press, so the check below counts just the extra list request that the
    // accepted sign-up causes.
    size_t polls = Sent(kList);
    panel->OnTryingToRegisterToTournament();
    EXPECT_TRUE(RunUntilIdle());
    // 100 - 50 = 50. The refused attempt before it took nothing.
    EXPECT_EQ(holder->playerData.jumperData.unusedPoints, 50);
    EXPECT_EQ(Sent(kList), polls + 1);
    auto* reminders = Globals::instance()->localPushNotificationsController.get();
    EXPECT_TRUE(reminders->IsListed("TournamentRewardWhenFinished_41"));

    // The server forgot the entry (its room refused): the price comes back, the reminder goes.
    SetList({Tournament(41, -60, -50)}, {41});
    {
        // Written straight into rooms, because this refusal has status 200 and a result where a
        // room would be, which SetRoom cannot produce.
        std::lock_guard guard(lock);
        rooms[41] = Reply{200, R"({"result":-2})"};
    }
    // Asks for the list at once instead of waiting for the next poll.
    lobby->GetActiveTournaments();
    EXPECT_TRUE(RunUntilIdle());
    // 50 + 50 = 100: the price paid at sign-up is returned in full.
    EXPECT_EQ(holder->playerData.jumperData.unusedPoints, 100);
    EXPECT_FALSE(reminders->IsListed("TournamentRewardWhenFinished_41"));
    // A server that still lists the entry it refuses gets its forget asked again at each poll,
    // but the price comes back once.
    EXPECT_GE(Sent(kForget), 2u);
    Advance(10);
    // Another refund would make this 150. The upper limit on forget requests shows that they
    // follow the polls and do not repeat without end.
    EXPECT_EQ(holder->playerData.jumperData.unusedPoints, 100);
    EXPECT_LE(Sent(kForget), 4u);
}

TEST_F(OnlineTournamentLobbyTest, TheButtonsOpenTheRoomSummaryJumpAtZeroIgnoresPressesInfoShowsTheTimetable) {
    SetList({Tournament(51, -60, -50), Tournament(52, -60, -50)}, {51, 52});
    SetRoom(51, Room(0, 2, 100));
    SetRoom(52, Room(0, 2, 0));
    auto* lobby = OpenLobby();
    auto* ranking = lobby->GetComponent<OnlineTournamentRanking>();
    ASSERT_NE(ranking, nullptr);
    // The two summaries are different subclasses, one opened by the jump button and one by the
    // ranking button. The casts make sure that each slot holds the right kind.
    auto* onJump = dynamic_cast<SummaryMainMenuControllerOnJumpOnlineTournament*>(ranking->summaryOnJump);
    auto* standings = dynamic_cast<SummaryMainMenuControllerStaticOnlineTournament*>(ranking->summaryStatic);
    ASSERT_TRUE(onJump && standings);

    // Room 52 has no time left, so the press must not open a summary, though the panel still
    // offers the jump.
    ShownPanel(lobby, 52)->OnJumpButtonAction();
    Advance(0.1);
    EXPECT_FALSE(onJump->seriesSummaryPanel);

    OnlineTournamentGridPanel* jump = ShownPanel(lobby, 51);
    jump->OnJumpButtonAction();
    EXPECT_EQ(ranking->currentTournamentId, 51);
    auto* button = jump->stateButton->GetComponentInChildren<engine::Button>();
    // The button is blocked from the press until the summary is open, so a second tap cannot open
    // it twice.
    EXPECT_FALSE(button->interactable);
    Advance(0.5);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(onJump->seriesSummaryPanel);
    EXPECT_EQ(onJump->tournamentData.id, 51);
    EXPECT_EQ(engine::GameObject::Find(ComingPopUp::kObjectName), nullptr);
    // Closed before the ranking button is tried; otherwise a jump summary left open would spoil
    // the check that only the standings appear.
    onJump->closeClassification();

    jump->OnRankingButtonPressed();
    Advance(0.5);
    EXPECT_TRUE(standings->seriesSummaryPanel);
    EXPECT_FALSE(onJump->seriesSummaryPanel);
    standings->closeClassification();
    Advance(0.5);

    jump->OnInfoButtonPressed();
    auto* info = engine::FindObjectOfType<TournamentInfoPanelController>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TournamentName->text, "Cup 51");
    // The first series starts 50 minutes before noon, shown without the date.
    EXPECT_EQ(info->TournamentStartTime->text, "11:10");
    auto rows = info->ScheduleSectionPanel->gameObject()->GetComponentsInChildren<ComingTournament>();
    // Four series make two rows, since each row holds the two rounds of one hill. The second row
    // starts with the third series, at 11:50.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->FirstRoundTimeText->text, "11:10 - 11:30");
    EXPECT_EQ(rows[0]->SecondRoundTimeText->text, "11:30 - 11:50");
    EXPECT_EQ(rows[1]->FirstRoundTimeText->text, "11:50 - 12:10");
    // rfind from position 0 tests that the text begins with the date; other text may follow it.
    EXPECT_EQ(rows[0]->TournamentDateText->text.rfind("10.03.2024", 0), 0u);
}

TEST_F(OnlineTournamentLobbyTest, AReturnAfterMoreThanTenSecondsPollsAtOnceAndClosingLeavesForTheRivalryMenu) {
    SetList({Tournament(61, 60, 120)}, {});
    auto* lobby = OpenLobby();
    size_t polls = Sent(kList);
    engine.SetApplicationPaused(true);
    // Only now moves here, without Advance, so the request after the second return comes from the
    // time away and not from the regular poll.
    now += std::chrono::seconds(8);
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent(kList), polls);
    engine.SetApplicationPaused(true);
    now += std::chrono::seconds(11);
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent(kList), polls + 1);

    // Kept as a Ref, because the lobby is destroyed after closing and the raw pointer must not be
    // used then.
    engine::Ref<OnlineTournamentCanvasController> open = lobby;
    lobby->OnBackButtonPressed();
    EXPECT_TRUE(LastActiveMenu::IsLastActive(LastActiveMenu::Menu::RankingRivalry));
    Advance(0.25);
    EXPECT_FALSE(open);
    polls = Sent(kList);
    // Longer than the polling interval, so a timer that outlived the lobby would show up as an
    // extra list request.
    Advance(11);
    EXPECT_EQ(Sent(kList), polls);
}
