#include "online/OnlineScenes.h"

#include "core/server/HttpResponse.h"
#include "core/state/Globals.h"
#include "engine/io/Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "modes/SummaryScreenInGameController.h"
#include "online/GameInfoMultiplayer.h"
#include "online/NetworkGameRoomController.h"
#include "online/QuickGameTemplates.h"
#include "online/RoomWidgets.h"
#include "online/TimerMultiplayer.h"
#include "online/rivalry/RivalryController.h"
#include "online/rivalry/RivalryPreview.h"
#include "online/rankings/RankingsPreview.h"

namespace {

NetworkUser User(const std::string& name, int head, int gender, std::vector<std::pair<float, std::string>> jumps) {
    return NetworkUser::WithJumps(name, std::move(jumps), head, gender);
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
    model->round_id = 1;
    engine::GameObject* root = engine::Instantiate(SummaryScreenInGameController::kTemplate);
    if (!root) return;
    root->setName(GameInfoMultiplayer::kSummaryObject);
    // As in the room: only the model brings the buttons that lead on.
    RoomWidgets::SetButtonOn(engine::FindDeepChildObject(root, "Proceed"), false);
    RoomWidgets::SetButtonOn(engine::FindDeepChildObject(root, "Retry_GoldButton"), false);
    if (auto* screen = root->GetComponent<SummaryScreenInGameController>()) screen->FadeIn();
    HttpResponse reply;
    reply.requestType = HttpRequestType::GetRoomState;
    reply.result = HttpResponseResult::Ok;
    reply.data = engine::Json::Write(room);
    model->OnMessageReceived(reply);
}

}  // namespace

void OnlineScenes::Register() {
    NetworkGameRoomController::Register();
    QuickGameTemplates::Register();
    RivalryController::Register();
    RivalryPreview::Register();
    RankingsPreview::Register();
    engine::Engine::RegisterScene(kSummaryPreview, ShowSummaryPreview);
}
