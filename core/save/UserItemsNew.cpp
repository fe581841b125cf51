/*
 * Stores the owned skin ids in one list per part and derives the owned sets from them. Single
 * purchases and grants end in GrantItem, the one place that adds an id; sets are looked up in the
 * catalogue and split into their parts by AddSet. No set is stored as such, so a set counts as
 * owned as soon as its parts are, however they were obtained.
 */
#include "core/save/UserItemsNew.h"

#include <algorithm>

#include "core/analytics/AnalyticsController.h"
#include "core/save/SkinSetCatalog.h"
#include "engine/runtime/Log.h"

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A set without a trail needs just the three other parts.
bool IsOwned(const UserItemsNew& items, const SkinSetIds& set) {
    return items.IsSkinPartPurchased(set.footSkin, SkinParts::FOOT) &&
           items.IsSkinPartPurchased(set.helmetSkin, SkinParts::HELMET) &&
           items.IsSkinPartPurchased(set.torsoSkin, SkinParts::TORSO) &&
           (!set.trailSkin || items.IsSkinPartPurchased(*set.trailSkin, SkinParts::TRAIL));
}

ISkinSetCatalog* Catalog() {
    ISkinSetCatalog* catalog = ISkinSetCatalog::Current();
    if (!catalog) engine::Debug::LogError("UserItemsNew: no skin catalogue");
    return catalog;
}
}  // namespace

const std::vector<int>* UserItemsNew::GetPurchasedSkinsData(SkinParts part) const {
    return const_cast<UserItemsNew*>(this)->List(part);
}

// A number cast to SkinParts that matches no case gives null, which the callers turn into false or
// 0.
std::vector<int>* UserItemsNew::List(SkinParts part) {
    switch (part) {
        case SkinParts::HELMET: return &helmetsSkins;
        case SkinParts::TORSO: return &torsosSkins;
        case SkinParts::FOOT: return &feetSkins;
        case SkinParts::TRAIL: return &trailsSkins;
    }
    return nullptr;
}

bool UserItemsNew::IsTrailSkinPurchased(int id, const std::vector<int>& list) { return id == 0 || Contains(list, id); }

bool UserItemsNew::IsSkinPartPurchased(int id, SkinParts part) const {
    const std::vector<int>* list = GetPurchasedSkinsData(part);
    if (!list) return false;
    return part == SkinParts::TRAIL ? IsTrailSkinPurchased(id, *list) : Contains(*list, id);
}

// The one added for trails is the unstored trail 0: two stored trails count as 3.
int UserItemsNew::GetPurchasedSkinsPartsCount(SkinParts part) const {
    const std::vector<int>* list = GetPurchasedSkinsData(part);
    if (!list) return 0;
    return static_cast<int>(list->size()) + (part == SkinParts::TRAIL ? 1 : 0);
}

// The ownership test keeps the lists free of duplicates and also refuses trail 0, which counts as
// owned.
bool UserItemsNew::GrantItem(int id, SkinParts part) {
    std::vector<int>* list = List(part);
    if (!list || IsSkinPartPurchased(id, part)) return false;
    list->push_back(id);
    return true;
}

bool UserItemsNew::BuyItem(int id, SkinParts part) {
    if (!GrantItem(id, part)) return false;
    AnalyticsController::PlayerDevelopementEvents(AnalyticsController::PlayerDevelopementEvent::OutfitPartBought);
    return true;
}

// Parts already owned are skipped and their result is ignored. Buying a set of four parts with one
// owned sends three part reports and one set report; a grant sends none.
bool UserItemsNew::AddSet(int setId, bool bought) {
    ISkinSetCatalog* catalog = Catalog();
    std::optional<SkinSetIds> set = catalog ? catalog->FindSet(setId) : std::nullopt;
    if (!set) return false;
    auto add = [&](int id, SkinParts part) { bought ? BuyItem(id, part) : GrantItem(id, part); };
    add(set->footSkin, SkinParts::FOOT);
    add(set->helmetSkin, SkinParts::HELMET);
    add(set->torsoSkin, SkinParts::TORSO);
    if (set->trailSkin) add(*set->trailSkin, SkinParts::TRAIL);
    if (bought)
        AnalyticsController::PlayerDevelopementEvents(
            AnalyticsController::PlayerDevelopementEvent::SetBought);
    return true;
}

bool UserItemsNew::BuySet(int setId) {
    return AddSet(setId, true);
}

bool UserItemsNew::GrantSet(int setId) {
    return AddSet(setId, false);
}

bool UserItemsNew::IsSkinSetPurchased(int setId) const {
    ISkinSetCatalog* catalog = Catalog();
    std::optional<SkinSetIds> set = catalog ? catalog->FindSet(setId) : std::nullopt;
    return set && IsOwned(*this, *set);
}

// Without a catalogue the list is empty, whatever parts are stored. The VIP set comes last, as
// NormalSets leaves it out.
std::vector<int> UserItemsNew::GetPurchasedSetsData() const {
    std::vector<int> ids;
    ISkinSetCatalog* catalog = Catalog();
    if (!catalog) return ids;
    for (const SkinSetIds& set : catalog->NormalSets())
        if (IsOwned(*this, set)) ids.push_back(set.id);
    if (auto lord = catalog->VipSet(); lord && IsOwned(*this, *lord)) ids.push_back(lord->id);
    return ids;
}

// Checks the whole catalogue again at each call.
int UserItemsNew::GetPurchasedSetsCount() const { return static_cast<int>(GetPurchasedSetsData().size()); }
