/*
 * Runs the quick-game lobby from the search for a room to the loading of the room scene. Open
 * creates the lobby, sets its references and sends the first request; the reply gives the room id
 * and starts a polling loop. Replies pass through OnMessageReceived, which checks them and hands
 * them on as a new room, a room state or an error. A started state builds the shared game info and
 * leads, through a countdown if there is one, to a single scene load. The flag
 * blockReceivingNetworkData shuts the lobby's ears after a cancel and also marks it as cancelled.
 */
#include "online/FastGameController.h"

#include <cmath>

#include "core/analytics/AnalyticsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/ConnectionProblemManager.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/LoadingIndicatorController.h"
#include "core/ui/SceneButtons.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "jump/hill/HillsManager.h"
#include "modes/QuickGameLobbyWidgets.h"
#include "online/GameInfoMultiplayer.h"

using engine::Debug;
using engine::GameObject;

FastGameController::FastGameController() = default;
FastGameController::~FastGameController() = default;

// Returns null when the template is missing or has no controller. InitializeScript must come
// before the request, which reads the preferences and globals found there.
FastGameController* FastGameController::Open() {
    GameObject* lobby = engine::Instantiate(kTemplate);
    auto* controller = lobby ? lobby->GetComponent<FastGameController>() : nullptr;
    if (!controller) return nullptr;
    controller->InitializeScript();
    controller->SendFindGameRequest();
    return controller;
}

// Muffles the background music and registers for the back key while the lobby exists; OnDestroy
// undoes both.
void FastGameController::Awake() {
    hillsManager = std::make_unique<HillsManager>();
    canvasAnimator = GetComponent<QuickGameCanvasAnimator>();
    if (AudioController* audio = AudioController::instance()) audio->SetBackgroundLowPassFilter(400);
    if (Globals* g = Globals::instance())
        if (BackManager* back = g->backManager.get()) back->RegisterObject(this);
}

void FastGameController::OnDestroy() {
    // Ends the polling loop however the lobby goes, also when it was not cancelled.
    StopAllCoroutines();
    if (AudioController* audio = AudioController::instance()) audio->ResetBackgroundLowPassFilter();
    // At the end of the run the global state may be gone before the lobby.
    if (Globals* g = Globals::instance())
        if (BackManager* back = g->backManager.get()) back->UnregisterObject(this);
}

// Looks up helpers that may be absent. Each one not found stays null, and the code using it tests
// for that: without the curtain the scene loads directly, and without the action text there is no
// countdown.
void FastGameController::InitializeScript() {
    userPreferences = UserPreferences::FindHolder();
    globals = Globals::instance();
    if (GameObject* curtain = GameObject::Find(LoadingCanvasController::kObjectName))
        loadingCanvasController = curtain->GetComponent<LoadingCanvasController>();
    if (GameObject* rivalry = GameObject::Find("UI_Rivalry")) rivalryCanvas = rivalry->GetComponent<engine::Canvas>();
    if (GameObject* text = engine::FindDeepChildObject(gameObject(), "ActionText"))
        actionTextController = text->GetComponent<QuickGameActionText>();
    quickGamePlayers = engine::FindDeepChildObject(gameObject(), "Players");
    SetUpPlayersGrid();
    if (GameObject* spinner = engine::Instantiate(LoadingIndicatorController::kDarkTemplate, transform())) {
        loadingIndicator = spinner;
        if (auto* indicator = spinner->GetComponentInChildren<LoadingIndicatorController>(true))
            indicator->SetIndicatorAppearance(true, 1);
    }
}

// Fits ten cells and nine gaps into the width less 84. At 1144 the gap is (1144 - 84 - 880) / 9 =
// 20 and cells stay 88 by 100. At 984 it would be about 2, so cells shrink to (984 - 84 - 90) / 10
// = 81 wide and about 92 high, with gaps of 10.
void FastGameController::SetUpPlayersGrid() {
    auto* grid = quickGamePlayers ? quickGamePlayers->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    float width = quickGamePlayers->rectTransform()->rect().width;
    float spacing = (width - 84 - 10 * defaultPlayerCellSize.x) / 9;
    if (spacing < 10) {
        float b = (width - 84 - 90) / 10;
        // Width is rounded down so the row cannot outgrow the space; the height follows the
        // unrounded width to keep the cell's proportions.
        grid->cellSize = {std::floor(b), defaultPlayerCellSize.y * b / defaultPlayerCellSize.x};
        spacing = 10;
    }
    grid->spacing = {std::floor(spacing), 25};
}

