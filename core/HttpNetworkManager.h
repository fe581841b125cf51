// The game-server client. Until the real client is in, requests are kept here in order (nothing is
// sent), so the callers and their tests already go through the one call they will use.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Singleton.h"

enum class HttpRequestType {
    Error = 0,
    Register = 1,
    Login = 2,
    SaveHillRecord = 3,
    SaveHillsRecords = 4,
    SaveUserPreferences = 5,
    GetHillRecord = 6
};

class INetworkReciver;

struct HttpRequest {
    INetworkReciver* sender = nullptr;  // none: nobody is told of the outcome
    HttpRequestType requestType = HttpRequestType::Error;
    std::string data;
};

class HttpNetworkManager : public engine::Singleton<HttpNetworkManager> {
public:
    void HttpRequest(const ::HttpRequest& request);

    // Every request handed over, oldest first.
    std::vector<::HttpRequest> sentRequests;
};
