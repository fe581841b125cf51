#include <climits>

#include "core/ui/CenterPanelManager.h"
#include "core/ui/NoInternetPanelManager.h"
#include "core/ui/ServerProblemPanelManager.h"
#include "engine/io/Json.h"
#include "engine/ui/Canvas.h"
#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameControllerFastGame.h"
#include "modes/SummaryScreenInGameGUI.h"
#include "online/OnlineRoomFixture.h"
#include "online/TimerMultiplayer.h"

using fakes::RoomState;
using fakes::RoomUser;
using NS = NetworkGameState;

namespace {
constexpr int kRoom = 7;
const std::vector<int> kHills{1, 5};

SummaryScreenInGameControllerFastGame* Screen() {
    return engine::FindObjectOfType<SummaryScreenInGameControllerFastGame>(true);
}
SummaryScreenInGameGUI* Standings() { return engine::FindObjectOfType<SummaryScreenInGameGUI>(true); }
std::vector<std::string> Names(const std::vector<PlayerScoreRef>& rows) {
    std::vector<std::string> names;
    for (auto& row : rows) names.push_back(row->playerName);
    return names;
}
PlayerScoreRef Row(const GameInfo& game, const std::string& name) {
    for (auto& row : game.playersData)
        if (row->playerName == name) return row;
    return nullptr;
}
HttpResponse RoomReply(const NetworkGameRoomData& room) {
    HttpResponse reply;
    reply.requestType = HttpRequestType::GetRoomState;
    reply.result = HttpResponseResult::Ok;
    reply.data = engine::Json::Write(room);
    return reply;
}
}  // namespace

TEST_F(OnlineRoomTest, CreationNumbersTheOtherPlayersAndSkipsNamesakes) {
    Boot();
    auto room = RoomState(kRoom, kHills,
                          {RoomUser("Kasia", {}, 4, 1), RoomUser("Ola"), RoomUser("Matti", {}, 3), RoomUser("Kasia", {}, 9),
                           RoomUser("Jonas", {}, 0, 1)},
                          NS::InGame, 0, 45);
    auto game = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {"Ola"}, room);
    // The room's order, the local player in its place: equal results list alike on every instance.
    EXPECT_EQ(Names(game->playersData), (std::vector<std::string>{"Kasia", "Ola", "Matti", "Jonas"}));
    EXPECT_EQ(Row(*game, "Jonas")->avatar, "shop_helmet_1_female") << "a user who never sent a look";
    EXPECT_EQ(Row(*game, "Ola")->unique_id, 0);
    EXPECT_EQ(Row(*game, "Kasia")->unique_id, -1);
    EXPECT_EQ(Row(*game, "Matti")->unique_id, -2);
    EXPECT_EQ(Row(*game, "Jonas")->unique_id, -3);
    EXPECT_EQ(Row(*game, "Kasia")->avatar, "shop_helmet_4_female");
    EXPECT_EQ(Row(*game, "Kasia")->gender, GENDER::FEMALE);
    EXPECT_EQ(Row(*game, "Kasia")->helmetID, 4);
    EXPECT_EQ(Row(*game, "Matti")->avatar, "shop_helmet_3_male");
    EXPECT_EQ(game->roundType, RoundType::SERIES1);
    EXPECT_EQ(game->hillId, "1");
    EXPECT_EQ(game->getMaxWiningPosition(), INT_MAX);
    EXPECT_TRUE(game->Playable());
    // No gain in the room yet: nothing to show on the prize scene.
    EXPECT_EQ(game->GetUserGainedRanking(), INT_MAX);
    room.users[1].gain = 12;
    game->currentRoomData = room;
    EXPECT_EQ(game->GetUserGainedRanking(), 12);
}

