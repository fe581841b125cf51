/*
 * Keeps one slot per platform service and fills it on demand. A getter finds the current set of
 * slots through services() and lets OrDesktop make the desktop service if the slot is empty. Set
 * and Reset work on the same set, so what they change depends on whether an engine exists at the
 * time of the call.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/desktop/DesktopAdvertMediation.h"
#include "engine/platform/desktop/DesktopAnalytics.h"
#include "engine/platform/desktop/DesktopDevice.h"
#include "engine/platform/desktop/DesktopGameServices.h"
#include "engine/platform/desktop/DesktopLocalNotifications.h"
#include "engine/platform/desktop/DesktopPushMessaging.h"
#include "engine/platform/desktop/DesktopSocialNetwork.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
// A null slot means that the next getter call makes the desktop service; installing a null pointer
// has the same effect.
struct PlatformSlots {
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<SocialNetwork> socialNetwork;
    std::unique_ptr<PushMessaging> pushMessaging;
    std::unique_ptr<LocalNotifications> localNotifications;
    std::unique_ptr<AdvertMediation> adverts;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Device> device;
};

// The running engine's stand-ins; tools without an engine share one set.
PlatformSlots& services() {
    // Looked up at every call, so a service installed while no engine exists goes into the static
    // set below and not into a later engine's.
    if (Engine::exists()) return Engine::current().services().Get<PlatformSlots>();
    static PlatformSlots outsideARun;
    return outsideARun;
}

// Desktop is named by the caller and Interface is deduced from the slot.
template <class Desktop, class Interface>
Interface& OrDesktop(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Desktop>();
    return *slot;
}
}  // namespace

GameServices& Platform::gameServices() { return OrDesktop<DesktopGameServices>(services().gameServices); }
SocialNetwork& Platform::socialNetwork() { return OrDesktop<DesktopSocialNetwork>(services().socialNetwork); }
PushMessaging& Platform::pushMessaging() { return OrDesktop<DesktopPushMessaging>(services().pushMessaging); }
LocalNotifications& Platform::localNotifications() {
    return OrDesktop<DesktopLocalNotifications>(services().localNotifications);
}
AdvertMediation& Platform::adverts() { return OrDesktop<DesktopAdvertMediation>(services().adverts); }
Analytics& Platform::analytics() { return OrDesktop<DesktopAnalytics>(services().analytics); }
Device& Platform::device() { return OrDesktop<DesktopDevice>(services().device); }

// The overload is chosen by the pointer's interface type. The service held before is destroyed
// here, so references taken from the getter earlier must not be used afterwards.
void Platform::Set(std::unique_ptr<GameServices> s) { services().gameServices = std::move(s); }
void Platform::Set(std::unique_ptr<SocialNetwork> s) { services().socialNetwork = std::move(s); }
void Platform::Set(std::unique_ptr<PushMessaging> s) { services().pushMessaging = std::move(s); }
void Platform::Set(std::unique_ptr<LocalNotifications> s) { services().localNotifications = std::move(s); }
void Platform::Set(std::unique_ptr<AdvertMediation> s) { services().adverts = std::move(s); }
void Platform::Set(std::unique_ptr<Analytics> s) { services().analytics = std::move(s); }
void Platform::Set(std::unique_ptr<Device> s) { services().device = std::move(s); }

// Clears only the current set, and ends the life of its services as Set does.
void Platform::Reset() { services() = PlatformSlots{}; }

}  // namespace engine
