// The online tournaments' server calls on a fixed game clock against the loopback server, and the
// joined tournaments' reminders and series windows on a manual device clock.
#include <mutex>

#include "core/ServerFixture.h"
#include "core/notifications/LocalPushNotificationsController.h"
#include "core/notifications/NotificationsManager.h"
#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/state/Globals.h"
#include "core/ui/CenterPanelManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/scripted/ScriptedLocalNotifications.h"
#include "engine/runtime/Log.h"
#include "game/GameServices.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "online/OnlineTournamentsNotificationsScheduler.h"
#include "online/OnlineTournamentsServerCommunication.h"

namespace {
using Reply = fakes::FakeGameServer::Reply;
// Each constant is the scripted path, the key into the stored replies and the path whose requests
// are counted, so these uses have to share one spelling.
constexpr const char* kList = "TournamentsRequest.php?t=1";
constexpr const char* kSignUp = "TournamentsRequest.php?t=2";
constexpr const char* kRoom = "TournamentsRequest.php?t=5";
constexpr const char* kForget = "TournamentsRequest.php?t=7";

LocalDateTime At(const char* text) { return *DeviceClock::Parse(text); }

// Each entry gets seriesId 0, so the series numbers seen in the tests come from the position in
// the list. Times stay plain strings, which lets a test pass ones that don't parse.
std::vector<NetworkOnlineTournamentsSeriesTimes> Series(std::vector<std::pair<const char*, const char*>> windows) {
    std::vector<NetworkOnlineTournamentsSeriesTimes> out;
    for (auto [start, end] : windows) out.push_back({.seriesId = 0, .startTime = start, .endTime = end});
    return out;
}

// Four 20-minute series half an hour apart from 18:00.
const auto kEvening = Series({{"2024-03-10 18:00:00", "2024-03-10 18:20:00"},
                              {"2024-03-10 18:30:00", "2024-03-10 18:50:00"},
                              {"2024-03-10 19:00:00", "2024-03-10 19:20:00"},
                              {"2024-03-10 19:30:00", "2024-03-10 19:50:00"}});

// Stands in for the lobby canvas and keeps the order of the calls: the list data has to arrive
// before the panels are built from it.
struct RecordingCanvas : engine::Component, IOnlineTournamentCanvas {
    std::vector<std::string> calls;
    std::vector<int> lastScores;
    size_t tournaments = 0;
    void SendTournamentsData(const NetworkOnlineTournamentsList& list) override {
        calls.push_back("data");
        tournaments = list.tournaments.size();
    }
    void CreateTournamentsPanelsInLobby(const std::vector<int>& scores) override {
        calls.push_back("panels");
        lastScores = scores;
    }
    // A clone starts with an empty record instead of copying the calls heard so far.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<RecordingCanvas>(); }
};

// Takes the place of a tournament's panel, with the fixed id 31 that the requests in these tests
// use. Failures have no callback here, so they show as a missing entry in calls.
struct RecordingPanel : engine::Component, IOnlineTournamentGridPanel {
    std::vector<std::string> calls;
    size_t roomUsers = 0;
    int TournamentId() const override { return 31; }
    void OnRegisterToTournamentSuccess() override { calls.push_back("registered"); }
    void OnUnregisterFromTournamentSuccess() override { calls.push_back("forgotten"); }
    void InitializePanelWithTournamentGameData(const NetworkGameRoomData& room) override {
        calls.push_back("room");
        roomUsers = room.users.size();
    }
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<RecordingPanel>(); }
};

