// Asks the game server which version is published and opens the forced update prompt when the
// running one is older; checks again whenever the game returns to the foreground.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/server/LittleHttpNetworkRequester.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class NewVersionCheck : public engine::Component, public LittleRequester::ILittleReceiver {
public:
    static constexpr const char* kPath = "VersionTest.php";
    static constexpr const char* kPromptTemplate = "NewVersionPopUp/NewVersionCanvas";
    using Version = std::array<long long, 3>;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    void CheckVersionOnServer();
    void OnMessageReceived(const LittleRequester::LittleResponse& response) override;

    // Whole numbers split at "."; a missing part is 0. None for an empty part, a part that is no
    // whole number, or more than three parts.
    static std::optional<Version> ParseVersion(std::string_view text);
    // Whether the running version is older than the one the reply publishes for this platform;
    // none for a reply that is no JSON object, lacks a platform's field or holds no version.
    static std::optional<bool> IsUpdateDue(const std::string& running, const std::string& reply);
    static bool UpdatePromptExists();

    bool previousFocusState = true;

protected:
    // The check rule: opens the prompt when due.
    void ApplyCheck(const LittleRequester::LittleResponse& response);
    virtual engine::Routine OnSceneStart();
};

// The first scene's checker: the launch goes on to "LoadingScene" unless an update is due.
class NewVersionCheckBeforeLogin : public NewVersionCheck {
public:
    static constexpr const char* kNextScene = "LoadingScene";

    void OnMessageReceived(const LittleRequester::LittleResponse& response) override;

    bool sceneLoadingTriggered = false;

protected:
    engine::Routine OnSceneStart() override;
};
