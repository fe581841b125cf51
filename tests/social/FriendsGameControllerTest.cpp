/*
 * Tests the calls that list, create, join and forget friends' rooms, with a fake server behind
 * them and FakeScreen recording what the controller tells its screen. The list is polled on a
 * timer and handed to the screen, while a creation is sent once and its reply leads into the room
 * scene through a new GameInfoMultiplayerFriends in Globals. Failures end in a pop-up whose button
 * leads back to the menu. Other screens use the same calls without a friends-games screen, so the
 * controller must also work without one.
 */
#include "social/FriendsGameControllerNetwork.h"

#include <atomic>

#include "core/analytics/AnalyticsController.h"
#include "core/ui/LoadingIndicatorController.h"
#include "core/ui/ServerProblemPanelManager.h"
#include "economy/PrizeSceneController.h"
#include "engine/io/Json.h"
#include "engine/platform/scripted/ScriptedAnalytics.h"
#include "modes/LoadMainMenu.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/OnlineRoomFixture.h"
#include "online/OnlineServices.h"
#include "social/FacebookController.h"
#include "social/IFriendsGamesScreen.h"

using Reply = fakes::FakeGameServer::Reply;

namespace {
constexpr const char* kCreatePath = "GameRequest.php?t=4";
constexpr const char* kListPath = "GameRequest.php?t=5";
constexpr const char* kForgetPath = "GameRequest.php?t=6";
// A complete room as the server sends it, used both inside lists and as the reply to a creation.
// Its id 31 and hills 5 and 1 are what the tests look for after a join.
constexpr const char* kRoom = R"({"room_id":31,"users":[{"name":"OLA","facebook_id":"fb-ola","is_connected":1}],)"
                              R"("current_hill":5,"hills":[5,1],"started":1,"time_left":3600,"game_state":3})";

// The friends-games screen as the server calls see it.
class FakeScreen : public engine::Component, public IFriendsGamesScreen {
public:
    void SetupFbGamesListPanel(const NetworkFriendsAllRoomData& rooms) override { lists.push_back(rooms); }
    void EnableCreateButton() override { calls.push_back("enable"); }
    void DisableCreateButton() override { calls.push_back("disable"); }
    void backToMenuAction() override { calls.push_back("back"); }
    std::vector<NetworkFriendsAllRoomData> lists;
    // One record for all three calls, so that their order can be checked as well as their number.
    std::vector<std::string> calls;
};
}  // namespace

class FriendsGameControllerTest : public OnlineRoomTest {
protected:
    void Open(bool withScreen = true) {
        // The server clock answers, so it asks no more while the list is counted.
        server.Script("UserRequests.php?t=19", Reply{200, R"({"server_time":"2026-12-27 05:00:00"})"});
        Boot();
        analytics = &engine::Platform::Install<engine::ScriptedAnalytics>();
        // Scenes are registered with the engine globally and Open runs more than once in some
        // tests, so the room scene is added only when it is not known yet. It is empty, as only
        // its name is checked.
        if (!engine::Engine::HasScene(FriendsGameControllerNetwork::kRoomScene))
            engine::Engine::RegisterScene(FriendsGameControllerNetwork::kRoomScene, [] {});
        // Differs from the player's name "Ola" in the requests, so a test can tell which of the
        // two a joined game uses.
        FacebookController::instance()->currentUser->userName = "Ala Nowak";
        driver->engine().LoadScene(kBlank);
        Frames(1);
        Settle();  // the requests of the boot
        auto* object = engine::GameObject::Create("FbGames");
        // The screen is put on the object before the controller, so it is already there when the
        // controller starts.
        if (withScreen) screen = object->AddComponent<FakeScreen>();
        controller = object->AddComponent<FriendsGameControllerNetwork>();
    }
    std::string Scene() { return driver->engine().activeScene().name; }
    // Counts the spinners in the scene; a removed one still counts until a frame has run.
    int Spinners() { return static_cast<int>(engine::FindObjectsOfType<LoadingIndicatorController>().size()); }
    ServerProblemPanelManager* PopUp() { return engine::FindObjectOfType<ServerProblemPanelManager>(); }

    FakeScreen* screen = nullptr;
    FriendsGameControllerNetwork* controller = nullptr;
    engine::ScriptedAnalytics* analytics = nullptr;
};

