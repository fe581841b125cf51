// The player's account calls to the game server (log-in, registration, nickname change, push
// registration) and the reconciliation of the log-in reply with the local save and records.
#pragma once
#include <functional>
#include <string>

#include "core/server/HttpResponse.h"
#include "core/server/INetworkReciver.h"
#include "core/server/IServerResponse.h"
#include "core/server/NetworkUserPreferences.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class UserPreferences;
class Globals;
struct CompetitionTeamData;
class PlayerExp;

class ServerCommunication : public engine::Component, public INetworkReciver {
public:
    static constexpr int LOGIN_USER_NOT_EXISTS = -2;
    static constexpr int USER_NAME_ACCEPTED = 1;
    static constexpr int REGISTER_REQUEST_ACCEPTED = 1;

    void Start() override;

    void LoginUser();
    void RegisterUser(const std::string& nickname);
    void SetNewUserName(const std::string& nickname);
    // Posts the push token with the server's language code; nothing without a token.
    static void RegisterPushNotification();
    void OnMessageReceived(const HttpResponse& response) override;

    // The listener told of outcomes; none: nothing is reported.
    void SetServerResponse(IServerResponse* listener) { serverResponse = WeakListener<IServerResponse>(listener); }

    // Whether a server copy replaces the local record: a later save date, a higher level, or the
    // same level with more experience.
    static bool ServerCopyWins(const PlayerDataNew& server, const PlayerDataNew& local);

    // Far above any real total of coins, cards or points, and far enough below the end of int
    // that no award can overflow it.
    static constexpr int kMostReachable = 1'000'000'000;
    // Holds a server copy's values to what the game can reach (no negative coins, a level of the
    // table, less experience than the next level needs), with a log line for each value held.
    static void HoldToReach(PlayerDataNew& copy, const PlayerExp& table);

    WeakListener<IServerResponse> serverResponse;
    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<Globals> globals;
    HttpResponse httpResponse;
    bool responseRecived = false;
    NetworkUserPreferences receivedUserPreferences;

private:
    void FindServices();
    void Send(HttpRequestType type, const std::string& body);
    void OnLogin(const HttpResponse& response);
    bool ProcessLogin(const HttpResponse& response);
    void OnRegister(const HttpResponse& response);
    void OnNewUserName(const HttpResponse& response);
    // A refusal of the nickname itself, told through the rename outcome; false when there is none.
    bool ReportNicknameRefusal(const HttpResponse& response);
};
