#include "character/SkinsManager.h"

#include "engine/runtime/Random.h"

namespace {
SkinSetIds Ids(const SetSkin& set) {
    SkinSetIds ids{set.id, set.footSkin.id, set.helmetSkin.id, set.torsoSkin.id, std::nullopt};
    if (set.trailSkin) ids.trailSkin = set.trailSkin->id;
    return ids;
}
}  // namespace

std::optional<SetSkin> SkinsManager::GetRandomSetSkin(bool isElite) const {
    std::vector<const SetSkin*> matching;
    for (const SetSkin& s : setSkins)
        if (s.isElite == isElite) matching.push_back(&s);
    if (matching.empty()) return std::nullopt;
    return *matching[engine::Random::Range(0, static_cast<int>(matching.size()))];
}

const SetSkin* SkinsManager::GetSetSkin(int id) const {
    for (const SetSkin& s : setSkins)
        if (s.id == id) return &s;
    if (lordSetSkin && lordSetSkin->id == id) return &*lordSetSkin;
    return nullptr;
}

std::optional<SkinSetIds> SkinsManager::FindSet(int id) const {
    const SetSkin* set = GetSetSkin(id);
    return set ? std::optional(Ids(*set)) : std::nullopt;
}

std::vector<SkinSetIds> SkinsManager::NormalSets() const {
    std::vector<SkinSetIds> ids;
    for (const SetSkin& s : setSkins) ids.push_back(Ids(s));
    return ids;
}

std::optional<SkinSetIds> SkinsManager::VipSet() const {
    return lordSetSkin ? std::optional(Ids(*lordSetSkin)) : std::nullopt;
}