TEST_F(FriendsGameControllerTest, TheListIsAskedAtOnceThenEverySevenAndAHalfSecondsWithoutWaitingForReplies) {
    // Atomic because the test sets it while the server's handler reads it on another thread.
    std::atomic<bool> release = false;
    server.Script(kListPath, [&](const fakes::FakeGameServer::Received&) {
        // Holds each reply back until the test releases it, but for no longer than 1000 waits of
        // 10 ms, about 10 seconds, so a failed test cannot hang.
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Reply{200, R"({"user_games":[)" + std::string(kRoom) + "]}"};
    });
    Open();
    controller->StartUpdateOfAllGameRoomsData();
    EXPECT_EQ(Spinners(), 1);
    auto queued = [] { return HttpNetworkManager::instance()->GetRequestsNumber(); };
    driver->Frame();
    EXPECT_EQ(queued(), 1) << "the first request leaves at once";
    // At 60 frames a second 7.5 seconds are 450 frames. With the one above this makes 449, when
    // the second request is not yet due; three more make 452, when it must have left. The margin
    // keeps rounding of the frame times out of the result.
    for (int i = 0; i < 448; ++i) driver->Frame();
    EXPECT_EQ(queued(), 1);
    for (int i = 0; i < 3; ++i) driver->Frame();
    EXPECT_EQ(queued(), 2) << "the next after 7.5 s, the first still unanswered";
    for (int i = 0; i < 450; ++i) driver->Frame();
    EXPECT_EQ(queued(), 3);
    // Must come before Settle, which waits for the very replies that are being held back.
    release = true;
    Settle();
    EXPECT_EQ(Requests(kListPath), 3u);
    ASSERT_EQ(screen->lists.size(), 3u);
    // Three lists with the same room leave one room, since each list replaces the one before it.
    ASSERT_EQ(controller->rooms.user_games.size(), 1u);
    EXPECT_EQ(controller->rooms.user_games[0].room_id, 31);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"enable", "enable", "enable"}));
    Frames(1);
    EXPECT_EQ(Spinners(), 0) << "gone with the first list";

    // Opened again, then closed before any list: the spinner goes, the polling ends.
    controller->StartUpdateOfAllGameRoomsData();
    controller->StopUpdateOfAllGameRoomsData();
    Frames(1);
    EXPECT_EQ(Spinners(), 0);
    EXPECT_FALSE(controller->Polling());
    // Time for two more polls, had the polling gone on. The fourth request is the one that the new
    // start sent at once, before it was stopped.
    Seconds(16);
    EXPECT_EQ(Requests(kListPath), 4u);
}

TEST_F(FriendsGameControllerTest, ListBodiesThatDoNotReadAreEmptyListsAndMissingFieldsTakeDefaults) {
    struct Case {
        const char* body;
        size_t rooms;
    } cases[] = {{"oops", 0}, {R"({"user_games":{"room_id":3}})", 0}, {R"({"user_games":[{"room_id":3}]})", 1}};
    Open();
    for (const Case& c : cases) {
        server.Script(kListPath, Reply{200, c.body});
        // Cleared so that each case sees its own list alone. The list of the last case stays, and
        // the checks after the loop read it.
        screen->lists.clear();
        controller->GetAllRoomsDataRequest();
        Settle();
        ASSERT_EQ(screen->lists.size(), 1u) << c.body;
        ASSERT_EQ(screen->lists[0].user_games.size(), c.rooms) << c.body;
        // An unreadable body with status 200 is treated as an empty list and not as a server
        // failure, so no pop-up appears.
        EXPECT_EQ(PopUp(), nullptr);
    }
    const NetworkGameRoomData& room = screen->lists[0].user_games[0];
    EXPECT_EQ(room.room_id, 3);
    EXPECT_TRUE(room.users.empty());
    EXPECT_EQ(room.finished, 0);
}

