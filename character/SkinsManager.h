// The skin catalogue: helmets, skis, suits, trails and sets, each a list of normal items and one VIP
// item, read once from the packaged skin assets when the service is first used.
#pragma once
#include <optional>
#include <vector>

#include "character/SkinObjects.h"
#include "core/save/SkinSetCatalog.h"
#include "core/save/UserItemsNew.h"
#include "engine/scene/Singleton.h"

class SkinsManager : public engine::Singleton<SkinsManager>, public ISkinSetCatalog {
  public:
    void Awake() override;
    // Reads the five assets afresh (sets last: they find their parts through the look-ups).
    void Load();

    // The first normal item with that id, else the VIP item when its id matches; null otherwise.
    const HelmetSkin* GetHelmetSkin(int id) const;
    const FootSkin* GetFootSkin(int id) const;
    const TorsoSkin* GetTorsoSkin(int id) const;
    const TrailSkin* GetTrailSkin(int id) const;
    const SetSkin* GetSetSkin(int id) const;
    bool IsHelmetExists(int id) const { return GetHelmetSkin(id); }
    bool IsFootExists(int id) const { return GetFootSkin(id); }
    bool IsTorsoExists(int id) const { return GetTorsoSkin(id); }
    bool IsTrailExists(int id) const { return GetTrailSkin(id); }
    bool IsSetExists(int id) const { return GetSetSkin(id); }

    const BaseSkinObject* GetPartSkin(int id, SkinParts part) const;
    bool IsPartExists(int id, SkinParts part) const { return GetPartSkin(id, part); }
    // Normal items of the part plus the VIP one; 0 for a value that names no part.
    int GetSkinPartCount(SkinParts part) const;
    int GetSetsCount() const { return static_cast<int>(setsSkins.size()) + 1; }

    const std::vector<HelmetSkin>& GetHelmetSkins() const { return helmetsSkins; }
    const std::vector<FootSkin>& GetFeetSkins() const { return feetSkins; }
    const std::vector<TorsoSkin>& GetTorsoSkins() const { return torsosSkins; }
    const std::vector<TrailSkin>& GetTrailSkins() const { return trailsSkins; }
    const std::vector<SetSkin>& GetSetSkins() const { return setsSkins; }

    // The first normal set whose part of that kind has the id; never the VIP set.
    const SetSkin* GetSetForSkinPart(int id, SkinParts part) const;

    // A uniformly drawn normal item with that elite flag; never the VIP item; null when the
    // catalogue holds no such item.
    const HelmetSkin* GetRandomHelmetSkin(bool isElite) const;
    const FootSkin* GetRandomFootSkin(bool isElite) const;
    const TorsoSkin* GetRandomTorsoSkin(bool isElite) const;
    const TrailSkin* GetRandomTrailSkin(bool isElite) const;
    const SetSkin* GetRandomSetSkin(bool isElite) const;

    const HelmetSkin* GetLordHelmetSkin() const { return lordHelmetSkin ? &*lordHelmetSkin : nullptr; }
    const FootSkin* GetLordFootSkin() const { return lordFootSkin ? &*lordFootSkin : nullptr; }
    const TorsoSkin* GetLordTorsoSkin() const { return lordTorsoSkin ? &*lordTorsoSkin : nullptr; }
    const TrailSkin* GetLordTrailsSkin() const { return lordTrailSkin ? &*lordTrailSkin : nullptr; }
    const SetSkin* GetLordSet() const { return lordSetSkin ? &*lordSetSkin : nullptr; }

    std::optional<SkinSetIds> FindSet(int id) const override;
    std::vector<SkinSetIds> NormalSets() const override;
    std::optional<SkinSetIds> VipSet() const override;

    std::vector<HelmetSkin> helmetsSkins;
    std::optional<HelmetSkin> lordHelmetSkin;
    std::vector<FootSkin> feetSkins;
    std::optional<FootSkin> lordFootSkin;
    std::vector<TorsoSkin> torsosSkins;
    std::optional<TorsoSkin> lordTorsoSkin;
    std::vector<TrailSkin> trailsSkins;
    std::optional<TrailSkin> lordTrailSkin;
    std::vector<SetSkin> setsSkins;
    std::optional<SetSkin> lordSetSkin;
};
