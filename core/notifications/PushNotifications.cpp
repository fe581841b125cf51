/*
 * Ties the platform's push messaging to the game. Start hooks two handlers into the service and
 * keeps their ids, by which OnDestroy takes them out again. A new token drives the topic
 * subscriptions and, if a player is logged in at that moment, the registration with the game
 * server. A message drives only the static event, which belongs to no instance, so listeners can
 * be added before the component exists.
 */
#include "core/notifications/PushNotifications.h"

#include <exception>

#include "core/texts/GameLanguage.h"
#include "core/state/Globals.h"
#include "core/server/ServerCommunication.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

engine::Event<const PushNotifications::Data&>& PushNotifications::onPushNotificationReceived() {
    static engine::Event<const Data&>* e = [] {
        static engine::Event<const Data&> event;
        // Runs once, on the first call, so the hook is added a single time however often the event
        // is fetched. It drops the listeners when the engine resets, since the static event itself
        // lives on.
        engine::AddEngineResetHook([] { event.Clear(); });
        return &event;
    }();
    return *e;
}

void PushNotifications::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void PushNotifications::Start() {
    // Remembered so that OnDestroy can tell whether the two ids still belong to the current
    // service.
    service_ = &engine::Platform::pushMessaging();
    tokenHandler_ = service_->tokenReceived.Add([this](const std::string& t) { OnTokenReceived(t); });
    messageHandler_ = service_->messageReceived.Add([this](const engine::PushMessage& m) { OnMessageReceived(m); });
}

void PushNotifications::OnDestroy() {
    // The service may have been replaced meanwhile (tests); only the one subscribed to is touched.
    if (service_ && service_ == &engine::Platform::pushMessaging()) {
        service_->tokenReceived.Remove(tokenHandler_);
        service_->messageReceived.Remove(messageHandler_);
    }
    service_ = nullptr;
}

void PushNotifications::OnTokenReceived(const std::string& newToken) {
    token = newToken;
    engine::Debug::Log("Received Registration Token");
    SubscribeToTopic("vellmora_ALL");
    // Must come before the language topics, because it sets currentPlatform, which ends one of
    // their names. A Polish Android device gets vellmora_ALL, vellmora_Android, vellmora_poland
    // and vellmora_poland_android.
    SubscribePlatformTopic();
    SubscribeLanguageTopic();
    Globals* globals = Globals::instance();
    // Without a log-in nothing is sent from here; the token stays in the field.
    if (globals && globals->ServerLoggedIn()) ServerCommunication::RegisterPushNotification();
}

void PushNotifications::OnMessageReceived(const engine::PushMessage& message) {
    engine::Debug::Log("Received a new message from: " + message.from);
    auto& event = onPushNotificationReceived();
    if (event.Count() == 0) return;
    // A listener's std::exception ends here as a log line instead of travelling back into the
    // service that delivered the message.
    try {
        event.Invoke(message.data);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("onPushNotificationReceived was called on a destroyed listener; listeners must "
                                            "unregister when they are destroyed: ") + e.what());
    }
}

void PushNotifications::SubscribeToTopic(const std::string& topic) {
    engine::Debug::Log("Subscribing to topic: " + topic);
    engine::Platform::pushMessaging().SubscribeToTopic(topic);
}

void PushNotifications::SubscribePlatformTopic() {
    switch (engine::Platform::device().platform()) {
        case engine::RuntimePlatform::IPhone:
            currentPlatform = "ios";
            SubscribeToTopic("vellmora_IPhone");
            break;
        case engine::RuntimePlatform::Android:
            currentPlatform = "android";
            SubscribeToTopic("vellmora_Android");
            break;
        default:
            currentPlatform = "other";
            SubscribeToTopic("vellmora_Default");
            break;
    }
}

void PushNotifications::SubscribeLanguageTopic() {
    if (GameLanguage::GetSystemLanguageForDevice() != static_cast<int>(engine::SystemLanguage::Polish)) return;
    SubscribeToTopic("vellmora_poland");
    SubscribeToTopic("vellmora_poland_" + currentPlatform);
}
