// Where game code reaches the platform services: one of each, the desktop ones unless a test (or
// another build) installs its own.
#pragma once
#include <memory>
#include <utility>

#include "engine/platform/AdvertMediation.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PushMessaging.h"
#include "engine/platform/SocialNetwork.h"

namespace engine {

class Platform {
public:
    // Each is made on first use, so the data folder and settings can be set before.
    static GameServices& gameServices();
    static SocialNetwork& socialNetwork();
    static PushMessaging& pushMessaging();
    static LocalNotifications& localNotifications();
    static AdvertMediation& adverts();
    static Analytics& analytics();
    static Device& device();

    static void Set(std::unique_ptr<GameServices> service);
    static void Set(std::unique_ptr<SocialNetwork> service);
    static void Set(std::unique_ptr<PushMessaging> service);
    static void Set(std::unique_ptr<LocalNotifications> service);
    static void Set(std::unique_ptr<AdvertMediation> service);
    static void Set(std::unique_ptr<Analytics> service);
    static void Set(std::unique_ptr<Device> service);

    // Makes and installs one, returning it: `auto& push = Platform::Install<ScriptedPushMessaging>();`
    template <class T, class... Args>
    static T& Install(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& installed = *service;
        Set(std::move(service));
        return installed;
    }

    // Drops every installed service; the next use makes the desktop ones again.
    static void Reset();
};

}  // namespace engine
