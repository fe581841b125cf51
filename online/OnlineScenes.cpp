#include "online/OnlineScenes.h"

#include "core/server/HttpResponse.h"
#include "core/state/Globals.h"
#include "engine/io/Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "modes/SummaryScreenInGameController.h"
#include "online/GameInfoMultiplayer.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/NetworkGameRoomFriendsController.h"
#include "online/SummaryScreenInGameControllerOnlineTournament.h"
#include "online/NetworkGameRoomController.h"
#include "online/QuickGameTemplates.h"
#include "online/RoomWidgets.h"
#include "online/TimerMultiplayer.h"
#include "online/rivalry/RivalryController.h"
#include "online/rivalry/RivalryPreview.h"
#include "online/rankings/RankingsPreview.h"
#include "online/TimerMultiplayerFriends.h"

namespace {

NetworkUser User(const std::string& name, int head, int gender, std::vector<std::pair<float, std::string>> jumps) {
    return NetworkUser::WithJumps(name, std::move(jumps), head, gender);
}

// The series summary as the room opens it after the first round: only the model brings the buttons
// that lead on.
bool OpenSummary(GameInfoMultiplayer& model) {
    model.round_id = 1;
    engine::GameObject* root = engine::Instantiate(SummaryScreenInGameController::kTemplate);
    if (!root) return false;
    root->setName(GameInfoMultiplayer::kSummaryObject);
    RoomWidgets::SetButtonOn(engine::FindDeepChildObject(root, "Proceed"), false);
    RoomWidgets::SetButtonOn(engine::FindDeepChildObject(root, "Retry_GoldButton"), false);
    if (auto* screen = root->GetComponent<SummaryScreenInGameController>()) screen->FadeIn();
    return true;
}

HttpResponse RoomReply(HttpRequestType type, const NetworkGameRoomData& room) {
    HttpResponse reply;
    reply.requestType = type;
    reply.result = HttpResponseResult::Ok;
    reply.data = engine::Json::Write(room);
    return reply;
}

// A quick game's first series on its first hill: the local player has jumped, two others too, one
// is still on the bench; the summary waits for the others with the round's countdown running.
void ShowSummaryPreview() {
    engine::GameObject::Create("TimerMultiplayer")->AddComponent<TimerMultiplayer>();
    NetworkGameRoomData room;
    room.room_id = 7;
    room.hills = {1, 5, 9};
    room.started = 1;
    room.game_state = static_cast<int>(NetworkGameState::InGame);
    room.time_left = 27;
    room.time_between_rounds = 10;
    room.time_between_series = 20;
    room.users = {User("You", 1, 0, {}), User("Kasia", 2, 1, {{97.5f, "118.4"}}),
                  User("Matti", 3, 0, {{101.0f, "124.9"}}), User("Jonas", 5, 0, {})};
    auto model = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {"You"}, room);
    Globals::instance()->gameInfo = model;
    if (PlayerScoreRef local = model->getHumanData()) {
        local->dist1 = 99.5f;
        local->score = 121.2f;
    }
    if (!OpenSummary(*model)) return;
    model->OnMessageReceived(RoomReply(HttpRequestType::GetRoomState, room));
}

// A game played in turns after the player's first series of the first hill, with the summary open:
// a friends game whose second series is the player's turn, or a tournament still waiting for
// others with hours to go.
void ShowTurnPreview(bool tournament) {
    engine::GameObject::Create("TimerMultiplayer")->AddComponent<TimerMultiplayerFriends>();
    NetworkGameRoomData room;
    room.room_id = 12;
    room.hills = {1, 5};
    room.started = 1;
    room.game_state = static_cast<int>(NetworkGameState::InGame);
    room.current_round = tournament ? 0 : 1;
    room.time_left = tournament ? 3725 : 20 * 3600;
    room.users = {User("You", 1, 0, {{99.5f, "121.2"}}), User("Kasia", 2, 1, {{97.5f, "118.4"}}),
                  User("Matti", 3, 0, tournament ? std::vector<std::pair<float, std::string>>{}
                                                 : std::vector<std::pair<float, std::string>>{{101.0f, "124.9"}}),
                  User("Jonas", 5, 0, {{92.0f, "104.1"}})};
    std::shared_ptr<GameInfoMultiplayerFriends> model;
    if (tournament) {
        NetworkOnlineTournament data;
        data.id = 3;
        data.hills = room.hills;
        data.series_times = {{0, "2026-12-27 18:00:00", "2026-12-27 20:00:00"}, {1, "2026-12-28 18:00:00", "2026-12-28 20:00:00"},
                             {2, "2026-12-29 18:30:00", "2026-12-29 20:00:00"}, {3, "2026-12-30 18:00:00", "2026-12-30 20:00:00"}};
        model = GameInfoMultiplayerOnlineTournament::Make(room, "You", data);
    } else {
        // No social log-in in a preview: the players keep the room's names (a friends game would
        // rename them), yet the screen is the friends game's.
        model = GameInfoMultiplayerFriends::Make(GameType::FAST_GAME, room, "You");
        model->gameType = GameType::FRIENDS_GAME;
    }
    Globals::instance()->gameInfo = model;
    if (!OpenSummary(*model)) return;
    GameType shown = model->gameType;
    if (!tournament) model->gameType = GameType::FAST_GAME;
    model->OnMessageReceived(RoomReply(model->getRoomState, room));
    model->gameType = shown;
}

}  // namespace

void OnlineScenes::Register() {
    NetworkGameRoomFriendsController::Register();
    SummaryScreenInGameControllerOnlineTournament::Register();
    engine::Engine::RegisterScene(kFriendsTurnPreview, [] { ShowTurnPreview(false); });
    engine::Engine::RegisterScene(kTournamentTurnPreview, [] { ShowTurnPreview(true); });
    NetworkGameRoomController::Register();
    QuickGameTemplates::Register();
    RivalryController::Register();
    RivalryPreview::Register();
    RankingsPreview::Register();
    engine::Engine::RegisterScene(kSummaryPreview, ShowSummaryPreview);
}
