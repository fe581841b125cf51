// The desktop's advert mediation never fills: every placement reports that no advert is available,
// so no advert is ever shown.
#pragma once
#include <set>
#include <string>

#include "engine/platform/AdvertMediation.h"
#include "engine/platform/CallbackQueue.h"

namespace engine {

class DesktopAdvertMediation : public AdvertMediation {
public:
    void Initialize(const AdConsent& consent) override;
    void Reconfigure(const AdConsent&) override {}
    std::string version() const override { return "desktop (no adverts)"; }
    void CreatePlacement(const std::string& name, AdPlacementKind kind, bool automaticReload) override;
    void Load(const std::string& placement) override;
    bool IsLoaded(const std::string&) const override { return false; }
    void Show(const std::string& placement) override;

private:
    void Raise(AdvertEvent event, const std::string& placement);
    CallbackGuard guard_ = MakeCallbackGuard();
};

}  // namespace engine
