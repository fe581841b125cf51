// The chests in the player's slots: a new chest takes the lowest free slot.
#pragma once
#include "core/save/LootBoxesInInventory.h"

class LootBoxesManager {
public:
    static constexpr int kSlotsCount = 4;
    // Puts a chest into the lowest free slot and saves; false, keeping nothing, when every slot is taken.
    static bool AddLootBoxToInventory(LootBoxType type);
    static bool CanAddLootBoxToInventory();
};
