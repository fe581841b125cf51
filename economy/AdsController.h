// The advert component on the object of Globals: sets up the advert SDK once consent is given, with
// its two self-reloading placements, and logs what the SDK reports. Nothing in the game shows an
// advert through it today.
#pragma once
#include <string>

#include "core/state/Globals.h"
#include "engine/platform/AdvertMediation.h"
#include "engine/scene/Component.h"

class AdsController : public engine::Component, public IAdsController {
public:
    static constexpr const char* kFullscreenPlacement = "FullscreenPlacement";
    static constexpr const char* kRewardedPlacement = "RewardedVideo";

    // First call: the SDK with consent and the two placements; later calls only restore the consent.
    void InitializeAds() override;
    void Reconfigure(bool consent) override;
    void InitializeAdvertSdk();
    void CreatePlacements();

    bool IsInterstitialAdLoaded() const;
    bool IsRewardedAdLoaded() const;
    void ShowInterstitialAd();
    void ShowRewardedAd();

    // What the SDK reports: one log line each.
    void OnHaveAd(const std::string& placement);
    void OnHaveAdOnMultiSizeBanner(const std::string& placement);
    void OnNoAd(const std::string& placement);
    void OnPauseForAd(const std::string& placement);
    void OnResumeAfterAd(const std::string& placement);
    void OnShowingEmpty(const std::string& placement);
    void OnUserEarnedIncentive(const std::string& placement);
    void OnObtainedAdRules(const std::string& rules);

    void OnDestroy() override;

    std::string version;
    bool placementsCreated = false;
    bool initialized = false;
    bool consentObtained = false;

private:
    void OnAdvertEvent(engine::AdvertEvent event, const std::string& argument);
    engine::Event<engine::AdvertEvent, const std::string&>::Id listener_ = -1;
    engine::AdvertMediation* listenedTo_ = nullptr;
};
