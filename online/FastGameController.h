// The quick-game lobby's controller: asks the server for a room, polls it every 2 s, shows the
// room's hills and every player who joins, and when the room starts builds the room model, counts
// 3 s down and loads the room scene. Cancel, the back key or an error pop-up's OK close it.
#pragma once
#include "core/server/HttpResponse.h"
#include "core/server/INetworkReciver.h"
#include "core/ui/IBackAction.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "online/NetworkRoomRecords.h"

class Globals;
class HillsManager;
class LoadingCanvasController;
class QuickGameActionText;
class QuickGameCanvasAnimator;
class UserPreferences;
namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

class FastGameController : public engine::Component, public INetworkReciver, public IBackAction {
public:
    static constexpr const char* kTemplate = "QuickGame/QuickGameCanvas";
    static constexpr const char* kPlayerTemplate = "QuickGame/QuickGameLobbyPlayer";
    static constexpr const char* kRoomScene = "NetworkGameRoom";
    // Opens the lobby over the main menu and asks for a game.
    static FastGameController* Open();

    UserPreferences* userPreferences = nullptr;
    LoadingCanvasController* loadingCanvasController = nullptr;
    Globals* globals = nullptr;
    QuickGameCanvasAnimator* canvasAnimator = nullptr;
    engine::Ref<engine::Canvas> rivalryCanvas;
    QuickGameActionText* actionTextController = nullptr;
    engine::Ref<engine::GameObject> quickGamePlayers;
    float checkRoomDataInterval = 2;
    int room_id = -1;
    int playersShown = 0;
    bool blockReceivingNetworkData = false;
    std::unique_ptr<HillsManager> hillsManager;
    engine::Vector2 defaultPlayerCellSize{88, 100};
    engine::Ref<engine::GameObject> loadingIndicator;

    FastGameController();
    ~FastGameController() override;
    void Awake() override;
    void OnDestroy() override;

    void OnMessageReceived(const HttpResponse& response) override;
    void OnBackAction() override { OnCancelButtonClicked(); }

    void InitializeScript();
    void SetUpPlayersGrid();
    void SendFindGameRequest();
    void SendGetRoomStateRequest();
    engine::Routine CheckRoomState();
    void OnCancelButtonClicked();
    void LoadNetworkGameScene();
    void LoadGameScene();
    void DisableLowerCanvas();
    bool SceneRequested() const { return sceneRequested_; }
    bool Polling() const { return polling_ != 0; }
    // The room's hills drawn in the miniatures, 0.75 s apart (the first three).
    void ShowHills(const NetworkGameRoomData& room);
    // A room state: new players' cards, and the start when the room has started.
    void OnRoomState(const NetworkGameRoomData& room);

private:
    void OnRoomCreated(const NetworkGameRoomData& room);
    void UpdateUI(const NetworkGameRoomData& room);
    void CheckIfGameStarted(const NetworkGameRoomData& room);
    void OnError(const HttpResponse& response);
    engine::RoutineId polling_ = 0;
    bool sceneRequested_ = false;
};
