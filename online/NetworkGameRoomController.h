// The controller of the quick-game jump scene "NetworkGameRoom": the jump scene played in a room of
// the game server. The player has a few seconds to leave the bench; after each landing the jump goes
// to the room model and the room is polled; the series summary opens by itself a while after the
// landing; running out of time, or leaving the game for too long, disqualifies; a failed room
// request ends in a pop-up and the main menu.
#pragma once
#include <chrono>
#include <memory>

#include "core/server/DeviceClock.h"
#include "core/server/HttpResponse.h"
#include "engine/scene/Routine.h"
#include "jump/room/GameController.h"
#include "online/TimerMultiplayerData.h"

class DecideNextScreen;
class GameInfoMultiplayer;
class LanguageController;

class NetworkGameRoomController : public GameController {
public:
    static constexpr const char* kSceneName = "NetworkGameRoom";
    static constexpr const char* kCountdownBadge = "UI_LeftTimeToJump";
    static constexpr const char* kTimeUpPanel = "UI_EndTimeForJump";
    static constexpr const char* kMainMenu = "MainMenu";
    static void Register();

    std::shared_ptr<GameInfoMultiplayer> gameInfo;
    float DelaySeriesSummaryPopUp = 5;
    engine::Ref<DecideNextScreen> decideNextScreen;
    engine::Ref<JumpSummary> jumpSummaryScript;
    float TimeToDisqualification = 7;
    float timeToWaitToUpdate = 1;
    engine::Ref<engine::GameObject> UI_LeftTimeToJump;
    LanguageController* lang = nullptr;
    std::optional<LocalDateTime> timeoutMinimaze;
    int howManySecondsAppCanBeMinimaze = 5;
    bool disableCheckingMinimazeApp = false;
    std::shared_ptr<TimerMultiplayerData> data;

    void OnSceneCreated() override;
    void CreateGameOverlay() override;
    void OnSceneStarted() override;
    void OnJumpFinished(const JumpResult& result) override;
    void CreateJumpSummaryPanel() override;
    void OnBackButtonPressed() override {}
    void ResetGamePlay() override;
    void ShowFirstPlace() override {}
    void CreateForFirstPlaceLine(float /*distance*/) override {}
    void OnJumperLeaveBench() override;
    void OnApplicationPause(bool paused) override;

    virtual void ClearGameInfoData();
    virtual void InitCounterToDisqualification();
    virtual void RestartDelayedSeriesSummary();
    virtual std::string formatTime(float time, const std::string& suffix) const;
    virtual void OnPauseChanged(bool paused);

    void StartCounterToDisqualification();
    void StopCounterToDisqualification();
    void StartCheckRoomState();
    void StopCheckRoomState();
    bool Polling() const { return checkRoomState_ != 0; }
    void GenerateConnectionErrorPopUp(HttpResponseResult responseResult);
    void OnCancelButtonClicked();
    void showDisqualificationPopUp();
    // The series summary is on screen.
    bool SeriesSummaryShown() const;

private:
    engine::Routine CounterToDisqualification();
    engine::Routine DelayedSeriesSummary();
    void ShowCountdown();
    engine::RoutineId checkRoomState_ = 0;
    engine::RoutineId countdown_ = 0;
    engine::RoutineId delayedSummary_ = 0;
    bool leaving_ = false;
};