TEST_F(OnlineRoomTest, RemotePlayersTakeTheMovesOfTheSeriesRunning) {
    Boot();
    auto room = RoomState(kRoom, kHills, {RoomUser("Kasia")}, NS::InGame, 0, 45);
    auto game = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {"Ola"}, room);
    struct Case {
        int round;
        std::vector<std::pair<float, std::string>> moves;
        float dist1, dist2, score;
        bool changed;
        std::vector<int> series = {};  // the moves' series, when not 0, 1, 2, ...
    } cases[] = {
        {0, {}, -1, 0, -1, false},                                         // first series, not jumped
        {0, {{97.5f, "118.4"}}, 97.5f, 0, 118.4f, true},                   //
        {1, {{97.5f, "118.4"}}, 97.5f, -1, 118.4f, false},                 // second series, not jumped
        {1, {{97.5f, "118.4"}, {101, "124.5"}}, 97.5f, 101, 242.9f, true},  //
        {1, {}, -1, -1, -1, false},                                        // never jumped at all
        {2, {{97.5f, "118.4"}, {101, "124.5"}, {88, "bad"}}, 88, 0, 0, true},  // an unreadable score reads 0
        // A skipped hill shows no jump, not the last hill's; moves are found by their series.
        {3, {{97.5f, "118.4"}, {101, "124.5"}}, -1, -1, -1, false, {0, 1}},
        {2, {{97.5f, "118.4"}}, -1, 0, -1, false, {0}},
        {3, {{99, "120.0"}, {103, "126.5"}}, 99, 103, 246.5f, true, {2, 3}},
        {3, {{103, "126.5"}}, -2, 103, 126.5f, true, {3}},  // only the second series jumped
        {3, {{97.5f, "118.4"}, {99, "120.0"}}, 99, -1, 120, false, {0, 2}},
        {1, {{97.5f, "118.4"}, {101, "124.5"}}, 97.5f, 101, 242.9f, true, {-1, -1}},  // no series named: by place
    };
    for (const Case& c : cases) {
        PlayerScore player;
        auto user = RoomUser("Kasia", c.moves);
        for (size_t i = 0; i < c.series.size(); ++i) user.moves[i].roundId = c.series[i];
        room.current_round = c.round;
        EXPECT_EQ(game->UpdatePlayerData(user, player, room), c.changed) << c.round << " " << c.moves.size();
        EXPECT_FLOAT_EQ(player.dist1, c.dist1) << c.round << " " << c.moves.size();
        EXPECT_FLOAT_EQ(player.dist2, c.dist2) << c.round << " " << c.moves.size();
        EXPECT_NEAR(player.score, c.score, 1e-3) << c.round << " " << c.moves.size();
    }
}

TEST_F(OnlineRoomTest, TheJumpGoesAsASignedMoveAndTheNextSeriesIsAwaited) {
    Boot();
    engine::Settings::Get().Set("server.signatureMove", "wxyz01234567");
    timeline.Add(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45));
    auto game = EnterRoom(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45));
    game->SendJumpResultRequest(131.5f, 97.5f);
    Settle();
    auto moves = server.RequestsTo(fakes::kNewMovePath);
    ASSERT_EQ(moves.size(), 1u);
    auto body = engine::Json::Parse(moves[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["user_id"], "123");
    EXPECT_EQ((*body)["room_id"], kRoom);
    EXPECT_EQ((*body)["tournament"], 0);
    EXPECT_EQ((*body)["move"]["score"], "97.5");
    EXPECT_EQ((*body)["move"]["roundId"], 0);
    EXPECT_EQ((*body)["move"]["hillId"], 1);
    EXPECT_EQ((*body)["s"], "6dd7183edf490696cc0b101c85cd0bb2");  // MD5 of "123" "131" "97" and the constant
    EXPECT_EQ(game->round_id, 1);
}

