// The advert component on the object of Globals: initialises the adverts once consent is given.
#pragma once
#include "core/Globals.h"
#include "engine/scene/Component.h"

class AdsController : public engine::Component, public IAdsController {
public:
    // The desktop has no advert SDK: this keeps the consent state the SDK would be given.
    void InitializeAds() override;
    void Reconfigure(bool consentGiven) override;

    bool initialized = false;
    bool consentGiven = false;
};