class OnlineTournamentsTest : public ServerTest {
protected:
    OnlineTournamentsTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        // The clock reads the member now at each call, so a test moves the date by assigning to
        // it. It is installed before the game services are registered.
        DeviceClock::Set([this] { return now; });
        game::Register();
        auto* holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        holder->playerData.userId = "4711";
        globals = Globals::instance();
        GlobalTimer::instance()->timeZone = std::chrono::milliseconds(0);
        // The list has an answer from the start because the poller asks as soon as it is added.
        // The other paths get a default-constructed Reply until a test sets one.
        Answer(kList, {200, R"({"tournaments":[{"id":31}],"user_tournaments":[31],"tournament_scores":[50,30]})"});
        for (const char* path : {kList, kSignUp, kRoom, kForget})
            server.Script(path, [this, path](const fakes::FakeGameServer::Received&) {
                // The handler looks the reply up per request, so a test can change an answer
                // midway. The mutex is needed because the loopback server may serve on another
                // thread than the test.
                std::lock_guard guard(lock);
                return replies[path];
            });
        // A step of 0 lets a frame run without moving game time, so the waits measured later start
        // from zero.
        engine.RunFrame(0);
    }
    // The installed clock captures this, so it has to be taken out before the fixture is gone.
    ~OnlineTournamentsTest() override { DeviceClock::Set(nullptr); }

    // Replaces the answer for requests served from now on; replies already given are not affected.
    void Answer(const std::string& path, Reply reply) {
        std::lock_guard guard(lock);
        replies[path] = std::move(reply);
    }
    // Game time moves on in quarter seconds, every reply served on the way.
    void Advance(double seconds) {
        // Quarter seconds are exact in binary, and the small margin keeps a rounded length from
        // adding a step: 9.75 seconds make 39 steps. Replies are served within each step, so
        // network time adds nothing to the game time being measured.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            engine.RunFrame(0.25);
            ASSERT_TRUE(RunUntilIdle());
        }
    }
    // Counts from the start of the test and is never reset, so the tests compare running totals.
    size_t Sent(const char* path) const { return server.RequestsTo(path).size(); }

    std::mutex lock;
    std::map<std::string, Reply> replies;
    // Advance moves game time but not this date. Polling follows the frames, while windows and
    // reminders follow this value.
    LocalDateTime now = At("2024-03-10 12:00:00");
    // Installed as a member initialiser, hence before the constructor body registers the game
    // services.
    engine::ScriptedLocalNotifications& device = engine::Platform::Install<engine::ScriptedLocalNotifications>();
    Globals* globals = nullptr;
};

}  // namespace

TEST_F(OnlineTournamentsTest, TheListIsAskedForAtOnceThenEveryTenSecondsAndSevenAfterASignUpPress) {
    engine::GameObject* lobby = engine::GameObject::Create("OnlineTournamentsCanvas");
    auto* canvas = lobby->AddComponent<RecordingCanvas>();
    // The canvas is already on the object when the poller is added, so the first reply finds its
    // receiver.
    auto* poller = lobby->AddComponent<OnlineTournamentsServerCommunication>();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent(kList), 1u);
    EXPECT_EQ(canvas->calls, (std::vector<std::string>{"data", "panels"}));
    EXPECT_EQ(canvas->tournaments, 1u);
    EXPECT_EQ(canvas->lastScores, (std::vector<int>{50, 30}));
    EXPECT_EQ(server.RequestsTo(kList).at(0).body, R"({"user_id":"4711","ios":false})");

    // One quarter second short of the interval nothing may be sent; the next step completes the
    // ten seconds and brings the second request.
    Advance(9.75);
    EXPECT_EQ(Sent(kList), 1u);
    Advance(0.25);
    EXPECT_EQ(Sent(kList), 2u);

    // The sign-up press: nothing for 7 seconds, then polling afresh.
    poller->ResetUpdatingTournamentsDataCoroutine();
    Advance(6.75);
    EXPECT_EQ(Sent(kList), 2u);
    Advance(0.25);
    EXPECT_EQ(Sent(kList), 3u);

    // A sign-up success two seconds after a press asks at once.
    poller->ResetUpdatingTournamentsDataCoroutine();
    Advance(2);
    // The direct call doesn't wait for the rest of the seven seconds: two have passed and the
    // request goes out immediately.
    poller->GetActiveTournaments();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent(kList), 4u);

    // Gone with the lobby.
    engine::Destroy(lobby);
    // Twenty seconds outlast both the seven- and the ten-second wait, so a poll surviving the
    // lobby would be counted.
    Advance(20);
    EXPECT_EQ(Sent(kList), 4u);
}

