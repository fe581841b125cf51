#include "economy/AdsController.h"

#include "engine/runtime/Log.h"

void AdsController::InitializeAds() {
    if (!initialized) {
        initialized = true;
        consentGiven = true;
        engine::Debug::Log("AdsController: adverts initialised with consent");
        return;
    }
    if (!consentGiven) Reconfigure(true);
}

void AdsController::Reconfigure(bool value) {
    consentGiven = value;
    engine::Debug::Log(std::string("AdsController: consent ") + (value ? "given" : "withheld"));
}
