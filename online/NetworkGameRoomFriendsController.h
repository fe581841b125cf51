// The jump scenes of games played in turns: "NetworkGameRoomFriends" (friends games) and
// "NetworkGameRoomOnlineTournaments". As the quick room, except: the jump countdown comes from the
// room's time left, the game can be paused before the jumper leaves the bench (the room's time runs
// on), the series summary waits for the player's "next", and clocks show hours.
#pragma once
#include "online/NetworkGameRoomController.h"

class NetworkGameRoomFriendsController : public NetworkGameRoomController {
public:
    static constexpr const char* kFriendsScene = "NetworkGameRoomFriends";
    static constexpr const char* kTournamentScene = "NetworkGameRoomOnlineTournaments";
    static constexpr const char* kPausePanelTemplate = "Overlay/UI_GamePausePanel2";
    static void Register();

    bool isPauseMenuVisible = true;

    void CreateGameOverlay() override;
    void CreatePauseOverlay() override;
    void OnBackButtonPressed() override;
    void OnJumperLeaveBench() override;
    void ClearGameInfoData() override;
    void InitCounterToDisqualification() override;
    void RestartDelayedSeriesSummary() override {}
    // "hh:mm:ss" with total hours; no suffix.
    std::string formatTime(float time, const std::string& suffix) const override;
    void OnPauseChanged(bool paused) override;

    void activatePause();
    void goToMainMenuScene();
    static std::string ClockText(float time);

private:
    engine::Routine GoToMainMenuNextFrame();
};

class NetworkGameRoomOnlineTournamentsController : public NetworkGameRoomFriendsController {};