TEST_F(OnlineTournamentsTest, FailedPollsOpenTheProblemPopUpAndPollingGoesOnUndecodableListsAreEmpty) {
    Answer(kList, {500, ""});
    engine::GameObject* lobby = engine::GameObject::Create("OnlineTournamentsCanvas");
    auto* canvas = lobby->AddComponent<RecordingCanvas>();
    int closed = 0;
    canvas->onConnectionProblemAction = [&] { ++closed; };
    auto* poller = lobby->AddComponent<OnlineTournamentsServerCommunication>();
    ASSERT_TRUE(RunUntilIdle());
    // A failed request passes nothing to the canvas, not even an empty list, so the lobby keeps
    // what it showed. The pop-up is what tells the player.
    EXPECT_TRUE(canvas->calls.empty());
    EXPECT_NE(engine::FindObjectOfType<CenterPanelManager>(), nullptr);
    size_t before = Sent(kList);
    Advance(10);
    // The check asks for more requests than before rather than an exact number, since what matters
    // is that a failure doesn't end the polling.
    EXPECT_GT(Sent(kList), before);

    // A body that is no list reads as a list without tournaments.
    Answer(kList, {200, "<html>busy</html>"});
    engine::LogCapture log;
    poller->GetActiveTournaments();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(canvas->calls, (std::vector<std::string>{"data", "panels"}));
    EXPECT_EQ(canvas->tournaments, 0u);

    // Replies of another kind change nothing.
    HttpResponse other;
    // The body is a valid list with two tournaments, so only the request type can be the reason
    // for ignoring it. The response is handed over directly, without a server round trip.
    other.requestType = HttpRequestType::RegisterToTournament;
    other.result = HttpResponseResult::Ok;
    other.data = R"({"tournaments":[{"id":1},{"id":2}]})";
    poller->OnMessageReceived(other);
    EXPECT_EQ(canvas->calls.size(), 2u);
}

TEST_F(OnlineTournamentsTest, APanelHearsOnlyGoodRepliesAndARefusedRoomForgetsTheEntry) {
    engine::GameObject* object = engine::GameObject::Create("TournamentPanel");
    auto* panel = object->AddComponent<RecordingPanel>();
    // The networking component reports to the panel on its own object, so both are added to the
    // same one.
    auto* net = object->AddComponent<OnlineTournamentGridPanelNetworking>();

    // A refusal arrives with status 200 and a negative result, so the result in the body has to be
    // read. The refused sign-up leaves no call, while the accepted removal leaves "forgotten".
    Answer(kSignUp, {200, R"({"result":-1})"});
    net->RegisterUserToTournament(31);
    Answer(kForget, {200, R"({"result":1})"});
    net->UnregisterUserFromTournament(31);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"forgotten"}));
    EXPECT_EQ(server.RequestsTo(kSignUp).at(0).body, R"({"user_id":"4711","ios":false,"tournament":31})");

    Answer(kRoom, {200, R"({"users":[{"user_id":"4711"},{"user_id":"9"}],"current_round":1})"});
    net->GetTournamentGame(31);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(panel->calls.back(), "room");
    EXPECT_EQ(panel->roomUsers, 2u);

    // The server no longer knows the player in it: forget the entry.
    size_t forgets = Sent(kForget);
    Answer(kRoom, {200, R"({"result":-2})"});
    net->GetTournamentGame(31);
    ASSERT_TRUE(RunUntilIdle());
    // Nothing in the test asks for this removal: the reply -2 to the room request makes the
    // component send it, for the tournament that was asked about.
    ASSERT_EQ(Sent(kForget), forgets + 1);
    EXPECT_EQ(server.RequestsTo(kForget).back().body, R"({"user_id":"4711","ios":false,"tournament":31})");

    // No connection says nothing about the entry.
    Answer(kRoom, {0, "", "application/json", 0, true});
    net->GetTournamentGame(31);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent(kForget), forgets + 1);
}

