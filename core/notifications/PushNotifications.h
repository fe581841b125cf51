// Takes the push service's device token, subscribes the game's broadcast topics, has the token
// registered with the game server once logged in, and relays every push message's data.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/platform/PushMessaging.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

class PushNotifications : public engine::Component {
public:
    using Data = std::map<std::string, std::string>;
    static constexpr const char* kObjectName = "PushNotifications";

    // Listeners add themselves once and stay for the run.
    static engine::Event<const Data&>& onPushNotificationReceived();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnTokenReceived(const std::string& newToken);
    void OnMessageReceived(const engine::PushMessage& message);
    void SubscribeToTopic(const std::string& topic);
    void SubscribePlatformTopic();
    void SubscribeLanguageTopic();

    std::optional<std::string> token;  // a secret: never logged
    std::string currentPlatform;

private:
    engine::PushMessaging* service_ = nullptr;
    engine::Event<const std::string&>::Id tokenHandler_ = 0;
    engine::Event<const engine::PushMessage&>::Id messageHandler_ = 0;
};
