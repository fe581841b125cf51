// Turns one drop entry into coins, skill points, cards or skins on the player's record, paying the
// entry's alternative coins for a skin or set already owned. Every change is saved at once.
#pragma once
#include <optional>

#include "core/save/UserItemsNew.h"
#include "economy/ItemInfo.h"
#include "engine/scene/Object.h"

class SkinsManager;
class UserPreferences;

class LootBoxPrizeManager {
  public:
    LootBoxPrizeManager(UserPreferences* userPreferences, SkinsManager* skinsManager);

    // True granted, false owned already (alternative coins paid), none when nothing could be granted.
    // skinId comes back holding the skin or set drawn or named, for the skin types.
    std::optional<bool> AddPrizeToPlayer(const ItemInfo& item, std::optional<int>& skinId);

    std::optional<bool> AddMoney(const ItemInfo& item);
    std::optional<bool> AddDiamonds(const ItemInfo& item);
    std::optional<bool> AddCardsFoot(const ItemInfo& item);
    std::optional<bool> AddCardsTrail(const ItemInfo& item);
    std::optional<bool> AddCardsTorso(const ItemInfo& item);
    std::optional<bool> AddCardsHelmet(const ItemInfo& item);
    std::optional<bool> AddCardsSet(const ItemInfo& item);
    std::optional<bool> AddCardsGoldHill(const ItemInfo& item);
    std::optional<bool> AddConstUnifromPart(int id, SkinParts skinPart, bool addAlternativePrize,
                                            int alternativePrizeMoney);
    // The skis, helmet, suit and trail (a set without one counts it owned); false with the coins
    // only when every part was owned.
    std::optional<bool> AddConstSet(int id, int alternativePrizeMoney);
    std::optional<bool> AddAlternativePrize(int money);

    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<SkinsManager> skinsManager;

  private:
    std::optional<bool> AddRandomPart(const ItemInfo& item, SkinParts part, bool isElite,
                                      std::optional<int>& skinId);
    std::optional<bool> AddRandomSet(const ItemInfo& item, bool isElite, std::optional<int>& skinId);
    // Adds to one counter of the record and saves; none without a record.
    template <class F>
    std::optional<bool> Update(F&& change);
};
