// The skin catalogue: the normal sets (some elite) and the VIP set, and the set look-ups of the save record.
#pragma once
#include <optional>
#include <vector>

#include "core/SkinSetCatalog.h"
#include "engine/scene/Singleton.h"

struct Skin {
    int id = 0;
};

struct SetSkin {
    int id = 0;
    bool isElite = false;
    Skin helmetSkin;
    Skin torsoSkin;
    Skin footSkin;
    std::optional<Skin> trailSkin;  // none: a set without trail
};

class SkinsManager : public engine::Singleton<SkinsManager>, public ISkinSetCatalog {
public:
    const SetSkin* GetLordSet() const { return lordSetSkin ? &*lordSetSkin : nullptr; }
    // A uniformly random normal set with that elite flag; none when there is no such set.
    std::optional<SetSkin> GetRandomSetSkin(bool isElite) const;
    // Among the normal sets in catalogue order, then the VIP set; none for an unknown id.
    const SetSkin* GetSetSkin(int id) const;
    const std::vector<SetSkin>& GetSetSkins() const { return setSkins; }

    std::optional<SkinSetIds> FindSet(int id) const override;
    std::vector<SkinSetIds> NormalSets() const override;
    std::optional<SkinSetIds> VipSet() const override;

    std::vector<SetSkin> setSkins;
    std::optional<SetSkin> lordSetSkin;
};
