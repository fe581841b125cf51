/*
 * Credits a drop entry to the player's record, choosing the path by its item type. Money, points
 * and cards go through Update, which changes one counter and saves. Random skin entries are first
 * drawn from the catalogue and then follow the same path as fixed ones, so ownership is decided in
 * one place, AddConstUnifromPart, and a set is granted as its separate parts. The record and the
 * catalogue are held as engine references and are tested again in each path, not just at
 * construction.
 */
#include "economy/LootBoxPrizeManager.h"

#include "character/SkinsManager.h"
#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"

LootBoxPrizeManager::LootBoxPrizeManager(UserPreferences* userPreferences_, SkinsManager* skinsManager_)
    : userPreferences(userPreferences_), skinsManager(skinsManager_) {}

// Common path of the counter methods: the change runs on the live record and is saved before
// returning, so callers need no save of their own. The template is private and used just in this
// source file, so its body can stay out of the header.
template <class F>
std::optional<bool> LootBoxPrizeManager::Update(F&& change) {
    UserPreferences* holder = userPreferences.get();
    // Without a record the change is not run at all. The empty result lets the random draws tell
    // unpaid coins from paid ones.
    if (!holder) return std::nullopt;
    change(holder->playerData);
    holder->Save(false);
    return true;
}

// Fixed ids are copied to skinId before the grant, so the caller sees the id even when the skin is
// owned already or refused. Counter types leave skinId as it came in, and so does a random type
// whose draw finds nothing; pass it in empty to tell these cases apart.
std::optional<bool> LootBoxPrizeManager::AddPrizeToPlayer(const ItemInfo& item, std::optional<int>& skinId) {
    switch (item.itemType) {
        case ItemType::MONEY:
            return AddMoney(item);
        case ItemType::DIAMONDS:
            return AddDiamonds(item);
        case ItemType::CARD_FOOT:
            return AddCardsFoot(item);
        case ItemType::CARD_TRAIL:
            return AddCardsTrail(item);
        case ItemType::CARD_TORSO:
            return AddCardsTorso(item);
        case ItemType::CARD_HELMET:
            return AddCardsHelmet(item);
        case ItemType::CARD_SET:
            return AddCardsSet(item);
        case ItemType::CARD_GOLD_HILL:
            return AddCardsGoldHill(item);
        case ItemType::RANDOM_NORMAL_FOOT:
            // The part decides both which draw is made and which part is looked up as owned; the
            // flag selects elite or normal skins.
            return AddRandomPart(item, SkinParts::FOOT, false, skinId);
        case ItemType::RANDOM_NORMAL_TRAIL:
            return AddRandomPart(item, SkinParts::TRAIL, false, skinId);
        case ItemType::RANDOM_NORMAL_TORSO:
            return AddRandomPart(item, SkinParts::TORSO, false, skinId);
        case ItemType::RANDOM_NORMAL_HELMET:
            return AddRandomPart(item, SkinParts::HELMET, false, skinId);
        case ItemType::RANDOM_NORMAL_SET:
            return AddRandomSet(item, false, skinId);
        case ItemType::RANDOM_ELITE_FOOT:
            return AddRandomPart(item, SkinParts::FOOT, true, skinId);
        case ItemType::RANDOM_ELITE_TRAIL:
            return AddRandomPart(item, SkinParts::TRAIL, true, skinId);
        case ItemType::RANDOM_ELITE_TORSO:
            return AddRandomPart(item, SkinParts::TORSO, true, skinId);
        case ItemType::RANDOM_ELITE_HELMET:
            return AddRandomPart(item, SkinParts::HELMET, true, skinId);
        case ItemType::RANDOM_ELITE_SET:
            return AddRandomSet(item, true, skinId);
        case ItemType::CONST_FOOT:
            skinId = item.value;
            return AddConstUnifromPart(item.value, SkinParts::FOOT, true, item.alternativePrize);
        case ItemType::CONST_TRAIL:
            skinId = item.value;
            return AddConstUnifromPart(item.value, SkinParts::TRAIL, true, item.alternativePrize);
        case ItemType::CONST_TORSO:
            skinId = item.value;
            return AddConstUnifromPart(item.value, SkinParts::TORSO, true, item.alternativePrize);
        case ItemType::CONST_HELMET:
            skinId = item.value;
            return AddConstUnifromPart(item.value, SkinParts::HELMET, true, item.alternativePrize);
        case ItemType::CONST_SET:
            skinId = item.value;
            // No coins flag here, since AddConstSet pays once for the whole set.
            return AddConstSet(item.value, item.alternativePrize);
        default:
            break;
    }
    // Types without a case, XP among them, change nothing and give an empty result.
    engine::Debug::LogError("Not supported type of ItemType = " + ItemTypeName(item.itemType) +
                            "in LootBoxPrizeManager.AddPrizeToPlayer");
    return std::nullopt;
}

