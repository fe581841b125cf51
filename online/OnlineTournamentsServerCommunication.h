// The tournament lobby's talk with the game server: the list of tournaments fetched at once and
// every 10 seconds while the lobby is open (replies or not), and, per tournament panel, sign-up,
// the tournament's room and forgetting the player's entry.
#pragma once
#include <functional>
#include <vector>

#include "core/server/HttpNetworkManager.h"
#include "engine/scene/Component.h"
#include "online/NetworkRoomRecords.h"
#include "online/NetworkTournamentRecords.h"

// What the lobby canvas on the poller's object takes from it.
class IOnlineTournamentCanvas {
public:
    virtual ~IOnlineTournamentCanvas() = default;
    virtual void SendTournamentsData(const NetworkOnlineTournamentsList& list) = 0;
    virtual void CreateTournamentsPanelsInLobby(const std::vector<int>& tournamentScores) = 0;
    // The OK of the connection-problem pop-up (it closes the lobby).
    std::function<void()> onConnectionProblemAction;
};

class OnlineTournamentsServerCommunication : public engine::Component, public INetworkReciver {
public:
    static constexpr float kPollSeconds = 10;
    static constexpr float kPauseAfterSignUpSeconds = 7;

    void Awake() override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<OnlineTournamentsServerCommunication>();
    }

    // Polling starts afresh: a request at once, then every 10 seconds.
    void GetActiveTournaments();
    // After a sign-up press: no request for 7 seconds, then polling afresh.
    void ResetUpdatingTournamentsDataCoroutine();
    void SendRequestForTournamentsData();
    void OnMessageReceived(const HttpResponse& response) override;

    IOnlineTournamentCanvas* canvasController = nullptr;
    engine::RoutineId updateTournamentsData = 0;
    HttpResponse httpResponse;

private:
    void OnGetActiveTournamentsSuccess(const HttpResponse& response);
    void OnGetActiveTournamentsError(const HttpResponse& response);
    void StopPolling();
    engine::Routine UpdateTournamentsData();
    engine::Routine StopSendingRequestForSeconds(float seconds);
};

// What a tournament panel takes from its networking component.
class IOnlineTournamentGridPanel {
public:
    virtual ~IOnlineTournamentGridPanel() = default;
    virtual int TournamentId() const = 0;
    virtual void OnRegisterToTournamentSuccess() = 0;
    virtual void OnUnregisterFromTournamentSuccess() = 0;
    virtual void InitializePanelWithTournamentGameData(const NetworkGameRoomData& room) = 0;
    // The room fetch got no usable reply (an error, or a body that is no room).
    virtual void OnTournamentGameFailed() {}
};

// Added to a tournament panel's object on first need; calls the panel back only on good replies.
class OnlineTournamentGridPanelNetworking : public engine::Component, public INetworkReciver {
public:
    void Awake() override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<OnlineTournamentGridPanelNetworking>();
    }

    virtual void GetTournamentGame(int tournamentId);
    void RegisterUserToTournament(int tournamentId);
    void UnregisterUserFromTournament(int tournamentId);
    void OnMessageReceived(const HttpResponse& response) override;

    IOnlineTournamentGridPanel* gridPanel = nullptr;
    HttpResponse httpResponse;

private:
    void OnGetTournamentGame(const HttpResponse& response);
    void OnGetTournamentGameError(const HttpResponse& response);
    void Send(HttpRequestType type, int tournamentId);
};