TEST_F(FriendsGameControllerTest, ACreationSendsItsBodyInOrderOnceAndJoinsTheRoomAlsoAfterGoingBack) {
    // A player who last played a game with per-hill results carries them; a new player has none.
    for (bool played : {true, false}) {
        SCOPED_TRACE(played ? "played before" : "new player");
        // The delay of 0.2 seconds keeps the creation in flight while the second tap and the stop
        // below take place.
        server.Script(kCreatePath, Reply{200, kRoom, "application/json", 0.2});
        Open();
        holder->playerData.playerGender = 1;
        holder->playerData.jumperData.head = 4;
        holder->playerData.jumperData.torso = 5;
        holder->playerData.jumperData.foot = 6;
        std::vector<PlayerWinHill> results{{"Ola", 2}, {"Matti", 1}};
        // Also clears the game that the pass before has joined, which would otherwise pass for one
        // played earlier.
        Globals::instance()->gameInfo = nullptr;
        if (played) {
            Globals::instance()->gameInfo = std::make_shared<GameInfo>();
            Globals::instance()->gameInfo->playersWinHill = results;
        }
        controller->StartUpdateOfAllGameRoomsData();
        controller->CreateFriendsGameRequest({"fb-jonas", "fb-kasia"}, {5, 1});
        controller->CreateFriendsGameRequest({"fb-jonas", "fb-kasia"}, {5, 1});  // a double tap
        // Stopping ends only the polling; the creation goes on and its reply still joins the room.
        controller->StopUpdateOfAllGameRoomsData();  // back to the rivalry menu before the reply
        Settle();
        Frames(2);
        auto sent = server.RequestsTo(kCreatePath);
        // The server keeps its record over both passes, one creation from each, so the second pass
        // finds two and looks at the last.
        ASSERT_EQ(sent.size(), played ? 1u : 2u);
        // Compared as text, so the order of the fields counts too. The name is the one the player
        // has in the game, not the one from Facebook.
        EXPECT_EQ(sent.back().body, R"({"user_id":"123","ios":false,"name":"Ola","gender":1,"avatar":{"head":4,"torso":5,"foot":6},)"
                                R"("invited_friends":["fb-jonas","fb-kasia"],"hills":[5,1]})");
        auto joined = std::dynamic_pointer_cast<GameInfoMultiplayerFriends>(Globals::instance()->gameInfo);
        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(joined->gameType, GameType::FRIENDS_GAME);
        // The reply has the hills as numbers; the game keeps them as text in the same order.
        EXPECT_EQ(joined->hillsId, (std::vector<std::string>{"5", "1"}));
        EXPECT_EQ(joined->room_id, 31);
        ASSERT_NE(joined->getHumanData(), nullptr);
        // The human player gets the name from Facebook, although the request says "Ola" and the
        // reply "OLA".
        EXPECT_EQ(joined->getHumanData()->EntityName(), "Ala Nowak");
        EXPECT_EQ(joined->playersWinHill.size(), played ? 2u : 0u);
        if (played) {
            EXPECT_EQ(joined->playersWinHill[1].name, "Matti");
        }
        EXPECT_EQ(Scene(), FriendsGameControllerNetwork::kRoomScene);
        // Counted to show that the double tap reports one created game and not two.
        int created = 0;
        for (const auto& e : analytics->events)
            created += e.name == "Rozgrwyka" && e.parameters.at("Typ") == engine::EventValue("FacebookGameCreated");
        EXPECT_EQ(created, 1);
        // Shuts this engine down so that Open can boot a new one for the next pass.
        driver.reset();
    }
}