// A reply that is no room of ours and a refused or failed one end the room: the pop-up, whose OK
// leads to the main menu, and every later reply is ignored.
TEST_F(OnlineRoomTest, BrokenRoomRepliesOpenTheConnectionPopUp) {
    struct Case {
        const char* what;
        fakes::FakeGameServer::Reply roomReply;
        bool noInternet;
    } cases[] = {
        {"no JSON", {200, "<html>"}, false},
        {"no users", {200, R"({"room_id":7})"}, false},
        {"another room", {200, fakes::RoomReply(RoomState(8, kHills, {}, NS::InGame, 0, 45))}, false},
        {"refused", {200, R"({"result":-1})"}, false},
        {"dropped", {200, "", "application/json", 0, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::FakeGameServer local;
        engine::Settings::Get().Set("server.baseAddress", local.baseUrl());
        fakes::RoomTimeline steps(local);
        steps.AddReply(c.roomReply);
        Boot();
        if (c.noInternet) device->reachability = engine::NetworkReachability::NotReachable;
        auto game = EnterRoom(RoomState(kRoom, kHills, {RoomUser("Ola")}, NS::InGame, 0, 45));
        Settle();
        EXPECT_TRUE(game->isNetworkProblem);
        CenterPanelManager* panel = engine::FindObjectOfType<CenterPanelManager>();
        ASSERT_NE(panel, nullptr);
        if (c.noInternet)
            EXPECT_NE(engine::FindObjectOfType<NoInternetPanelManager>(), nullptr);
        else
            EXPECT_NE(engine::FindObjectOfType<ServerProblemPanelManager>(), nullptr);
        EXPECT_FALSE(Controller()->Polling());
        // Later replies change nothing.
        game->OnMessageReceived(RoomReply(RoomState(kRoom, kHills, {RoomUser("Ola")}, NS::PauseBetweenRounds, 0, 9)));
        EXPECT_EQ(game->currentRoomData.game_state, static_cast<int>(NS::InGame));
        engine::GetComponentFromNamedChild<engine::Button>(panel->gameObject(), "AcceptButton")->onClick.Invoke();
        Frames(120);
        EXPECT_EQ(driver->engine().activeScene().name, "MainMenu");
        driver.reset();
    }
}

// The room's state tells what counted: a move the server refused, or whose reply never came,
// leaves the room running and the player in it.
TEST_F(OnlineRoomTest, ARefusedOrLostMoveChangesNothing) {
    struct Case {
        const char* what;
        fakes::FakeGameServer::Reply moveReply;
        size_t attempts;  // the queue tries a failed request twice
    } cases[] = {
        {"refused", {200, R"({"result":-1})"}, 1},
        {"server error", {500, ""}, 2},
        {"dropped", {200, "", "application/json", 0, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::FakeGameServer local;
        engine::Settings::Get().Set("server.baseAddress", local.baseUrl());
        fakes::RoomTimeline steps(local);
        auto running = RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45);
        steps.Add(running);
        steps.SetMoveReply(c.moveReply);
        Boot();
        auto game = EnterRoom(running);
        game->SendJumpResultRequest(100, 100);
        Settle();
        EXPECT_EQ(local.RequestsTo(fakes::kNewMovePath).size(), c.attempts);
        EXPECT_FALSE(game->isNetworkProblem);
        EXPECT_EQ(engine::FindObjectOfType<CenterPanelManager>(), nullptr);
        EXPECT_EQ(game->round_id, 1);
        // The room goes on being followed.
        game->OnMessageReceived(RoomReply(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")},
                                                    NS::PauseBetweenRounds, 0, 9)));
        EXPECT_EQ(game->currentRoomData.game_state, static_cast<int>(NS::PauseBetweenRounds));
        driver.reset();
    }
}

TEST_F(OnlineRoomTest, ARoomOnAHillTheGameLacksIsAServerProblem) {
    Boot();
    auto game = EnterRoom(RoomState(kRoom, {1, 99999}, {RoomUser("Ola")}, NS::InGame, 0, 45));
    EXPECT_FALSE(game->Playable());
    EXPECT_NE(engine::FindObjectOfType<ServerProblemPanelManager>(), nullptr);
    EXPECT_EQ(Requests(fakes::kRoomStatePath), 0u);
}

TEST_F(OnlineRoomTest, AFailedReplyWithNoRoomSceneIsDropped) {
    Boot();
    auto room = RoomState(kRoom, kHills, {RoomUser("Kasia")}, NS::InGame, 0, 45);
    auto game = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {"Ola"}, room);
    HttpResponse failed;
    failed.requestType = HttpRequestType::GetRoomState;
    failed.result = HttpResponseResult::HttpError;
    game->OnMessageReceived(failed);
    EXPECT_FALSE(game->isNetworkProblem);
    EXPECT_EQ(engine::FindObjectOfType<CenterPanelManager>(), nullptr);
}

// While the summary is hidden a reply only refreshes the other players; once it shows, the status
// line and its countdown follow the server.
TEST_F(OnlineRoomTest, TheSummaryFollowsTheServerOnceShown) {
    Boot();
    timeline.Add(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45));
    auto game = EnterRoom(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45));
    auto jumped = RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia", {{97.5f, "118.4"}})}, NS::InGame, 0, 12);
    game->OnMessageReceived(RoomReply(jumped));
    EXPECT_FLOAT_EQ(Row(*game, "Kasia")->dist1, 97.5f);
    EXPECT_EQ(TextOf("MultiPlayerText"), "");
    EXPECT_EQ(game->timerData, nullptr);
    EXPECT_TRUE(Standings()->GetAllPlayerScore().empty());

    // The local jump has gone: the summary shows while the series runs on.
    game->SendJumpResultRequest(40, 60);
    Settle();
    Screen()->FadeIn();
    jumped.users[1].moves[0].distance = 99;
    game->OnMessageReceived(RoomReply(jumped));
    EXPECT_EQ(TextOf("MultiPlayerText"), "Waiting for the other players");
    EXPECT_EQ(TextOf("MultiPlayerTimer"), "12s");
    EXPECT_EQ(Standings()->GetRoundType(), RoundType::SERIES1);
    EXPECT_EQ(Names(Standings()->GetAllPlayerScore()), (std::vector<std::string>{"Kasia", "Ola"}));
    auto data = game->timerData;
    ASSERT_NE(data, nullptr);

    // The text starts once per pause; the countdown follows the server by 2 s or more.
    struct {
        float shown;
        int server;
        float after;
    } resync[] = {{11.5f, 10, 11.5f}, {12.5f, 10, 10}, {3, 0, 1}};
    for (auto c : resync) {
        data->actualTime = c.shown;
        jumped.time_left = c.server;
        game->OnMessageReceived(RoomReply(jumped));
        EXPECT_EQ(game->timerData, data);
        EXPECT_FLOAT_EQ(data->actualTime, c.after) << c.shown << " against " << c.server;
    }
    auto pause = jumped;
    pause.game_state = static_cast<int>(NS::PauseBetweenRounds);
    pause.time_left = 10;
    game->OnMessageReceived(RoomReply(pause));
    EXPECT_EQ(TextOf("MultiPlayerText"), "Second series starts in ");
    EXPECT_EQ(TextOf("MultiPlayerTimer"), "10s");
    EXPECT_NE(game->timerData, data);
}

