// A social network played from a script: its users, friends and pictures are set by the test (or a
// local profile), its answers come on the next frame, and every call is recorded.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CallbackQueue.h"
#include "engine/platform/SocialNetwork.h"

namespace engine {

struct SocialUser {
    std::string id;
    std::string name;
    std::string pictureUrl;  // "" for a user without picture
};

struct AppEvent {
    std::string name;
    std::optional<double> valueToSum;
    EventParameters parameters;
};

class ScriptedSocialNetwork : public SocialNetwork {
public:
    enum class LoginOutcome { Success, Cancel, Failure };

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const EventParameters& parameters) override;

    bool IsLoggedIn() const override { return loggedIn_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done) override;
    void RefreshCurrentAccessToken() override { ++tokenRefreshes; }
    std::optional<AccessToken> CurrentAccessToken() const override;

    // Answers "me" and "me/friends" with the fields asked for ("id", "name", "picture...") and
    // "limit" (25 unless given), in the Graph's form.
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) override;
    void DownloadPicture(const std::string& address, std::function<void(const PictureResult&)> done) override;

    // An SDK that already holds a log-in (from an earlier run).
    void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }

    // The script.
    bool initializes = true;
    LoginOutcome loginOutcome = LoginOutcome::Success;
    std::string loginError = "log-in refused";
    SocialUser me;
    std::vector<SocialUser> friends;
    std::map<std::string, std::string> pictures;       // address -> image bytes
    std::map<std::string, int> pictureFailures;        // address -> downloads that fail before it is served
    std::map<std::string, std::string> graphErrors;    // "me" or "me/friends" -> error text

    // What the game did.
    bool recording = true;
    int initCalls = 0;
    int activations = 0;
    int tokenRefreshes = 0;
    std::vector<std::vector<std::string>> logins;  // the permissions of each log-in
    std::vector<std::string> graphQueries;
    std::vector<std::string> pictureRequests;
    std::vector<AppEvent> appEvents;

private:
    std::string Answer(const std::string& query, std::string& error) const;
    CallbackGuard guard_ = MakeCallbackGuard();
    bool initialized_ = false;
    bool loggedIn_ = false;
};

}  // namespace engine
