/*
 * Awake fills the catalogue through Load, and the other methods answer from it by id, by part or
 * at random. Each kind is a list of normal items plus one optional lord item: lookups by id search
 * both, while random picks and the search for a part's set use the normal list alone. Item answers
 * are pointers into this storage, so they must not be kept across another Load.
 */
#include "character/SkinsManager.h"

#include "character/SkinsLoader.h"
#include "core/texts/LanguageController.h"
#include "engine/runtime/Random.h"

namespace {
// The normal list comes first, so a normal item hides a lord item of the same id. Both containers
// are taken by reference because the returned pointer leads into them.
template <class T>
const T* Find(const std::vector<T>& normal, const std::optional<T>& lord, int id) {
    for (const T& item : normal)
        if (item.id == id) return &item;
    return lord && lord->id == id ? &*lord : nullptr;
}

template <class T>
const T* RandomOf(const std::vector<T>& normal, bool isElite) {
    std::vector<const T*> candidates;
    for (const T& item : normal)
        if (item.isElite == isElite) candidates.push_back(&item);
    // A catalogue without such an item answers none rather than reading past an empty list.
    if (candidates.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with 3 candidates the valid indexes are 0 to 2.
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

// The braces fill SkinSetIds by position, skis before helmet; as all are plain ids, a changed
// field order would mix them up without a compile error.
SkinSetIds Ids(const SetSkin& set) {
    SkinSetIds ids{set.id, set.footSkin.id, set.helmetSkin.id, set.torsoSkin.id, std::nullopt};
    if (set.trailSkin) ids.trailSkin = set.trailSkin->id;
    return ids;
}
}  // namespace

void SkinsManager::Awake() {
    Load();
}

void SkinsManager::Load() {
    // The loader reads back through this object while the members below are being filled.
    SkinsLoader loader(*this, LanguageController::instance());
    // Sets must come last: their loader finds parts through the Get methods, which see only what
    // is already assigned here. The lord parts precede them too, since a set may name those.
    helmetsSkins = loader.LoadAllNormalHelmets();
    lordHelmetSkin = loader.LoadLordHelmet();
    feetSkins = loader.LoadAllNormalFeet();
    lordFootSkin = loader.LoadLordFoot();
    torsosSkins = loader.LoadAllNormalTorsos();
    lordTorsoSkin = loader.LoadLordTorso();
    trailsSkins = loader.LoadAllNormalTrails();
    lordTrailSkin = loader.LoadLordTrail();
    setsSkins = loader.LoadAllNormalSets();
    // Uses the same loader after the normal sets, whose accepted list it still holds, so a lord
    // set sharing a part with one of them is refused.
    lordSetSkin = loader.LoadLordSet();
}

const HelmetSkin* SkinsManager::GetHelmetSkin(int id) const {
    return Find(helmetsSkins, lordHelmetSkin, id);
}
const FootSkin* SkinsManager::GetFootSkin(int id) const {
    return Find(feetSkins, lordFootSkin, id);
}
const TorsoSkin* SkinsManager::GetTorsoSkin(int id) const {
    return Find(torsosSkins, lordTorsoSkin, id);
}
const TrailSkin* SkinsManager::GetTrailSkin(int id) const {
    return Find(trailsSkins, lordTrailSkin, id);
}
const SetSkin* SkinsManager::GetSetSkin(int id) const {
    return Find(setsSkins, lordSetSkin, id);
}

// Gives callers just the id and elite flag common to all kinds, or null for an unknown id.
const BaseSkinObject* SkinsManager::GetPartSkin(int id, SkinParts part) const {
    switch (part) {
        case SkinParts::HELMET:
            return GetHelmetSkin(id);
        case SkinParts::TORSO:
            return GetTorsoSkin(id);
        case SkinParts::FOOT:
            return GetFootSkin(id);
        case SkinParts::TRAIL:
            return GetTrailSkin(id);
    }
    return nullptr;
}

int SkinsManager::GetSkinPartCount(SkinParts part) const {
    switch (part) {
        case SkinParts::HELMET:
            // The added 1 stands for the lord item and does not depend on its having loaded: 10
            // normal helmets give 11.
            return static_cast<int>(helmetsSkins.size()) + 1;
        case SkinParts::TORSO:
            return static_cast<int>(torsosSkins.size()) + 1;
        case SkinParts::FOOT:
            return static_cast<int>(feetSkins.size()) + 1;
        case SkinParts::TRAIL:
            return static_cast<int>(trailsSkins.size()) + 1;
    }
    return 0;
}

// Searches the normal sets only, so a part used by the lord set alone gives null. The first match
// is the only one, since the set loader refuses sets that share a part.
const SetSkin* SkinsManager::GetSetForSkinPart(int id, SkinParts part) const {
    for (const SetSkin& set : setsSkins) {
        const BaseSkinObject* piece = nullptr;
        switch (part) {
            case SkinParts::HELMET:
                piece = &set.helmetSkin;
                break;
            case SkinParts::TORSO:
                piece = &set.torsoSkin;
                break;
            case SkinParts::FOOT:
                piece = &set.footSkin;
                break;
            case SkinParts::TRAIL:
                // A set without a trail leaves the piece null and is passed over.
                piece = set.trailSkin ? &*set.trailSkin : nullptr;
                break;
            default:
                return nullptr;
        }
        if (piece && piece->id == id) return &set;
    }
    return nullptr;
}

// The random getters never draw the lord item, and give null when no normal item has the wanted
// elite flag.
const HelmetSkin* SkinsManager::GetRandomHelmetSkin(bool isElite) const {
    return RandomOf(helmetsSkins, isElite);
}
const FootSkin* SkinsManager::GetRandomFootSkin(bool isElite) const {
    return RandomOf(feetSkins, isElite);
}
const TorsoSkin* SkinsManager::GetRandomTorsoSkin(bool isElite) const {
    return RandomOf(torsosSkins, isElite);
}
const TrailSkin* SkinsManager::GetRandomTrailSkin(bool isElite) const {
    return RandomOf(trailsSkins, isElite);
}
const SetSkin* SkinsManager::GetRandomSetSkin(bool isElite) const {
    return RandomOf(setsSkins, isElite);
}

// Answers with copied ids rather than a pointer, so the result stays usable after the catalogue is
// loaded again.
std::optional<SkinSetIds> SkinsManager::FindSet(int id) const {
    const SetSkin* set = GetSetSkin(id);
    return set ? std::optional(Ids(*set)) : std::nullopt;
}

std::vector<SkinSetIds> SkinsManager::NormalSets() const {
    std::vector<SkinSetIds> ids;
    for (const SetSkin& s : setsSkins) ids.push_back(Ids(s));
    return ids;
}

std::optional<SkinSetIds> SkinsManager::VipSet() const {
    return lordSetSkin ? std::optional(Ids(*lordSetSkin)) : std::nullopt;
}