// The prize record of a quick game: coins and experience, an epic chest for the winner, none for
// the 2nd and 3rd, and a common chest for the 4th and below when the draw is at most 6.
TEST_F(OnlineRoomTest, ThePrizesFollowThePlaceAndTheDraw) {
    Boot();
    timeline.Add(RoomState(kRoom, kHills, {}, NS::InGame, 0, 45));
    std::vector<NetworkUser> users{RoomUser("A"), RoomUser("B"), RoomUser("C"), RoomUser("D"), RoomUser("Ola")};
    users[4].gain = -7;
    struct {
        int place;
        float draw;
        std::vector<LootBoxType> chests;
    } cases[] = {{5, 6.0f, {LootBoxType::COMMON}}, {5, 6.01f, {}}, {4, 0, {LootBoxType::COMMON}},
                 {1, 100, {LootBoxType::EPIC}},    {2, 0, {}},      {3, 0, {}}};
    for (auto c : cases) {
        auto game = EnterRoom(RoomState(kRoom, kHills, users, NS::InGame, 0, 45));
        game->currentRoomData.users = users;
        // Scores that put Ola in the place.
        float others = 100;
        for (auto& row : game->playersData)
            if (row->playerName != "Ola") row->score = others--;
        Row(*game, "Ola")->score = 101.5f - static_cast<float>(c.place);
        game->getScore();
        ASSERT_EQ(game->getHumanData()->position, c.place);
        Screen()->drawPercent = [d = c.draw] { return d; };
        Globals::instance()->prizeDataDTO = nullptr;
        Screen()->CreatePrizesMenu();
        auto record = Globals::instance()->prizeDataDTO;
        ASSERT_NE(record, nullptr);
        std::vector<LootBoxType> chests;
        for (auto& chest : record->prizesLootBoxes) chests.push_back(chest.lootBoxType);
        EXPECT_EQ(chests, c.chests) << "place " << c.place << " draw " << c.draw;
        ASSERT_EQ(record->prizesItems.size(), 2u);
        EXPECT_EQ(record->prizesItems[0].itemType, ItemType::MONEY);
        EXPECT_EQ(record->prizesItems[1].itemType, ItemType::XP);
        EXPECT_EQ(record->gainedRankingPoints, -7);
        EXPECT_EQ(record->localPlayerName, "Ola");
    }
}

