/*
 * Adapts the quick room's flow to turn-based games by overriding its hooks, while the countdown
 * coroutine, jump sending and polling stay in the base class. One template builds both scenes,
 * differing only in the controller type. The countdown starts from the room's time_left, and
 * isPauseMenuVisible decides whether the back button works: it is cleared when the jumper leaves
 * the bench and set again by activatePause. A long absence leads to the main menu instead of the
 * time-up panel.
 */
#include "online/NetworkGameRoomFriendsController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/server/DeviceClock.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "modes/ModesServices.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/OnlineRoomTemplates.h"
#include "online/TimerMultiplayerFriends.h"

using engine::Debug;
using engine::GameObject;

namespace {
// The controller type is the only difference between the scenes. As in the quick room, the object
// is activated only after the controller has its line sprites.
template <class Controller>
void BuildRoomScene() {
    NetworkGameRoomController::BuildSceneBase(true);
    GameObject::Create("TimerMultiplayer")->AddComponent<TimerMultiplayerFriends>();
    if (GameObject* badge = engine::Instantiate(OnlineRoomTemplates::kCountdownBadge))
        badge->setName(NetworkGameRoomController::kCountdownBadge);
    if (GameObject* panel = engine::Instantiate(OnlineRoomTemplates::kTimeUpPanel))
        panel->setName(NetworkGameRoomController::kTimeUpPanel);
    GameObject* object = GameObject::Create("GameController");
    object->SetActive(false);
    object->AddComponent<Controller>()->SetLineSprites();
    object->SetActive(true);
}
}  // namespace

void NetworkGameRoomFriendsController::Register() {
    engine::Engine::RegisterScene(kFriendsScene, BuildRoomScene<NetworkGameRoomFriendsController>);
    engine::Engine::RegisterScene(kTournamentScene, BuildRoomScene<NetworkGameRoomOnlineTournamentsController>);
}

void NetworkGameRoomFriendsController::CreateGameOverlay() {
    // Calls GameController directly, passing over the quick room's version, which would hide the
    // pause button too.
    GameController::CreateGameOverlay();
    // A jump sent to the room cannot be jumped again; pausing is allowed on the bench.
    if (gameCanvas)
        if (GameObject* retry = engine::FindDeepChildObject(gameCanvas.get(), "Retry")) retry->SetActive(false);
}

void NetworkGameRoomFriendsController::CreatePauseOverlay() {
    if (GameObject* pause = engine::Instantiate(kPausePanelTemplate)) pause->setName("UI_GamePausePanel");
}

void NetworkGameRoomFriendsController::activatePause() {
    isPauseMenuVisible = true;
    if (gameCanvas)
        if (GameObject* pause = engine::FindDeepChildObject(gameCanvas.get(), "PauseButton")) pause->SetActive(true);
}

void NetworkGameRoomFriendsController::OnJumperLeaveBench() {
    // The flag is cleared along with hiding the button because the back button does not look at
    // the button, only at this flag.
    isPauseMenuVisible = false;
    if (gameCanvas)
        if (GameObject* pause = engine::FindDeepChildObject(gameCanvas.get(), "PauseButton")) pause->SetActive(false);
    NetworkGameRoomController::OnJumperLeaveBench();
}

void NetworkGameRoomFriendsController::OnBackButtonPressed() {
    if (!isPauseMenuVisible) return;
    GameController::OnBackButtonPressed();
    // The room's time does not stop for the pause.
    engine::Time::setTimeScale(1);
}

void NetworkGameRoomFriendsController::ClearGameInfoData() {
    // The order matters: the base call resets the round to the first series, and SetGameRound then
    // replaces it with the one that fits the room.
    NetworkGameRoomController::ClearGameInfoData();
    if (auto* friends = dynamic_cast<GameInfoMultiplayerFriends*>(gameInfo.get())) friends->SetGameRound();
}

void NetworkGameRoomFriendsController::InitCounterToDisqualification() {
    // Replaces the quick room's fixed seconds with the server's value, which has to happen before
    // the start call copies it into the countdown data.
    if (gameInfo) TimeToDisqualification = static_cast<float>(gameInfo->orginalgameRoomData.time_left);
    StartCounterToDisqualification();
}

std::string NetworkGameRoomFriendsController::ClockText(float time) {
    // Negative times are shown as 00:00:00. For example, 90061.7 is cut to 90061 and becomes
    // 25:01:01, since hours are not wrapped at 24.
    long long total = std::max(0LL, static_cast<long long>(std::trunc(time)));
    char text[32];
    // A day or more shows its total hours.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::string NetworkGameRoomFriendsController::formatTime(float time, const std::string& /*suffix*/) const {
    return ClockText(time);
}

void NetworkGameRoomFriendsController::goToMainMenuScene() { ModesServices::Current().StartLoadingCanvasAnimation(kMainMenu); }

void NetworkGameRoomFriendsController::OnPauseChanged(bool paused) {
    if (paused) {
        timeoutMinimaze = DeviceClock::LocalNow();
        return;
    }
    if (!timeoutMinimaze) return;
    auto away = std::chrono::duration_cast<std::chrono::milliseconds>(DeviceClock::LocalNow() - *timeoutMinimaze);
    timeoutMinimaze.reset();
    // Uses the same limit as the quick room, inclusive at exactly howManySecondsAppCanBeMinimaze
    // seconds, and is likewise skipped once disableCheckingMinimazeApp is set.
    if (away.count() >= howManySecondsAppCanBeMinimaze * 1000LL && !disableCheckingMinimazeApp) {
        Debug::Log("Dyskwalifikacja za zbyt dlu zminimalizowanie apki -> przejscie do menu");
        // Stopped before the scene change, so the countdown cannot run out and open the time-up
        // panel while the menu is loading.
        StopCounterToDisqualification();
        // Not from inside the engine's pause round: a scene change there would pull the scene's
        // objects from under it.
        StartCoroutine(GoToMainMenuNextFrame());
    }
}

engine::Routine NetworkGameRoomFriendsController::GoToMainMenuNextFrame() {
    co_await engine::WaitForEndOfFrame{};
    goToMainMenuScene();
}
