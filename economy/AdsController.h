// The advert component on the object of Globals: sets up the advert SDK once consent is given.
#pragma once
#include "core/state/Globals.h"
#include "engine/scene/Component.h"

class AdsController : public engine::Component, public IAdsController {
public:
    // First call: the SDK with consent and the two placements; later calls only restore the consent.
    void InitializeAds() override;
    void Reconfigure(bool consentGiven) override;

    bool initialized = false;
    bool consentGiven = false;
};