// Without preferences the request still goes out, with the record's default player fields.
void FastGameController::SendFindGameRequest() {
    NetworkCreateGame request;
    if (userPreferences) {
        const auto& player = userPreferences->playerData;
        request.user_id = player.userId;
        // An empty name would join the room twice (the server's entry beside the local one).
        request.name = player.playerName.empty() ? LanguageController::instance()->GetLocalizedString("PlayerName")
                                                 : player.playerName;
        request.gender = player.playerGender;
        request.avatar = {player.jumperData.head, player.jumperData.torso, player.jumperData.foot};
        request.level = player.jumperData.getPlayerLevelMultiplayer();
    }
    request.ios = globals && globals->ios;
    // Opened before sending, since OnMessageReceived drops replies while it is set.
    blockReceivingNetworkData = false;
    HttpNetworkManager::instance()->HttpRequest({this, HttpRequestType::CreateNewGame, engine::Json::Write(request)});
}

void FastGameController::SendGetRoomStateRequest() {
    NetworkGetRoomData request;
    request.user_id = userPreferences ? userPreferences->playerData.userId : "";
    request.ios = globals && globals->ios;
    request.room_id = room_id;
    HttpNetworkManager::instance()->HttpRequest({this, HttpRequestType::GetRoomState, engine::Json::Write(request)});
}

// Asks at once and then after each interval, without waiting for the reply. The loop has no end of
// its own: OnCancelButtonClicked or OnDestroy stops it.
engine::Routine FastGameController::CheckRoomState() {
    for (;;) {
        SendGetRoomStateRequest();
        co_await engine::WaitForSeconds(checkRoomDataInterval);
    }
}

void FastGameController::OnMessageReceived(const HttpResponse& response) {
    // A request sent before the cancel can still be answered; its reply must not start a game.
    if (blockReceivingNetworkData) return;
    if (response.IsError()) {
        OnError(response);
        return;
    }
    if (response.requestType != HttpRequestType::GetRoomState && response.requestType != HttpRequestType::CreateNewGame)
        return;
    // The first reply brings the room id, so there is nothing to compare it with. A poll must
    // match: with room 7 joined, a reply for room 9 is refused and handled as an error.
    std::optional<int> expected;
    if (response.requestType == HttpRequestType::GetRoomState) expected = room_id;
    std::optional<NetworkGameRoomData> room = GameInfoMultiplayer::ReadRoom(response.data, expected);
    // A room on a hill the game lacks cannot be played: a server problem.
    if (!room || (!room->hills.empty() && !GameInfoMultiplayer::HillsKnown(*room))) {
        // The transfer itself succeeded, so a copy is marked as an HTTP error; OnError ignores
        // other kinds. A room with an empty hill list is let through.
        HttpResponse failed = response;
        failed.result = HttpResponseResult::HttpError;
        OnError(failed);
        return;
    }
    if (response.requestType == HttpRequestType::CreateNewGame)
        OnRoomCreated(*room);
    else
        OnRoomState(*room);
}

void FastGameController::OnRoomCreated(const NetworkGameRoomData& room) {
    // Set before the loop starts, because its first request already carries the id.
    room_id = room.room_id;
    // Keeps a repeated creation reply from leaving two loops running.
    if (polling_) StopCoroutine(polling_);
    polling_ = StartCoroutine(CheckRoomState());
    ShowHills(room);
    AnalyticsController::GameModeEvents(AnalyticsController::GameModeEvent::FastRankingGameCreated);
}

void FastGameController::ShowHills(const NetworkGameRoomData& room) {
    // The canvas holds three miniatures; a longer list shows its first three.
    int count = std::min<int>(3, static_cast<int>(room.hills.size()));
    for (int i = 1; i <= count; ++i) {
        // Miniatures count from 1 and hills from 0: the third shows hills[2] and starts after 1.5
        // s. One that cannot be shown is skipped without moving the others.
        GameObject* miniature = engine::FindDeepChildObject(gameObject(), "QuickGameHillMiniature" + std::to_string(i));
        const Hill* hill = hillsManager->GetHill(room.hills[i - 1]);
        if (!miniature || !hill) continue;
        miniature->SetActive(true);
        if (auto* lottery = miniature->GetComponent<HillMiniatureLottery>()) {
            lottery->SetTargetHill(*hill);
            lottery->StartAnimatingLottery(static_cast<float>(i - 1) * 0.75f);
        }
    }
}

