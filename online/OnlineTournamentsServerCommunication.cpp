/*
 * Sends the tournament requests of the lobby and its panels and passes the replies on. The lobby's
 * poller runs one coroutine at a time, either the request loop or the pause after a sign-up, and
 * both share one routine id. Good lists go to the canvas and errors to a pop-up. Each panel's
 * component builds a body to suit the request type, then sorts replies by that type into calls on
 * its panel. A refused room fetch leads on to a request to forget the entry.
 */
#include "online/OnlineTournamentsServerCommunication.h"

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/ui/ConnectionProblemManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "online/GameInfoMultiplayer.h"
#include "online/NetworkRecordText.h"

namespace {
// Works for any request record with user_id and ios fields. If the preferences holder or Globals
// is absent, that field keeps its default and the request is still built.
template <class Request>
Request Addressed() {
    Request request;
    if (UserPreferences* holder = UserPreferences::FindHolder()) request.user_id = holder->playerData.userId;
    if (Globals* globals = Globals::instance()) request.ios = globals->ios;
    return request;
}

// Without a network manager the request is dropped silently and the sender hears nothing; the
// poller simply tries again at its next turn.
void Queue(INetworkReciver* sender, HttpRequestType type, std::string body) {
    if (HttpNetworkManager* client = HttpNetworkManager::instance()) client->HttpRequest({sender, type, std::move(body)});
}
}  // namespace

// --- The lobby's poller

void OnlineTournamentsServerCommunication::Awake() {
    // Found before polling starts, because the error path uses this pointer without looking it up
    // again.
    canvasController = gameObject()->GetComponent<IOnlineTournamentCanvas>();
    GetActiveTournaments();
}

void OnlineTournamentsServerCommunication::StopPolling() {
    if (updateTournamentsData) StopCoroutine(updateTournamentsData);
    // Zero means no routine is running; clearing the id keeps a later stop from acting on an old
    // one.
    updateTournamentsData = 0;
}

void OnlineTournamentsServerCommunication::GetActiveTournaments() {
    StopPolling();
    updateTournamentsData = StartCoroutine(UpdateTournamentsData());
}

void OnlineTournamentsServerCommunication::ResetUpdatingTournamentsDataCoroutine() {
    // A second press restarts the pause: with presses at 0 and 5 seconds, the next polled request
    // goes out at 12, not 7.
    StopPolling();
    updateTournamentsData = StartCoroutine(StopSendingRequestForSeconds(kPauseAfterSignUpSeconds));
}

engine::Routine OnlineTournamentsServerCommunication::UpdateTournamentsData() {
    // The loop has no exit of its own and runs until its routine is stopped. Sending before
    // waiting is what makes the first request immediate.
    for (;;) {
        SendRequestForTournamentsData();
        co_await engine::WaitForSeconds(kPollSeconds);
    }
}

engine::Routine OnlineTournamentsServerCommunication::StopSendingRequestForSeconds(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The shared id still belongs to this pause, so the call stops this very routine before
    // starting the loop. Keep it as the last statement.
    GetActiveTournaments();
}

// Sends a single request and leaves the polling rhythm alone, so an extra call doesn't delay the
// next turn.
void OnlineTournamentsServerCommunication::SendRequestForTournamentsData() {
    Queue(this, HttpRequestType::GetActiveTournaments, engine::Json::Write(Addressed<NetworkGetActiveTournaments>()));
}

void OnlineTournamentsServerCommunication::OnMessageReceived(const HttpResponse& response) {
    // Replies of other types are left out before httpResponse is written, so it holds only list
    // replies.
    if (response.requestType != HttpRequestType::GetActiveTournaments) return;
    httpResponse = response;
    if (response.IsError())
        OnGetActiveTournamentsError(response);
    else
        OnGetActiveTournamentsSuccess(response);
}

void OnlineTournamentsServerCommunication::OnGetActiveTournamentsSuccess(const HttpResponse& response) {
    auto list = ReadNetworkRecord<NetworkOnlineTournamentsList>(response.data, "NetworkOnlineTournamentsList");
    // Looks again in case the canvas was added after Awake; if there is still none, the reply is
    // dropped.
    if (!canvasController) canvasController = gameObject()->GetComponent<IOnlineTournamentCanvas>();
    if (!canvasController) return;
    // The full list goes first, so the canvas already has the data when it is told to create
    // panels.
    canvasController->SendTournamentsData(list);
    canvasController->CreateTournamentsPanelsInLobby(list.tournament_scores);
}