TEST_F(FriendsGameControllerTest, FailuresEnableOrDisableCreationAndThePopUpsOkGoesBackToTheMenu) {
    struct Case {
        const char* what;
        const char* path;
        Reply reply;
        // The calls in their order: the first comes from the failure itself, "back" only from the
        // press on the pop-up's button. A failed list leaves creation enabled, a failed creation
        // leaves it disabled.
        std::vector<std::string> calls;
    } cases[] = {
        {"the list fails", kListPath, {500, ""}, {"enable", "back"}},
        {"the creation fails", kCreatePath, {500, ""}, {"disable", "back"}},
        // Once joined room -1.
        {"the creation's reply is no room", kCreatePath, {200, R"({"users":[{"name":"OLA"}],"hills":[5]})"}, {"disable", "back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scripted before Open, so the failing reply is in place when the request is made.
        server.Script(c.path, c.reply);
        Open();
        if (std::string(c.path) == kListPath)
            controller->GetAllRoomsDataRequest();
        else
            controller->CreateFriendsGameRequest({"fb-jonas"}, {5});
        Settle();
        Frames(2);
        ASSERT_NE(PopUp(), nullptr);
        // The button is searched for at any depth below the pop-up and pressed through its click
        // event, as a player's tap would do.
        auto* ok = engine::FindDeepChildObject(PopUp()->gameObject(), "AcceptButton");
        ASSERT_NE(ok, nullptr);
        ok->GetComponent<engine::Button>()->onClick.Invoke();
        Seconds(1);
        EXPECT_EQ(screen->calls, c.calls);
        // No failure may leave a half-joined game or change the scene.
        EXPECT_EQ(Globals::instance()->gameInfo, nullptr);
        EXPECT_EQ(Scene(), kBlank);
        EXPECT_FALSE(controller->CreationInFlight()) << "a new try may be sent";
        driver.reset();
    }
}

TEST_F(FriendsGameControllerTest, TheEndScreensForgetAFinishedFriendsRoomThroughAControllerOfTheirOwn) {
    server.Script(kForgetPath, Reply{200, R"({"result":-1})"});  // not read: no pop-up
    Open(false);
    NetworkGameRoomData room = engine::Json::Read<NetworkGameRoomData>(kRoom);
    // Both games are made from the same room and differ only in their type, so the type alone
    // decides whether the room is forgotten.
    auto quick = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {"Ola"}, room);
    auto friends = GameInfoMultiplayer::Create(GameType::FRIENDS_GAME, GameInfoMultiplayer::HillIds(room), {"Ola"}, room);
    auto* prize = engine::GameObject::Create("PrizeSceneController");
    Globals::instance()->gameInfo = quick;
    // The call is given the object of the calling screen and adds a controller to it to send the
    // request, which the check for the component below confirms.
    PrizeSceneServices::Get().forgetFriendsRoom(*prize);
    Settle();
    EXPECT_EQ(Requests(kForgetPath), 0u) << "a quick game has no room to forget";

    Globals::instance()->gameInfo = friends;
    PrizeSceneServices::Get().forgetFriendsRoom(*prize);
    auto* results = engine::GameObject::Create("EndScreen");
    // The component forgets the room by itself when it starts, so nothing more than adding it and
    // running frames is needed.
    results->AddComponent<LoadMainMenu>();
    Frames(2);
    auto sent = server.RequestsTo(kForgetPath);
    // One request from the prize scene and one from the end screen, both for room 31.
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) EXPECT_EQ(request.body, R"({"user_id":"123","ios":false,"room_id":31})");
    EXPECT_NE(prize->GetComponent<FriendsGameControllerNetwork>(), nullptr);
    EXPECT_NE(results->GetComponent<FriendsGameControllerNetwork>(), nullptr);
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(FriendsGameControllerTest, AJoinFromOutsideTheScreenAndTheDevelopmentAids) {
    server.Script(kListPath, Reply{200, R"({"user_games":[)" + std::string(kRoom) + "]}"});
    Open();
    // TestJoinRoom looks the room up in the last list received, so a list has to be fetched first.
    controller->GetAllRoomsDataRequest();
    Settle();
    controller->TestJoinRoom(31);
    controller->TestCreateFriendsGameRequest();
    Frames(2);
    EXPECT_EQ(Globals::instance()->gameInfo, nullptr) << "the aids act only when switched on";
    EXPECT_EQ(Requests(kCreatePath), 0u);
    // From here on the aids act, so the same join that did nothing above now works, provided the
    // room is in the list.
    engine::Settings::Get().Set("development.aids", "true", "test");
    controller->TestJoinRoom(99);
    Frames(1);
    EXPECT_EQ(Globals::instance()->gameInfo, nullptr) << "no such room in the list";
    controller->TestJoinRoom(31);
    Frames(2);
    EXPECT_NE(Globals::instance()->gameInfo, nullptr);
    EXPECT_EQ(Scene(), FriendsGameControllerNetwork::kRoomScene);

    // The room summary of the main menu joins with no friends-games screen in the scene.
    Globals::instance()->gameInfo = nullptr;
    // Leaves the room scene and with it the friends-games screen, so the join below can lean on
    // neither and the scene check at the end shows a new change.
    driver->engine().LoadScene(kBlank);
    Frames(1);
    // The room is handed over whole, so this join needs no list fetched beforehand.
    OnlineServices::Current().JoinFriendsRoom(engine::Json::Read<NetworkGameRoomData>(kRoom));
    Frames(2);
    auto joined = std::dynamic_pointer_cast<GameInfoMultiplayerFriends>(Globals::instance()->gameInfo);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->gameType, GameType::FRIENDS_GAME);
    EXPECT_EQ(Scene(), FriendsGameControllerNetwork::kRoomScene);
}
