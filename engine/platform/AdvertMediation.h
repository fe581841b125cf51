// The advert-mediation SDK: set up with the consent state, named full-screen and rewarded placements,
// and its callbacks.
#pragma once
#include <string>

#include "engine/runtime/Event.h"

namespace engine {

enum class AdPlacementKind { FullScreen, Rewarded };

// What the SDK reports, each with the placement's name (the rules text for ObtainedAdRules).
enum class AdvertEvent { HaveAd, HaveAdOnMultiSizeBanner, NoAd, PauseForAd, ResumeAfterAd, ShowingEmpty, UserEarnedIncentive, ObtainedAdRules };

struct AdConsent {
    bool required = true;
    bool given = false;
};

class AdvertMediation {
public:
    virtual ~AdvertMediation() = default;
    virtual void Initialize(const AdConsent& consent) = 0;
    virtual void Reconfigure(const AdConsent& consent) = 0;
    virtual std::string version() const = 0;
    // With automatic reload a placement asks for a new advert whenever it has none.
    virtual void CreatePlacement(const std::string& name, AdPlacementKind kind, bool automaticReload) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual bool IsLoaded(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;

    // Raised on the main thread.
    Event<AdvertEvent, const std::string&> events;
};

const char* AdvertEventName(AdvertEvent event);

}  // namespace engine