void OnlineTournamentsServerCommunication::OnGetActiveTournamentsError(const HttpResponse& response) {
    // Core's pop-ups keep one of a kind; polling goes on meanwhile.
    ConnectionProblemManager::CreateConnectionProblemPopUp(
        response.GetErrorType(), canvasController ? canvasController->onConnectionProblemAction : nullptr);
}

// --- A panel's calls

void OnlineTournamentGridPanelNetworking::Awake() { gridPanel = gameObject()->GetComponent<IOnlineTournamentGridPanel>(); }

// The body's record type has to match the request type, so the two are chosen together here.
void OnlineTournamentGridPanelNetworking::Send(HttpRequestType type, int tournamentId) {
    std::string body;
    switch (type) {
        case HttpRequestType::RegisterToTournament: {
            auto request = Addressed<NetworkRegisterToTournament>();
            request.tournament = tournamentId;
            body = engine::Json::Write(request);
            break;
        }
        case HttpRequestType::GetTournamentGame: {
            auto request = Addressed<NetworkGetTournamentGame>();
            request.tournament = tournamentId;
            body = engine::Json::Write(request);
            break;
        }
        // Any type without a case of its own gets the forget-entry body, so a new request type
        // needs its own case above.
        default: {
            auto request = Addressed<NetworkForgetTournamentOnline>();
            request.tournament = tournamentId;
            body = engine::Json::Write(request);
        }
    }
    Queue(this, type, std::move(body));
}

void OnlineTournamentGridPanelNetworking::GetTournamentGame(int tournamentId) {
    Send(HttpRequestType::GetTournamentGame, tournamentId);
}

void OnlineTournamentGridPanelNetworking::RegisterUserToTournament(int tournamentId) {
    Send(HttpRequestType::RegisterToTournament, tournamentId);
}

void OnlineTournamentGridPanelNetworking::UnregisterUserFromTournament(int tournamentId) {
    Send(HttpRequestType::ForgetOnlineTournament, tournamentId);
}

void OnlineTournamentGridPanelNetworking::OnMessageReceived(const HttpResponse& response) {
    // Stored before the type is looked at, so unlike the poller's copy this one can hold a reply
    // of any type.
    httpResponse = response;
    if (!gridPanel) gridPanel = gameObject()->GetComponent<IOnlineTournamentGridPanel>();
    switch (response.requestType) {
        case HttpRequestType::RegisterToTournament:
            // A failed sign-up ends here with no callback and no retry, as does a failed forget
            // below; only a failed room fetch is reported to the panel.
            if (!response.IsError() && gridPanel) gridPanel->OnRegisterToTournamentSuccess();
            break;
        case HttpRequestType::ForgetOnlineTournament:
            if (!response.IsError() && gridPanel) gridPanel->OnUnregisterFromTournamentSuccess();
            break;
        case HttpRequestType::GetTournamentGame:
            if (response.IsError())
                OnGetTournamentGameError(response);
            else
                OnGetTournamentGame(response);
            break;
        default:
            break;
    }
}

void OnlineTournamentGridPanelNetworking::OnGetTournamentGame(const HttpResponse& response) {
    // A reply without an error may still hold no readable room; the panel is then told of a
    // failure, but the player's entry is not forgotten.
    std::optional<NetworkGameRoomData> room = GameInfoMultiplayer::ReadRoom(response.data, std::nullopt);
    if (!gridPanel) return;
    if (room)
        gridPanel->InitializePanelWithTournamentGameData(*room);
    else
        gridPanel->OnTournamentGameFailed();
}

void OnlineTournamentGridPanelNetworking::OnGetTournamentGameError(const HttpResponse& response) {
    if (!gridPanel) return;
    // The panel hears of every failed fetch, whatever its cause, before the entry itself is
    // considered.
    gridPanel->OnTournamentGameFailed();
    // Only a refusal the server wrote means the entry is gone; a failed call says nothing.
    if (response.data.empty() || response.GetDataError().result >= 0) return;
    // Reached only with a non-empty body and a negative result: -1 sends the forget request, while
    // 0 or an empty body keeps the entry. The id comes from the panel, as the reply isn't read for
    // one.
    UnregisterUserFromTournament(gridPanel->TournamentId());
}
