#include "economy/LootBoxesManager.h"

#include <algorithm>

#include "core/save/UserPreferences.h"

bool LootBoxesManager::CanAddLootBoxToInventory() {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder && static_cast<int>(holder->playerData.lootBoxesInInventory.lootBoxes.size()) < kSlotsCount;
}

bool LootBoxesManager::AddLootBoxToInventory(LootBoxType type) {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return false;
    auto& boxes = holder->playerData.lootBoxesInInventory.lootBoxes;
    for (int slot = 0; slot < kSlotsCount; ++slot) {
        bool taken = std::any_of(boxes.begin(), boxes.end(), [slot](const auto& b) { return b.slotId == slot; });
        if (taken) continue;
        boxes.emplace_back(slot, type);
        holder->Save(false);
        return true;
    }
    return false;
}
