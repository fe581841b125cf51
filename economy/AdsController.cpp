/*
 * Connects the game to the platform's advert service: it starts the service, registers one event
 * listener, creates a full-screen and a rewarded placement, and shows either when it is loaded.
 * InitializeAds comes first, since the placements are created on its path. Events from the service
 * pass through OnAdvertEvent to handlers that write a log line. The flags for initialization,
 * consent and placements keep repeated calls from doing the set-up twice.
 */
#include "economy/AdsController.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"

void AdsController::InitializeAds() {
    if (initialized) {
        // A later call doesn't start the service again; it only turns consent back on if
        // Reconfigure had withdrawn it.
        if (!consentObtained) Reconfigure(true);
        return;
    }
    engine::Debug::Log("Initialize ADS");
    InitializeAdvertSdk();
    version = engine::Platform::adverts().version();
    engine::Debug::Log("ADS SDK version: " + version);
    initialized = true;
    consentObtained = true;
}

void AdsController::InitializeAdvertSdk() {
    engine::AdvertMediation& adverts = engine::Platform::adverts();
    // The SDK's callbacks come back to this object.
    if (listenedTo_ != &adverts) {
        if (listenedTo_ && listener_ >= 0) listenedTo_->events.Remove(listener_);
        engine::Ref<AdsController> self = this;
        listener_ = adverts.events.Add([self](engine::AdvertEvent event, const std::string& argument) {
            // The reference is tested at each event, because the service can outlive this object.
            if (self) self->OnAdvertEvent(event, argument);
        });
        listenedTo_ = &adverts;
    }
    adverts.Initialize({true, true});
    // The placements are created after Initialize, and once only, even if this method runs again.
    if (!placementsCreated) CreatePlacements();
}

void AdsController::CreatePlacements() {
    engine::AdvertMediation& adverts = engine::Platform::adverts();
    adverts.CreatePlacement(kFullscreenPlacement, engine::AdPlacementKind::FullScreen, true);
    adverts.CreatePlacement(kRewardedPlacement, engine::AdPlacementKind::Rewarded, true);
    placementsCreated = true;
}

void AdsController::Reconfigure(bool consent) {
    engine::Platform::adverts().Reconfigure({true, consent});
    consentObtained = consent;
}

bool AdsController::IsInterstitialAdLoaded() const { return engine::Platform::adverts().IsLoaded(kFullscreenPlacement); }
bool AdsController::IsRewardedAdLoaded() const { return engine::Platform::adverts().IsLoaded(kRewardedPlacement); }

void AdsController::ShowInterstitialAd() {
    // With no advert loaded the call does nothing, and the caller isn't told;
    // IsInterstitialAdLoaded gives the answer beforehand.
    if (IsInterstitialAdLoaded()) engine::Platform::adverts().Show(kFullscreenPlacement);
}

void AdsController::ShowRewardedAd() {
    if (IsRewardedAdLoaded()) engine::Platform::adverts().Show(kRewardedPlacement);
}

void AdsController::OnAdvertEvent(engine::AdvertEvent event, const std::string& argument) {
    using E = engine::AdvertEvent;
    // The argument is a placement name for every event but ObtainedAdRules, where it carries the
    // rules text.
    switch (event) {
        case E::HaveAd: OnHaveAd(argument); break;
        case E::HaveAdOnMultiSizeBanner: OnHaveAdOnMultiSizeBanner(argument); break;
        case E::NoAd: OnNoAd(argument); break;
        case E::PauseForAd: OnPauseForAd(argument); break;
        case E::ResumeAfterAd: OnResumeAfterAd(argument); break;
        case E::ShowingEmpty: OnShowingEmpty(argument); break;
        case E::UserEarnedIncentive: OnUserEarnedIncentive(argument); break;
        case E::ObtainedAdRules: OnObtainedAdRules(argument); break;
    }
}

void AdsController::OnHaveAd(const std::string& placement) { engine::Debug::Log("OnHaveAd " + placement); }
void AdsController::OnHaveAdOnMultiSizeBanner(const std::string& placement) {
    engine::Debug::Log("OnHaveAdOnMultiSizeBanner " + placement);
}
void AdsController::OnNoAd(const std::string& placement) { engine::Debug::Log("OnNoAd " + placement); }
void AdsController::OnPauseForAd(const std::string& placement) { engine::Debug::Log("OnPauseForAd " + placement); }
void AdsController::OnResumeAfterAd(const std::string& placement) { engine::Debug::Log("OnResumeAfterAd " + placement); }
void AdsController::OnShowingEmpty(const std::string& placement) { engine::Debug::Log("OnShowingEmpty " + placement); }
void AdsController::OnUserEarnedIncentive(const std::string& placement) {
    engine::Debug::Log("OnUserEarnedIncentive " + placement);
}
void AdsController::OnObtainedAdRules(const std::string& rules) { engine::Debug::Log("OnObtainedAdRules " + rules); }

void AdsController::OnDestroy() {
    // The platform may have been replaced since (tests): only a listener on the current one is removed.
    if (listenedTo_ && listenedTo_ == &engine::Platform::adverts() && listener_ >= 0) listenedTo_->events.Remove(listener_);
    // Clearing both fields makes a second OnDestroy harmless and lets a later set-up register
    // afresh.
    listenedTo_ = nullptr;
    listener_ = -1;
}