std::optional<bool> LootBoxPrizeManager::AddMoney(const ItemInfo& item) {
    return Update(
        [&](PlayerDataNew& data) { data.money = engine::Mathf::AddSaturated(data.money, item.value); });
}
// Diamonds are kept as the unused points of the jumper data: an entry of 5 raises unusedPoints
// from 12 to 17.
std::optional<bool> LootBoxPrizeManager::AddDiamonds(const ItemInfo& item) {
    return Update([&](PlayerDataNew& data) {
        data.jumperData.unusedPoints = engine::Mathf::AddSaturated(data.jumperData.unusedPoints, item.value);
    });
}
std::optional<bool> LootBoxPrizeManager::AddCardsFoot(const ItemInfo& item) {
    return Update([&](PlayerDataNew& data) {
        data.cardsFoot = engine::Mathf::AddSaturated(data.cardsFoot, item.value);
    });
}
std::optional<bool> LootBoxPrizeManager::AddCardsTrail(const ItemInfo& item) {
    return Update([&](PlayerDataNew& data) {
        data.cardsTrail = engine::Mathf::AddSaturated(data.cardsTrail, item.value);
    });
}
std::optional<bool> LootBoxPrizeManager::AddCardsTorso(const ItemInfo& item) {
    return Update([&](PlayerDataNew& data) {
        data.cardsTorso = engine::Mathf::AddSaturated(data.cardsTorso, item.value);
    });
}
std::optional<bool> LootBoxPrizeManager::AddCardsHelmet(const ItemInfo& item) {
    return Update([&](PlayerDataNew& data) {
        data.cardsHelmet = engine::Mathf::AddSaturated(data.cardsHelmet, item.value);
    });
}
std::optional<bool> LootBoxPrizeManager::AddCardsSet(const ItemInfo& item) {
    return Update(
        [&](PlayerDataNew& data) { data.cardsSet = engine::Mathf::AddSaturated(data.cardsSet, item.value); });
}
std::optional<bool> LootBoxPrizeManager::AddCardsGoldHill(const ItemInfo& item) {
    return Update([&](PlayerDataNew& data) {
        data.cardsGoldHill = engine::Mathf::AddSaturated(data.cardsGoldHill, item.value);
    });
}
// Takes a plain amount instead of an entry, because these coins come from alternativePrize and not
// from value.
std::optional<bool> LootBoxPrizeManager::AddAlternativePrize(int money) {
    return Update([&](PlayerDataNew& data) { data.money = engine::Mathf::AddSaturated(data.money, money); });
}

// Ownership is tested before buying, so a repeat never buys again. With alternativePrizeMoney 200
// and the flag set, a repeat adds 200 coins and gives false; with the flag off it gives false and
// changes nothing.
std::optional<bool> LootBoxPrizeManager::AddConstUnifromPart(int id, SkinParts skinPart,
                                                             bool addAlternativePrize,
                                                             int alternativePrizeMoney) {
    UserPreferences* holder = userPreferences.get();
    SkinsManager* skins = skinsManager.get();
    // The catalogue is asked before the record is touched, so an id it does not know is neither
    // stored as owned nor paid out in coins.
    if (!holder || !skins || !skins->IsPartExists(id, skinPart)) return std::nullopt;
    UserItemsNew& owned = holder->playerData.purchaseItemsData;
    if (!owned.IsSkinPartPurchased(id, skinPart)) {
        owned.BuyItem(id, skinPart);
        // This path does not go through Update, so it has to save by itself.
        holder->Save(false);
        return true;
    }
    if (addAlternativePrize) AddAlternativePrize(alternativePrizeMoney);
    return false;
}

