#include "core/server/HttpNetworkManager.h"

#include <array>
#include <exception>
#include <memory>

#include "core/server/LocalGameServer.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
bool IsBaseAddress(const std::string& v) {
    if (v.empty()) return true;  // the local game server
    bool web = v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0;
    return web && v.size() > 8 && v.back() == '/';
}

const engine::Setting<std::string>& BaseAddressSetting() {
    static engine::Setting<std::string> s("server.baseAddress", "", IsBaseAddress);
    return s;
}

constexpr std::array<const char*, 37> kPaths = {
    "",                              // Error
    "UserRequests.php?t=1",          // Register
    "UserRequests.php?t=2",          // Login
    "UserRequests.php?t=8",          // SaveHillRecord
    "",                              // SaveHillsRecords
    "UserRequests.php?t=4",          // SaveUserPreferences
    "UserRequests.php?t=10",         // GetHillRecord
    "",                              // GetHillRecords
    "",                              // GetUserRecords
    "UserRequests.php?t=3",          // SetFacebookId
    "GameRequest.php?t=1",           // CreateNewGame
    "GameRequest.php?t=2",           // GetRoomState
    "GameRequest.php?t=3",           // SetNewData
    "UserRequests.php?t=5",          // SetNewUserName
    "GameRequest.php?t=4",           // CreateNewFriendsGame
    "GameRequest.php?t=5",           // GetFriendsAllRoomsData
    "GameRequest.php?t=6",           // ForgetFriendsRoom
    "UserRequests.php?t=13",         // PushNotificationRegisterDevice
    "UserRequests.php?t=14",         // GetRankRangeResponse
    "UserRequests.php?t=15",         // GetRankPointsResponse
    "UserRequests.php?t=16",         // WipeoutDataForNewSeasonSucess
    "UserRequests.php?t=17",         // GetRanksRanking
    "UserRequests.php?t=18",         // GetFriendsRanking
    "UserRequests.php?t=19",         // GetServerTime
    "TournamentsRequest.php?t=1",    // GetActiveTournaments
    "TournamentsRequest.php?t=2",    // RegisterToTournament
    "TournamentsRequest.php?t=5",    // GetTournamentGame
    "TournamentsRequest.php?t=6",    // SetTournamentMove
    "GameRequest.php?t=7",           // GetFacebookGameState
    "GameRequest.php?t=8",           // SetFacebookNewMove
    "TournamentsRequest.php?t=7",    // ForgetOnlineTournament
    "SocialRequests.php?t=4",        // GetActionMessages
    "SocialRequests.php?t=6",        // RemoveActionMessage
    "SocialRequests.php?t=2",        // GetFriendsRecordsOnHill
    "SocialRequests.php?t=1",        // SetFacebookFriends
    "UserRequests.php?t=21",         // SendTeamData
    "UserRequests.php?t=22",         // GetTeamGlobalRecordOnHill
};

engine::Ref<HttpNetworkManager>& known() {
    static engine::Ref<HttpNetworkManager> client;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::AddEngineResetHook([] { client.reset(); });
    }
    return client;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (BaseAddressSetting(), true);
}  // namespace

HttpNetworkManager* HttpNetworkManager::instance() {
    if (HttpNetworkManager* client = known().get()) return client;
    if (auto* found = engine::FindObjectOfType<HttpNetworkManager>()) {
        known() = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create("NetworkManager");
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<HttpNetworkManager>();
}

std::string HttpNetworkManager::BaseAddress() {
    std::string set = BaseAddressSetting().Get();
    return set.empty() ? LocalGameServer::Address() : set;
}

void HttpNetworkManager::Awake() {
    requests.clear();
    known() = this;
}

const char* HttpNetworkManager::PathOf(HttpRequestType type) {
    auto index = static_cast<size_t>(type);
    return index < kPaths.size() ? kPaths[index] : "";
}

std::string HttpNetworkManager::GetUrlFromHttpRequestType(const ::HttpRequest& request) const {
    return BaseAddress() + PathOf(request.requestType);
}

bool HttpNetworkManager::HttpRequest(const ::HttpRequest& request) {
    requests.push_back({request, WeakListener<INetworkReciver>(request.sender)});
    ServeNext();
    return true;
}

int HttpNetworkManager::GetRequestsNumber() const {
    return static_cast<int>(requests.size()) + (isRequestServed ? 1 : 0);
}

void HttpNetworkManager::ServeNext() {
    if (isRequestServed || requests.empty()) return;
    // Busy before anything else, so a request added meanwhile waits its turn.
    isRequestServed = true;
    Waiting next = std::move(requests.front());
    requests.pop_front();
    StartCoroutine(Serve(std::move(next)));
}

engine::Routine HttpNetworkManager::Serve(Waiting waiting) {
    const std::string url = GetUrlFromHttpRequestType(waiting.request);
    if (url.rfind("http", 0) != 0) {
        // No server at all (none set, no local one): a network error, a frame later as any reply.
        co_await engine::NextFrame{};
        isRequestServed = false;
        HttpResponse offline;
        offline.requestType = waiting.request.requestType;
        offline.result = HttpResponseResult::NetworkError;
        Deliver(waiting, offline);
        ServeNext();
        co_return;
    }
    // The server expects a body; an empty one goes as a single zero byte.
    const std::string body = waiting.request.data.empty() ? std::string(1, '\0') : waiting.request.data;
    std::shared_ptr<engine::WebRequest> web;
    for (int attempt = 1;; ++attempt) {
        web = engine::WebRequest::Post(url, body, {{"Content-Type", "application/json"}});
        web->timeout = timeout;
        co_await web->Send();
        bool failed = web->result() != engine::WebRequest::Result::Success;
        if (!failed || attempt >= maxAttempts) break;
    }

    isRequestServed = false;
    HttpResponse response;
    response.requestType = waiting.request.requestType;
    if (web->isHttpError()) {
        response.result = HttpResponseResult::HttpError;
    } else if (web->result() != engine::WebRequest::Result::Success) {
        response.result = HttpResponseResult::NetworkError;
    } else {
        response.result = HttpResponseResult::Ok;
        response.data = web->data();
    }
    // A server that let every attempt run out of time is not answering: the requests already
    // waiting fail with this one instead of each waiting out its own attempts (the log-in behind
    // three others kept the launch waiting 24 s). Requests sent from here on are tried afresh.
    std::deque<Waiting> failing;
    if (web->timedOut()) failing.swap(requests);
    Deliver(waiting, response);
    for (const Waiting& other : failing) {
        HttpResponse failed;
        failed.requestType = other.request.requestType;
        failed.result = HttpResponseResult::NetworkError;
        Deliver(other, failed);
    }
    ServeNext();
}

void HttpNetworkManager::Deliver(const Waiting& waiting, const HttpResponse& response) {
    INetworkReciver* receiver = waiting.receiver.get();
    if (!receiver) return;
    // A receiver that fails must not stall the queue behind it.
    try {
        receiver->OnMessageReceived(response);
    } catch (const std::exception& e) {
        engine::Debug::LogError("HttpNetworkManager: receiver of request " +
                                std::to_string(static_cast<int>(response.requestType)) + " failed: " + e.what());
    } catch (...) {
        engine::Debug::LogError("HttpNetworkManager: receiver of request " +
                                std::to_string(static_cast<int>(response.requestType)) + " failed");
    }
}
