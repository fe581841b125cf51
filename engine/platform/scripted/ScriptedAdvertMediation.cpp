/*
 * Plays adverts from a table of placements whose loaded flag decides each answer. Fill sets the
 * flag, Show uses it up, and events go through the callback queue in the order they were raised.
 */
#include "engine/platform/scripted/ScriptedAdvertMediation.h"

namespace engine {

void ScriptedAdvertMediation::Raise(AdvertEvent event, const std::string& placement) {
    CallbackQueue::Post(guard_, [this, event, placement] { events.Invoke(event, placement); });
}

void ScriptedAdvertMediation::CreatePlacement(const std::string& name, AdPlacementKind kind, bool automaticReload) {
    // Creating a name again replaces its entry, including a loaded advert.
    placements[name] = {kind, automaticReload, false};
    if (automaticReload) Load(name);
}

// Nothing arrives until the test fills the placement.
void ScriptedAdvertMediation::Load(const std::string& placement) {
    if (!IsLoaded(placement)) Raise(AdvertEvent::NoAd, placement);
}

bool ScriptedAdvertMediation::IsLoaded(const std::string& placement) const {
    auto it = placements.find(placement);
    return it != placements.end() && it->second.loaded;
}

void ScriptedAdvertMediation::Fill(const std::string& placement) {
    // An unknown name is created here with the defaults: full screen, no automatic reload.
    placements[placement].loaded = true;
    Raise(AdvertEvent::HaveAd, placement);
}

void ScriptedAdvertMediation::Show(const std::string& placement) {
    auto it = placements.find(placement);
    if (it == placements.end() || !it->second.loaded) {
        Raise(AdvertEvent::ShowingEmpty, placement);
        return;
    }
    shown.push_back(placement);
    // Cleared before the reload below, since Load raises nothing for a loaded placement. A filled
    // rewarded placement with automatic reload therefore gives PauseForAd, UserEarnedIncentive,
    // ResumeAfterAd, NoAd.
    it->second.loaded = false;
    Raise(AdvertEvent::PauseForAd, placement);
    if (it->second.kind == AdPlacementKind::Rewarded) Raise(AdvertEvent::UserEarnedIncentive, placement);
    Raise(AdvertEvent::ResumeAfterAd, placement);
    if (it->second.automaticReload) Load(placement);
}

}  // namespace engine
