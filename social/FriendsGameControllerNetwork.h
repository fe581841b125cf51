// The friends games' server calls: creates a game, polls the player's list of friends rooms every
// 7.5 s while the friends-games screen is open, forgets a room, and turns a room into the running
// competition before loading the friends-game room. Sits on the friends-games screen; the end
// screens add one on the fly only to forget a finished room.
#pragma once
#include <string>
#include <vector>

#include "core/server/HttpResponse.h"
#include "core/server/INetworkReciver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "social/SocialRecords.h"

class Globals;
class IFriendsGamesScreen;
class LoadingCanvasController;
class UserPreferences;
namespace engine {
class GameObject;
}

class FriendsGameControllerNetwork : public engine::Component, public INetworkReciver {
public:
    static constexpr const char* kRoomScene = "NetworkGameRoomFriends";

    // The finished friends room of Globals.gameInfo forgotten through a controller added to `object`
    // when it has none: for the end screens. Nothing when the running game is no friends room.
    static void ForgetFinishedRoom(engine::GameObject& object);

    UserPreferences* userPreferences = nullptr;
    LoadingCanvasController* loadingCanvasController = nullptr;
    Globals* globals = nullptr;
    IFriendsGamesScreen* uiController = nullptr;  // none when added on the fly
    NetworkFriendsAllRoomData rooms;
    float gameRoomsDataUpdateInterval = 7.5f;
    engine::Ref<engine::GameObject> loadingIndicator;

    void Awake() override;
    void OnMessageReceived(const HttpResponse& response) override;

    void CreateFriendsGameRequest(const std::vector<std::string>& invited_friends, const std::vector<int>& hills);
    void GetAllRoomsDataRequest();
    void ForgetFriendsRoom(int room_id);
    void StartUpdateOfAllGameRoomsData();
    void StopUpdateOfAllGameRoomsData();
    void JoinRoom(const NetworkGameRoomData& gameRoom);
    void LoadNetworkGameScene();
    bool Polling() const { return polling_ != 0; }
    bool CreationInFlight() const { return creating_; }

    // Development aids.
    void TestJoinRoom(int room_id);
    void TestCreateFriendsGameRequest();

private:
    void FindPartners();
    engine::Routine UpdateAllGameRoomsData();
    void OnRoomsList(const HttpResponse& response);
    void OnGameCreated(const HttpResponse& response);
    void OnCreationFailed(HttpResponseResult kind);
    void ShowConnectionProblem(HttpResponseResult kind);
    void DestroyLoadingIndicator();
    template <class T>
    void Send(HttpRequestType type, T request);
    engine::RoutineId polling_ = 0;
    bool stopped_ = false;  // the screen closed: lists still on their way are dropped
    bool creating_ = false;  // a creation is in flight: a double tap makes one room
};
