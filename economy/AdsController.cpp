#include "economy/AdsController.h"

#include "engine/platform/Platform.h"

void AdsController::InitializeAds() {
    auto& adverts = engine::Platform::adverts();
    if (!initialized) {
        adverts.Initialize({true, true});
        adverts.CreatePlacement("FullscreenPlacement", engine::AdPlacementKind::FullScreen, true);
        adverts.CreatePlacement("RewardedVideo", engine::AdPlacementKind::Rewarded, true);
        initialized = true;
        consentGiven = true;
        return;
    }
    if (!consentGiven) Reconfigure(true);
}

void AdsController::Reconfigure(bool value) {
    engine::Platform::adverts().Reconfigure({true, value});
    consentGiven = value;
}