// The room's players stand in the server's order on every instance, the local one among them, so
// equal results list alike everywhere.
TEST_F(OnlineRoomTest, EqualResultsListAlikeOnEveryInstance) {
    Boot();
    auto room = RoomState(kRoom, kHills,
                          {RoomUser("Kasia", {{100, "110.0"}}), RoomUser("Ola", {{100, "110.0"}}),
                           RoomUser("Matti", {{100, "110.0"}})},
                          NS::PauseBetweenRounds, 0, 10);
    for (const char* local : {"Ola", "Kasia", "Matti"}) {
        auto game = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {local}, room);
        for (const NetworkUser& user : room.users) game->UpdatePlayerData(user, *Row(*game, user.name), room);
        EXPECT_EQ(Names(game->sortPlayersByScore(game->playersData)),
                  (std::vector<std::string>{"Kasia", "Ola", "Matti"}))
            << "on " << local << "'s instance";
    }
}

// Everybody in a room jumps at once: the jump's place counts every jump as it stands, the leader's
// too (the offline rule, which counts only the rows placed below, showed 1 here).
TEST_F(OnlineRoomTest, TheJumpsPlaceCountsEveryJumpOfTheRoom) {
    Boot();
    auto room = RoomState(kRoom, kHills,
                          {RoomUser("Kasia", {{110, "130.0"}, {112, "132.0"}}), RoomUser("Ola", {{100, "120.0"}}),
                           RoomUser("Matti", {{95, "100.0"}})},
                          NS::InGame, 1, 30);
    auto game = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {"Ola"}, room);
    for (const NetworkUser& user : room.users) game->UpdatePlayerData(user, *Row(*game, user.name), room);
    game->getScore();
    game->roundType = RoundType::SERIES2;
    ASSERT_EQ(Row(*game, "Ola")->position, 2);
    EXPECT_EQ(game->predictHumanPosition(118, 250), 2);
    EXPECT_EQ(game->predictHumanPosition(125, 270), 1);
    // Nothing of the trial stays.
    EXPECT_FLOAT_EQ(Row(*game, "Ola")->score, 120);
    EXPECT_FLOAT_EQ(Row(*game, "Ola")->dist2, -1);
    EXPECT_EQ(Row(*game, "Ola")->position, 2);
    EXPECT_EQ(Row(*game, "Kasia")->position, 1);
}