void FastGameController::OnRoomState(const NetworkGameRoomData& room) {
    // Cards first, so players who arrive in the same state that starts the game are still shown.
    UpdateUI(room);
    CheckIfGameStarted(room);
}

void FastGameController::UpdateUI(const NetworkGameRoomData& room) {
    // The first room state ends the wait, so the spinner goes; later calls find the reference
    // empty.
    if (loadingIndicator) engine::Destroy(loadingIndicator.get());
    loadingIndicator = nullptr;
    // Cards are only added: one who leaves keeps the card.
    for (int i = playersShown; i < static_cast<int>(room.users.size()); ++i) {
        const NetworkUser& user = room.users[i];
        GameObject* card = engine::Instantiate(kPlayerTemplate, quickGamePlayers ? quickGamePlayers->transform() : transform());
        if (auto* setup = card ? card->GetComponent<QuickGameAvatarSetup>() : nullptr)
            setup->InitializeAvatar(user.name, user.gender, user.avatar.head);
    }
    playersShown = std::max(playersShown, static_cast<int>(room.users.size()));
}

// Polling goes on during the countdown, so this can run more than once for one start;
// LoadGameScene makes sure of a single load.
void FastGameController::CheckIfGameStarted(const NetworkGameRoomData& room) {
    if (room.started != 1) return;
    std::string name = userPreferences ? userPreferences->playerData.playerName : "";
    // The same fallback as in SendFindGameRequest. GameInfoMultiplayer matches players by name, so
    // a different name here would list the local player twice.
    if (name.empty()) name = LanguageController::instance()->GetLocalizedString("PlayerName");
    Globals::instance()->gameInfo =
        GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(room), {name}, room);
    LoadNetworkGameScene();
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_quick_game_players");
}

void FastGameController::LoadNetworkGameScene() {
    if (!actionTextController) {
        LoadGameScene();
        return;
    }
    // The lobby can be cancelled and destroyed during the countdown, so the callback checks that
    // it still exists.
    engine::Ref<FastGameController> self(this);
    actionTextController->actionAfterTimerEnd = [self] {
        if (self) self->LoadGameScene();
    };
    actionTextController->ShowWaitingToStartGameMessage();
}

void FastGameController::LoadGameScene() {
    if (sceneRequested_) return;
    // Set before loading, so a second callback or state returns above and the start is counted
    // once in the analytics.
    sceneRequested_ = true;
    if (loadingCanvasController)
        loadingCanvasController->StartLoadingCanvasAnimation(kRoomScene);
    else
        engine::Engine::current().LoadScene(kRoomScene);
    AnalyticsController::GameModeEvents(AnalyticsController::GameModeEvent::FastRankingGameStarted);
}

// Network and HTTP errors open a pop-up whose callback cancels the lobby; other kinds are passed
// over.
void FastGameController::OnError(const HttpResponse& response) {
    HttpResponseResult kind = response.GetErrorType();
    if (kind != HttpResponseResult::NetworkError && kind != HttpResponseResult::HttpError) return;
    engine::Ref<FastGameController> self(this);
    // A pop-up of a kind already open opens no second one (the pop-ups see to it); polling goes on.
    ConnectionProblemManager::CreateConnectionProblemPopUp(kind, [self] {
        if (self) self->OnCancelButtonClicked();
    });
}

void FastGameController::OnCancelButtonClicked() {
    // A second cancel, such as the back key during the fade-out, does nothing.
    if (blockReceivingNetworkData) return;
    // Takes back what DisableLowerCanvas hid, so the menu below is visible again.
    if (rivalryCanvas) rivalryCanvas->setEnabled(true);
    if (polling_) StopCoroutine(polling_);
    polling_ = 0;
    playersShown = 0;
    // With an animator the canvas fades out; without one it is destroyed directly.
    if (canvasAnimator)
        canvasAnimator->FadeOutWholeCanvas();
    else
        engine::Destroy(gameObject());
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    if (auto* map = engine::FindObjectOfType<ICareerMapTopBar>()) map->ShowTopBar();
    blockReceivingNetworkData = true;
}

void FastGameController::DisableLowerCanvas() {
    if (rivalryCanvas) rivalryCanvas->setEnabled(false);
}
