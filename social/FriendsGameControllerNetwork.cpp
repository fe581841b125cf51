/*
 * Sends the friends-game requests through the HTTP manager and handles the replies that come back
 * to OnMessageReceived, which sorts them by request type. A coroutine asks for the rooms list at a
 * fixed interval, and each readable list is passed to the screen until polling is stopped. A
 * creation goes out once at a time, and its reply either becomes the running game and loads the
 * room scene or ends in a connection pop-up. Partners are looked up lazily and may be missing, so
 * the calls to the screen are guarded.
 */
#include "social/FriendsGameControllerNetwork.h"

#include "core/analytics/AnalyticsController.h"
#include "core/dev/DevelopmentAids.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/state/Globals.h"
#include "core/ui/ConnectionProblemManager.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/LoadingIndicatorController.h"
#include "engine/io/Json.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "social/FacebookController.h"
#include "social/IFriendsGamesScreen.h"

using engine::Debug;
using engine::GameObject;

// The dynamic cast gives null for a running game that is not multiplayer, and the type check then
// drops the other multiplayer games. Only after both is the room id read and sent.
void FriendsGameControllerNetwork::ForgetFinishedRoom(GameObject& object) {
    Globals* g = Globals::instance();
    auto* room = g ? dynamic_cast<GameInfoMultiplayer*>(g->gameInfo.get()) : nullptr;
    if (!room || room->gameType != GameType::FRIENDS_GAME) return;
    object.GetOrAddComponent<FriendsGameControllerNetwork>()->ForgetFriendsRoom(room->orginalgameRoomData.room_id);
}

void FriendsGameControllerNetwork::Awake() { FindPartners(); }

// Fills only the pointers that are still null, so it can be called again at any time and leaves
// partners that were set from outside alone.
void FriendsGameControllerNetwork::FindPartners() {
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    if (!globals) globals = Globals::instance();
    if (!loadingCanvasController)
        if (GameObject* curtain = GameObject::Find(LoadingCanvasController::kObjectName))
            loadingCanvasController = curtain->GetComponent<LoadingCanvasController>();
    if (!uiController) uiController = gameObject()->GetComponent<IFriendsGamesScreen>();
}

// Stamps the fields that each request shares, the user id and the platform flag, then writes it as
// JSON. The request is taken by value so that the stamping does not touch the caller's copy.
// Without preferences the user id is sent empty, and without globals the flag is false.
template <class T>
void FriendsGameControllerNetwork::Send(HttpRequestType type, T request) {
    request.user_id = userPreferences ? userPreferences->playerData.userId : "";
    request.ios = globals && globals->ios;
    HttpNetworkManager::instance()->HttpRequest({this, type, engine::Json::Write(request)});
}

void FriendsGameControllerNetwork::CreateFriendsGameRequest(const std::vector<std::string>& invited_friends,
                                                            const std::vector<int>& hills) {
    // A second tap while the first is on its way would make a second room.
    if (creating_) return;
    NetworkCreateFriendsGame request;
    if (userPreferences) {
        const auto& player = userPreferences->playerData;
        request.name = player.playerName;
        request.gender = player.playerGender;
        request.avatar = {player.jumperData.head, player.jumperData.torso, player.jumperData.foot};
    }
    request.invited_friends = invited_friends;
    request.hills = hills;
    // Set before the request leaves and cleared in both OnGameCreated and OnCreationFailed. A new
    // way for a creation to end must clear it too, or later calls would return at the guard above.
    creating_ = true;
    Send(HttpRequestType::CreateNewFriendsGame, std::move(request));
}

void FriendsGameControllerNetwork::GetAllRoomsDataRequest() {
    Send(HttpRequestType::GetFriendsAllRoomsData, NetworkGetFriendsAllRoomsData{});
}

void FriendsGameControllerNetwork::ForgetFriendsRoom(int room_id) {
    // Repeated here because ForgetFinishedRoom calls this straight after adding the component, and
    // the user id must be at hand for Send.
    FindPartners();
    NetworkForgetFriendsRoom request;
    request.room_id = room_id;
    Send(HttpRequestType::ForgetFriendsRoom, std::move(request));
}

// Can be called while polling already runs: the old spinner and the old coroutine are dropped
// first, so there is one of each. The spinner stays until the first list arrives or polling stops.
void FriendsGameControllerNetwork::StartUpdateOfAllGameRoomsData() {
    DestroyLoadingIndicator();
    if (GameObject* spinner = engine::Instantiate(LoadingIndicatorController::kDarkTemplate, transform())) {
        loadingIndicator = spinner;
        if (auto* indicator = spinner->GetComponentInChildren<LoadingIndicatorController>(true))
            indicator->SetIndicatorAppearance(true, 1);
    }
    // Lists are accepted again from here on; the flag may still be set from an earlier
    // StopUpdateOfAllGameRoomsData.
    stopped_ = false;
    if (polling_) StopCoroutine(polling_);
    polling_ = StartCoroutine(UpdateAllGameRoomsData());
}

void FriendsGameControllerNetwork::StopUpdateOfAllGameRoomsData() {
    DestroyLoadingIndicator();
    if (polling_) StopCoroutine(polling_);
    // Polling() reads this id, so it has to go back to 0 along with the stop.
    polling_ = 0;
    stopped_ = true;
}

engine::Routine FriendsGameControllerNetwork::UpdateAllGameRoomsData() {
    // Replies are not awaited: the server client's queue keeps the order.
    for (;;) {
        // The request comes before the wait, so with the default interval the lists are asked for
        // at 0, 7.5 and 15 seconds and so on. The interval is read anew in each round, so a change
        // takes effect from the next wait.
        GetAllRoomsDataRequest();
        co_await engine::WaitForSeconds(gameRoomsDataUpdateInterval);
    }
}