// Pays the coins at most once per set. With the feet and torso owned and the helmet new, the
// helmet is bought, the result is true and no coins are paid.
std::optional<bool> LootBoxPrizeManager::AddConstSet(int id, int alternativePrizeMoney) {
    SkinsManager* skins = skinsManager.get();
    const SetSkin* set = skins ? skins->GetSetSkin(id) : nullptr;
    if (!set || !userPreferences) return std::nullopt;
    const SetSkin& parts = *set;
    // All these calls run while the array is filled. Calling them inside the loop would stop at
    // the first new part and leave the later ones ungranted. The coins flag is off, or each owned
    // part would pay out by itself.
    const std::optional<bool> results[] = {
        AddConstUnifromPart(parts.footSkin.id, SkinParts::FOOT, false, 0),
        AddConstUnifromPart(parts.helmetSkin.id, SkinParts::HELMET, false, 0),
        AddConstUnifromPart(parts.torsoSkin.id, SkinParts::TORSO, false, 0),
        parts.trailSkin ? AddConstUnifromPart(parts.trailSkin->id, SkinParts::TRAIL, false, 0)
                        : std::optional<bool>(false),
    };
    // An empty result also differs from false, so only a row of plain false values reaches the
    // coins below.
    for (const std::optional<bool>& result : results)
        if (result != false) return true;
    AddAlternativePrize(alternativePrizeMoney);
    return false;
}

// No ownership test is made around the draw; AddConstUnifromPart turns a drawn skin that is
// already owned into coins, just as it does for a fixed one.
std::optional<bool> LootBoxPrizeManager::AddRandomPart(const ItemInfo& item, SkinParts part, bool isElite,
                                                       std::optional<int>& skinId) {
    SkinsManager* skins = skinsManager.get();
    const BaseSkinObject* picked = nullptr;
    if (skins) {
        switch (part) {
            case SkinParts::FOOT:
                picked = skins->GetRandomFootSkin(isElite);
                break;
            case SkinParts::TRAIL:
                picked = skins->GetRandomTrailSkin(isElite);
                break;
            case SkinParts::TORSO:
                picked = skins->GetRandomTorsoSkin(isElite);
                break;
            case SkinParts::HELMET:
                picked = skins->GetRandomHelmetSkin(isElite);
                break;
        }
    }
    if (!picked) {
        // Nothing to draw from: the player still gets the entry's worth.
        engine::Debug::LogError("No skin to draw for " + ItemTypeName(item.itemType) +
                                ", alternative prize paid");
        // The test asks whether the optional holds a value, which it does when there was a record
        // to pay into. The result is then false, for coins in place of a skin, and skinId keeps
        // what it held.
        return AddAlternativePrize(item.alternativePrize) ? std::optional<bool>(false) : std::nullopt;
    }
    skinId = picked->id;
    return AddConstUnifromPart(picked->id, part, true, item.alternativePrize);
}

std::optional<bool> LootBoxPrizeManager::AddRandomSet(const ItemInfo& item, bool isElite,
                                                      std::optional<int>& skinId) {
    SkinsManager* skins = skinsManager.get();
    // A missing catalogue and an empty draw both give null, so both end in coins.
    const SetSkin* picked = skins ? skins->GetRandomSetSkin(isElite) : nullptr;
    if (!picked) {
        engine::Debug::LogError("No set to draw for " + ItemTypeName(item.itemType) +
                                ", alternative prize paid");
        return AddAlternativePrize(item.alternativePrize) ? std::optional<bool>(false) : std::nullopt;
    }
    // Set before the grant, so the drawn set is reported even when it only brought coins.
    skinId = picked->id;
    return AddConstSet(picked->id, item.alternativePrize);
}
