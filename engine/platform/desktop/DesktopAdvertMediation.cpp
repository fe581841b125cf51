/*
 * Answers advert requests with events alone: a load posts NoAd and a show posts ShowingEmpty, both
 * through the callback queue.
 */
#include "engine/platform/desktop/DesktopAdvertMediation.h"

#include "engine/runtime/Log.h"

namespace engine {

void DesktopAdvertMediation::Raise(AdvertEvent event, const std::string& placement) {
    // The event and name are captured by value, because the caller's string may be gone when the
    // callback runs.
    CallbackQueue::Post(guard_, [this, event, placement] { events.Invoke(event, placement); });
}

void DesktopAdvertMediation::Initialize(const AdConsent&) { Debug::Log("adverts: not available on this platform"); }

void DesktopAdvertMediation::CreatePlacement(const std::string& name, AdPlacementKind, bool automaticReload) {
    if (automaticReload) Load(name);
}

void DesktopAdvertMediation::Load(const std::string& placement) { Raise(AdvertEvent::NoAd, placement); }

void DesktopAdvertMediation::Show(const std::string& placement) { Raise(AdvertEvent::ShowingEmpty, placement); }

}  // namespace engine
