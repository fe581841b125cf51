// A team-mode region's tile in the teams tab: its flag and name and the medals won on its hills; a
// press tells the section to open the region's hills on the map.
#pragma once
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "jump/hill/Region.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class UI_CountryFlag;
class UI_CountryMedals;

class UI_TeamCountryPanel : public engine::Component {
public:
    static constexpr const char* kTemplate = "Team/TeamCountryTile";

    Region region;
    bool unlocked = true;
    int missingMedals = 0;
    engine::Ref<UI_CountryFlag> countryUI;
    engine::Ref<UI_CountryMedals> countryMedalsUI;

    // Raised by a tile's press with its region (per run).
    static engine::Event<const Region&>& TeamCountrySelected();
    static engine::GameObject* Build(engine::Transform* parent);

    int RegionID() const { return region.id; }
    void Initialize(const Region& region_, bool unlocked_, int missingMedals_);
    void OnCountrySelected();
    // Gold, silver and bronze over the region's hills by the best places reached.
    static void CountMedals(const std::string& worldName, int& gold, int& silver, int& bronze);
};
