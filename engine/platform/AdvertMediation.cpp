/*
 * Gives each advert event a fixed text, its enumerator's name with "On" in front, as a literal
 * that needs no freeing.
 */
#include "engine/platform/AdvertMediation.h"

namespace engine {

const char* AdvertEventName(AdvertEvent event) {
    switch (event) {
        case AdvertEvent::HaveAd: return "OnHaveAd";
        case AdvertEvent::HaveAdOnMultiSizeBanner: return "OnHaveAdOnMultiSizeBanner";
        case AdvertEvent::NoAd: return "OnNoAd";
        case AdvertEvent::PauseForAd: return "OnPauseForAd";
        case AdvertEvent::ResumeAfterAd: return "OnResumeAfterAd";
        case AdvertEvent::ShowingEmpty: return "OnShowingEmpty";
        case AdvertEvent::UserEarnedIncentive: return "OnUserEarnedIncentive";
        case AdvertEvent::ObtainedAdRules: return "OnObtainedAdRules";
    }
    // Reached only by a value that matches no enumerator, so the result is never null.
    return "?";
}

}  // namespace engine
