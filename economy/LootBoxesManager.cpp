#include "economy/LootBoxesManager.h"

#include <algorithm>

#include "character/SkinsManager.h"
#include "core/save/UserPreferences.h"
#include "economy/LootBoxesLoader.h"
#include "engine/runtime/Random.h"

bool LootBoxesManager::CanAddLootBoxToInventory() {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder && static_cast<int>(holder->playerData.lootBoxesInInventory.lootBoxes.size()) < kSlotsCount;
}

bool LootBoxesManager::AddLootBoxToInventory(LootBoxType type) {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return false;
    auto& boxes = holder->playerData.lootBoxesInInventory.lootBoxes;
    for (int slot = 0; slot < kSlotsCount; ++slot) {
        bool taken =
            std::any_of(boxes.begin(), boxes.end(), [slot](const auto& b) { return b.slotId == slot; });
        if (taken) continue;
        boxes.emplace_back(slot, type);
        holder->Save(false);
        return true;
    }
    return false;
}

void LootBoxesManager::Start() {
    userPreferences = UserPreferences::FindHolder();
    skinsManager = SkinsManager::instance();
    // The catalogue loads when first asked for, so it stands before the fixed skin ids are checked.
    if (SkinsManager* skins = skinsManager.get())
        lootBoxesInfo = LootBoxesLoader(*skins).LoadInfoAboutBoxes();
    lootBoxPrizeManager = std::make_unique<LootBoxPrizeManager>(userPreferences.get(), skinsManager.get());
}

const LootBoxInfo* LootBoxesManager::GetLootBoxType(LootBoxType type) const {
    for (const LootBoxInfo& info : lootBoxesInfo)
        if (info.lootBoxType == type) return &info;
    return nullptr;
}

std::optional<ItemInfo> LootBoxesManager::GetRandomItemInLootBox(LootBoxType type) const {
    const LootBoxInfo* info = GetLootBoxType(type);
    if (!info) return std::nullopt;
    return info->GetRandomItemInLootBox(engine::Random::Range(0, 10001));
}

std::optional<bool> LootBoxesManager::AddPrizeToPlayer(const ItemInfo& item, std::optional<int>& skinId) {
    if (!lootBoxPrizeManager) return std::nullopt;
    return lootBoxPrizeManager->AddPrizeToPlayer(item, skinId);
}
