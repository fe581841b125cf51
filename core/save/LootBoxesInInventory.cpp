#include "core/save/LootBoxesInInventory.h"

void LootBoxInInventory::ClickToStartTimerToOpenLootBox(const std::string& startDate) {
    isClickedOnLootBoxToStartTimer = true;
    dateTimeStartClickOnLootBox = startDate;
}

void LootBoxInInventory::SetLastKnownServerTime(const std::string& time) { lastKnownServerTime = time; }
