// The chest service: the chests in the player's slots, the chest definitions, the drop roll and
// prize granting. A new chest takes the lowest free slot.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "economy/LootBoxInfo.h"
#include "economy/LootBoxPrizeManager.h"
#include "engine/scene/Singleton.h"

class SkinsManager;
class UserPreferences;

class LootBoxesManager : public engine::Singleton<LootBoxesManager> {
  public:
    static constexpr int kSlotsCount = 4;
    // Puts a chest into the lowest free slot and saves; false, keeping nothing, when every slot is taken.
    static bool AddLootBoxToInventory(LootBoxType type);
    static bool CanAddLootBoxToInventory();

    // Finds the record holder and the skin catalogue, then reads the chest definitions.
    void Start() override;

    // The first definition of that type; none for a type that failed to load.
    const LootBoxInfo* GetLootBoxType(LootBoxType type) const;
    // The drop roll: r drawn evenly from 0 to 10000, both included, walked over the type's drop list.
    std::optional<ItemInfo> GetRandomItemInLootBox(LootBoxType type) const;
    // Grants one entry; skinId, passed empty, comes back with the skin or set drawn or named.
    std::optional<bool> AddPrizeToPlayer(const ItemInfo& item, std::optional<int>& skinId);

    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<SkinsManager> skinsManager;
    std::unique_ptr<LootBoxPrizeManager> lootBoxPrizeManager;
    std::vector<LootBoxInfo> lootBoxesInfo;
};
