// The social network's SDK: initialisation, app activation and events, log-in, the access token,
// Graph queries and profile pictures. Every answer comes later, on the main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/EventValue.h"

namespace engine {

struct AccessToken {
    std::string tokenString;  // a secret: never logged
    std::string userId;
};

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // empty when the log-in went through
};

struct GraphResult {
    std::string error;      // empty on success
    std::string rawResult;  // the answer's JSON text
};

struct PictureResult {
    bool success = false;
    std::string error;
    std::string bytes;  // the encoded image as served
};

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // The app came to the foreground (at start and every resume).
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const EventParameters& parameters) = 0;

    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> done) = 0;
    virtual void RefreshCurrentAccessToken() = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;

    // A Graph GET, for example "me?fields=id,name,picture.width(150).height(150)".
    virtual void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) = 0;
    virtual void DownloadPicture(const std::string& address, std::function<void(const PictureResult&)> done) = 0;
};

}  // namespace engine