TEST_F(OnlineTournamentsTest, SeriesWindowsAreKeptOncePerTournamentCountedWhileOpenAndPruned) {
    OnlineTournamentActiveNotifications& windows = *globals->onlineTournamentActiveNotifications;
    windows.RegisterTournamentActions(31, kEvening);
    ASSERT_EQ(windows.activeNotifications.size(), 4u);
    // The window is numbered 2 by its position, although its seriesId is 0.
    EXPECT_EQ(windows.activeNotifications[2].ToString(),
              "Tournament: 31 Series: 2 Start: 2024-03-10 19:00:00 End: 2024-03-10 19:20:00");
    // A second time adds nothing, even with another timetable.
    windows.RegisterTournamentActions(31, Series({{"2024-03-11 18:00:00", "2024-03-11 18:20:00"}}));
    EXPECT_EQ(windows.activeNotifications.size(), 4u);
    EXPECT_TRUE(windows.ContainTournamentNotification(31));
    EXPECT_FALSE(windows.ContainTournamentNotification(32));

    // 18:05 lies inside the first window and no other, which gives 1. Exactly 18:00:00 and
    // 18:20:00 count as closed.
    EXPECT_EQ(windows.ActiveNotifications(At("2024-03-10 18:05:00")), 1);
    EXPECT_EQ(windows.ActiveNotifications(At("2024-03-10 18:00:00")), 0);  // both ends excluded
    EXPECT_EQ(windows.ActiveNotifications(At("2024-03-10 18:20:00")), 0);
    // Removal takes the tournament and the series number together; the three other windows of 31
    // stay.
    windows.RemoveTournamentAction(31, 0);
    EXPECT_EQ(windows.ActiveNotifications(At("2024-03-10 18:05:00")), 0);

    // Nothing to remove: the file is not written.
    engine::DataFolder::Delete(OnlineTournamentActiveNotifications::kFileName);
    windows.RemoveTournamentAction(31, 0);
    EXPECT_FALSE(engine::DataFolder::Exists(OnlineTournamentActiveNotifications::kFileName));
    // The file was deleted above, so the three remaining windows are written again for the reload
    // that follows.
    windows.SaveData();

    // The next run reads them back, without the windows already over.
    now = At("2024-03-10 19:25:00");
    engine::LogCapture log;
    // The constructor does the loading and drops the windows already over, measured by the device
    // clock set just before.
    OnlineTournamentActiveNotifications again;
    ASSERT_EQ(again.activeNotifications.size(), 1u);
    // The surviving window keeps the number 3 even though it is now the first element, so position
    // and series number differ after pruning.
    EXPECT_EQ(again.activeNotifications[0].Series(), 3);
    EXPECT_TRUE(log.Contains("Loaded:"));
    EXPECT_TRUE(log.Contains("Tournament: 31 Series: 3 Start: 2024-03-10 19:30:00 End: 2024-03-10 19:50:00"));
    EXPECT_EQ(OnlineTournamentActiveNotifications().activeNotifications.size(), 1u);  // pruned in the file too
}

TEST_F(OnlineTournamentsTest, UnreadableWindowFilesAndSeriesTimesGiveNoWindows) {
    engine::DataFolder::WriteText(OnlineTournamentActiveNotifications::kFileName, "not a binary object");
    OnlineTournamentActiveNotifications windows;
    EXPECT_TRUE(windows.activeNotifications.empty());
    EXPECT_FALSE(engine::DataFolder::Exists(OnlineTournamentActiveNotifications::kFileName));  // moved aside

    engine::LogCapture log;
    // The first pair is readable, yet nothing is stored: one bad time rejects the whole timetable,
    // so series numbers can't shift and no half set is kept.
    windows.RegisterTournamentActions(5, Series({{"2024-03-10 18:00:00", "2024-03-10 18:20:00"}, {"soon", "later"}}));
    EXPECT_TRUE(windows.activeNotifications.empty());
    EXPECT_TRUE(log.Contains("does not read"));
    // Times without a date don't parse, and the second call has no series at all. Both end without
    // a reminder and without a failure.
    OnlineTournamentsNotificationsScheduler().ScheduleSeriesNotifications(5, Series({{"18:00", "18:20"}}));
    OnlineTournamentsNotificationsScheduler().ScheduleSeriesNotifications(6, {});
    EXPECT_TRUE(device.scheduled.empty());
}

