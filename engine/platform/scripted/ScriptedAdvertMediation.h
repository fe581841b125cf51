// Advert mediation played from a script: the test fills placements; set-up, consent changes and
// shows are recorded and the SDK's callbacks raised on the next frame.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AdvertMediation.h"
#include "engine/platform/CallbackQueue.h"

namespace engine {

class ScriptedAdvertMediation : public AdvertMediation {
public:
    void Initialize(const AdConsent& consent) override { initializations.push_back(consent); }
    void Reconfigure(const AdConsent& consent) override { reconfigurations.push_back(consent); }
    std::string version() const override { return "scripted"; }
    void CreatePlacement(const std::string& name, AdPlacementKind kind, bool automaticReload) override;
    void Load(const std::string& placement) override;
    bool IsLoaded(const std::string& placement) const override;
    void Show(const std::string& placement) override;

    // An advert arrives for the placement (HaveAd is raised).
    void Fill(const std::string& placement);

    struct Placement {
        AdPlacementKind kind = AdPlacementKind::FullScreen;
        bool automaticReload = false;
        bool loaded = false;
    };
    std::map<std::string, Placement> placements;
    std::vector<AdConsent> initializations;
    std::vector<AdConsent> reconfigurations;
    std::vector<std::string> shown;

private:
    void Raise(AdvertEvent event, const std::string& placement);
    CallbackGuard guard_ = MakeCallbackGuard();
};

}  // namespace engine
