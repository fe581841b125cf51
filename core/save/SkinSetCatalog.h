// The skin sets as the save record sees them (ids only); the skin catalogue of character development fills it.
#pragma once
#include <functional>
#include <optional>
#include <vector>

struct SkinSetIds {
    int id = 0;
    int footSkin = 0;
    int helmetSkin = 0;
    int torsoSkin = 0;
    std::optional<int> trailSkin;  // none: a set without trail
};

class ISkinSetCatalog {
public:
    virtual ~ISkinSetCatalog() = default;
    // A normal set in catalogue order, then the VIP set; none for an unknown id.
    virtual std::optional<SkinSetIds> FindSet(int id) const = 0;
    // The normal sets in catalogue order (the VIP set is not among them).
    virtual std::vector<SkinSetIds> NormalSets() const = 0;
    virtual std::optional<SkinSetIds> VipSet() const = 0;

    // The catalogue in use, or none while no catalogue is installed (logged by callers).
    static ISkinSetCatalog* Current();
};