void FriendsGameControllerNetwork::DestroyLoadingIndicator() {
    if (loadingIndicator) engine::Destroy(loadingIndicator.get());
    loadingIndicator = nullptr;
}

void FriendsGameControllerNetwork::OnMessageReceived(const HttpResponse& response) {
    switch (response.requestType) {
        case HttpRequestType::GetFriendsAllRoomsData:
            if (response.IsError()) {
                if (uiController) uiController->EnableCreateButton();
                ShowConnectionProblem(response.GetErrorType());
            } else {
                OnRoomsList(response);
            }
            break;
        case HttpRequestType::CreateNewFriendsGame:
            if (response.IsError())
                OnCreationFailed(response.GetErrorType());
            else
                OnGameCreated(response);
            break;
        default: break;  // forgetting a room: the reply is not read
    }
}

void FriendsGameControllerNetwork::OnRoomsList(const HttpResponse& response) {
    // A body that does not decode is an empty list.
    rooms = {};
    auto tree = engine::Json::Parse(response.data);
    if (!tree || !tree->is_object() || !engine::Json::FromTree(*tree, rooms)) {
        Debug::LogError("social: the friends rooms reply does not read; no rooms");
        // Emptied a second time because a decode that fails partway may already have filled some
        // of the fields.
        rooms = {};
    }
    DestroyLoadingIndicator();
    // A list still on its way when the screen closed must not set the closed screen up again
    // (it would take the back key from the menu below).
    if (stopped_) return;
    // The screen gets the list before its create button is enabled. An unreadable body takes this
    // path too, with an empty list, and shows no connection pop-up.
    if (uiController) {
        uiController->SetupFbGamesListPanel(rooms);
        uiController->EnableCreateButton();
    }
}

void FriendsGameControllerNetwork::OnGameCreated(const HttpResponse& response) {
    creating_ = false;
    // A reply that is no room (a refusal, no room id) would join a room that does not exist.
    auto tree = engine::Json::Parse(response.data);
    // The room_id key is checked before ReadRoom is tried. A reply such as {"error": 1} gives no
    // room and is handled as an HTTP error below.
    std::optional<NetworkGameRoomData> room =
        tree && tree->is_object() && tree->contains("room_id") ? GameInfoMultiplayer::ReadRoom(response.data, std::nullopt)
                                                               : std::nullopt;
    if (!room) {
        Debug::LogError("social: the created friends game is no room");
        OnCreationFailed(HttpResponseResult::HttpError);
        return;
    }
    Debug::Log("stworzono grę");
    JoinRoom(*room);
    AnalyticsController::GameModeEvents(AnalyticsController::GameModeEvent::FacebookGameCreated);
}

// Reached by a failed request and by a reply that holds no room. The create button goes off here,
// and the next rooms reply handled for an open screen enables it again.
void FriendsGameControllerNetwork::OnCreationFailed(HttpResponseResult kind) {
    creating_ = false;
    Debug::Log("błąd tworzenia nowej gry FB");
    if (uiController) {
        uiController->DisableCreateButton();
        uiController->CreationFailed();
    }
    ShowConnectionProblem(kind);
}

void FriendsGameControllerNetwork::ShowConnectionProblem(HttpResponseResult kind) {
    // The pop-up's callback can run after this component is destroyed, so it holds a Ref and tests
    // it instead of keeping a raw this.
    engine::Ref<FriendsGameControllerNetwork> self(this);
    ConnectionProblemManager::CreateConnectionProblemPopUp(kind, [self] {
        if (self && self->uiController) self->uiController->backToMenuAction();
    });
}

// Replaces the running game with one made from the room, then loads the scene. The order matters:
// the game info must be in Globals before the room scene starts to load.
void FriendsGameControllerNetwork::JoinRoom(const NetworkGameRoomData& gameRoom) {
    FindPartners();
    std::vector<PlayerWinHill> playersWinHill;
    // The wins per hill are copied out of the old game info before it is replaced, then put into
    // the new one, so they carry over into the friends game.
    if (globals && globals->gameInfo) playersWinHill = globals->gameInfo->playersWinHill;
    auto model = GameInfoMultiplayerFriends::Make(GameType::FRIENDS_GAME, gameRoom,
                                                  FacebookController::instance()->GetCurrentUser().userName);
    model->playersWinHill = std::move(playersWinHill);
    Globals::instance()->gameInfo = model;
    LoadNetworkGameScene();
}

void FriendsGameControllerNetwork::LoadNetworkGameScene() {
    // Uses the loading curtain when one was found; otherwise the scene is loaded directly.
    if (loadingCanvasController)
        loadingCanvasController->StartLoadingCanvasAnimation(kRoomScene);
    else
        engine::Engine::current().LoadScene(kRoomScene);
}

void FriendsGameControllerNetwork::TestJoinRoom(int room_id) {
    if (!DevelopmentAids::Enabled()) return;
    // Searches only user_games of the last list received, so an id that is not in it does nothing.
    for (const NetworkGameRoomData& room : rooms.user_games)
        if (room.room_id == room_id) {
            JoinRoom(room);
            return;
        }
}

void FriendsGameControllerNetwork::TestCreateFriendsGameRequest() {
    if (!DevelopmentAids::Enabled()) return;
    CreateFriendsGameRequest({"10205942637562112"}, {1, 2, 3});
}
