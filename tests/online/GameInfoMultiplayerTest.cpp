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
    EXPECT_EQ(Names(game->playersData), (std::vector<std::string>{"Ola", "Kasia", "Matti", "Jonas"}));
    EXPECT_EQ(game->playersData[3]->avatar, "shop_helmet_1_female") << "a user who never sent a look";
    EXPECT_EQ(game->playersData[0]->unique_id, 0);
    EXPECT_EQ(game->playersData[1]->unique_id, -1);
    EXPECT_EQ(game->playersData[2]->unique_id, -2);
    EXPECT_EQ(game->playersData[1]->avatar, "shop_helmet_4_female");
    EXPECT_EQ(game->playersData[1]->gender, GENDER::FEMALE);
    EXPECT_EQ(game->playersData[1]->helmetID, 4);
    EXPECT_EQ(game->playersData[2]->avatar, "shop_helmet_3_male");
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
    } cases[] = {
        {0, {}, -1, 0, -1, false},                                         // first series, not jumped
        {0, {{97.5f, "118.4"}}, 97.5f, 0, 118.4f, true},                   //
        {1, {{97.5f, "118.4"}}, 97.5f, -1, 118.4f, false},                 // second series, not jumped
        {1, {{97.5f, "118.4"}, {101, "124.5"}}, 97.5f, 101, 242.9f, true},  //
        {1, {}, -1, -1, -1, false},                                        // never jumped at all
        {2, {{97.5f, "118.4"}, {101, "124.5"}, {88, "bad"}}, 88, 0, 0, true},  // an unreadable score reads 0
    };
    for (const Case& c : cases) {
        PlayerScore player;
        auto user = RoomUser("Kasia", c.moves);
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

// A reply that is no room of ours, a refused one and a failed move all end the room: the pop-up,
// whose OK leads to the main menu, and every later reply is ignored.
TEST_F(OnlineRoomTest, BrokenRepliesAndFailedMovesOpenTheConnectionPopUp) {
    struct Case {
        const char* what;
        fakes::FakeGameServer::Reply roomReply;
        bool failMove;
        bool noInternet;
    } cases[] = {
        {"no JSON", {200, "<html>"}, false, false},
        {"no users", {200, R"({"room_id":7})"}, false, false},
        {"another room", {200, fakes::RoomReply(RoomState(8, kHills, {}, NS::InGame, 0, 45))}, false, false},
        {"refused", {200, R"({"result":-1})"}, false, false},
        {"dropped", {200, "", "application/json", 0, true}, false, true},
        {"failed move", {200, fakes::RoomReply(RoomState(kRoom, kHills, {}, NS::InGame, 0, 45))}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::FakeGameServer local;
        engine::Settings::Get().Set("server.baseAddress", local.baseUrl());
        fakes::RoomTimeline steps(local);
        steps.AddReply(c.roomReply);
        if (c.failMove) steps.SetMoveReply({200, R"({"result":-1})"});
        Boot();
        if (c.noInternet) device->reachability = engine::NetworkReachability::NotReachable;
        auto game = EnterRoom(RoomState(kRoom, kHills, {RoomUser("Ola")}, NS::InGame, 0, 45));
        if (c.failMove) game->SendJumpResultRequest(100, 100);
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
