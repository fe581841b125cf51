/*
 * Start and resume share one path: an initialised SDK is activated at once, any other is
 * initialised first and activated from the callback given to Init.
 */
#include "core/analytics/FacebookAnalyticsController.h"

#include "engine/platform/Platform.h"

void FacebookAnalyticsController::Awake() { Activate(); }

void FacebookAnalyticsController::OnApplicationPause(bool paused) {
    if (!paused) Activate();
}

void FacebookAnalyticsController::Activate() {
    engine::SocialNetwork& sdk = engine::Platform::socialNetwork();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init([] { engine::Platform::socialNetwork().ActivateApp(); });
}