TEST_F(OnlineTournamentsTest, RemindersOfTheOpeningsAndTenMinutesBeforeEachSeriesCloses) {
    // Globals holds the manager by its interface; the cast reaches the concrete type, whose list
    // of pending notifications the test reads.
    auto& manager = static_cast<Notifications::NotificationsManager&>(*globals->notificationsManager);
    // When the reminder of a topic fires; "" when none is pending.
    auto Fires = [&](const std::string& topic) {
        for (const auto& n : manager.activeNotifications)
            if (n.Topic == topic) return n.FireDate;
        return std::string();
    };
    OnlineTournamentsNotificationsScheduler scheduler;
    scheduler.ScheduleSeriesNotifications(31, kEvening);
    // Four series give eight reminders: one for each opening and one before each closing.
    EXPECT_EQ(device.scheduled.size(), 8u);
    // The first opening announces the tournament under a topic of its own and fires ten seconds
    // after 18:00. The later openings use the series topic and fire on the exact second.
    EXPECT_EQ(Fires("TournamentStarted_31"), "2024-03-10 18:00:10");
    EXPECT_EQ(Fires("series_started_reminder_id_31series_1"), "2024-03-10 18:30:00");
    EXPECT_EQ(Fires("series_started_reminder_id_31series_2"), "2024-03-10 19:00:00");
    EXPECT_EQ(Fires("series_started_reminder_id_31series_3"), "2024-03-10 19:30:00");
    // Each time is the closing less ten minutes: 18:20 gives 18:10, and 18:50 gives 18:40.
    for (auto [series, at] : {std::pair{0, "18:10"}, {1, "18:40"}, {2, "19:10"}, {3, "19:40"}})
        EXPECT_EQ(Fires("jump_reminder_tournament_id_31series_" + std::to_string(series)),
                  std::string("2024-03-10 ") + at + ":00");
    // Again at the next poll: nothing new.
    scheduler.ScheduleSeriesNotifications(31, kEvening);
    // Pending reminders are recognised on a repeated call, so the device doesn't receive them
    // twice.
    EXPECT_EQ(device.scheduled.size(), 8u);

    // The first series' length decides for all: ten minutes exactly give no jump reminders, eleven do.
    scheduler.ScheduleSeriesNotifications(40, Series({{"2024-03-10 18:00:00", "2024-03-10 18:10:00"},
                                                      {"2024-03-10 18:30:00", "2024-03-10 19:30:00"}}));
    // With eleven minutes the first series allows reminders: 18:11 less ten is 18:01. The second
    // lasts five minutes, so 18:35 less ten gives 18:25, five minutes ahead of its opening at
    // 18:30.
    scheduler.ScheduleSeriesNotifications(41, Series({{"2024-03-10 18:00:00", "2024-03-10 18:11:00"},
                                                      {"2024-03-10 18:30:00", "2024-03-10 18:35:00"}}));
    EXPECT_EQ(Fires("jump_reminder_tournament_id_40series_0"), "");
    EXPECT_EQ(Fires("jump_reminder_tournament_id_40series_1"), "");
    EXPECT_EQ(Fires("series_started_reminder_id_40series_1"), "2024-03-10 18:30:00");
    EXPECT_EQ(Fires("jump_reminder_tournament_id_41series_0"), "2024-03-10 18:01:00");
    EXPECT_EQ(Fires("jump_reminder_tournament_id_41series_1"), "2024-03-10 18:25:00");  // before its opening

    // The jump of series 0: its window and its reminder go.
    auto& windows = *globals->onlineTournamentActiveNotifications;
    windows.RegisterTournamentActions(31, kEvening);
    // Reminder and window are kept in two separate places, so a jump has to clear both. Removing
    // just one would leave either a reminder for a finished jump or a window still counted as
    // open.
    globals->localPushNotificationsController->RemoveJumpReminderNotificationOnTournament(31, 0);
    windows.RemoveTournamentAction(31, 0);
    EXPECT_EQ(Fires("jump_reminder_tournament_id_31series_0"), "");
    EXPECT_EQ(windows.ActiveNotifications(At("2024-03-10 18:05:00")), 0);
    // The length is in seconds: 18:00 to 18:20 is 1200. The start delay is counted from the device
    // clock, and from 12:00 to 18:00 that is six hours.
    EXPECT_EQ(scheduler.SeriesTime(kEvening[0]), 1200);
    EXPECT_EQ(scheduler.SeriesStartDelay(kEvening[0]), 6 * 3600);
}
