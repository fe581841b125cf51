// The chests waiting in the player's slots.
#pragma once
#include <string>
#include <vector>

#include "engine/io/Json.h"

enum class LootBoxType { COMMON = 1, EPIC = 2, LEGENDARY = 3 };

// One chest in a slot.
struct LootBoxInInventory {
    int slotId = 0;
    int lootBoxType = 0;  // a LootBoxType value
    std::string dateTimeStartClickOnLootBox;
    bool isClickedOnLootBoxToStartTimer = false;
    bool isReadyToOpen = false;
    std::string lastKnownServerTime;
    bool chestHaveFallenOnLog = false;

    LootBoxInInventory() = default;
    LootBoxInInventory(int slot, LootBoxType type) : slotId(slot), lootBoxType(static_cast<int>(type)) {}

    void ClickToStartTimerToOpenLootBox(const std::string& startDate);
    void SetLastKnownServerTime(const std::string& time);
};
ENGINE_JSON_RECORD(LootBoxInInventory, slotId, lootBoxType, dateTimeStartClickOnLootBox, isClickedOnLootBoxToStartTimer, isReadyToOpen, lastKnownServerTime, chestHaveFallenOnLog)

struct LootBoxesInInventory {
    std::vector<LootBoxInInventory> lootBoxes;
};
ENGINE_JSON_RECORD(LootBoxesInInventory, lootBoxes)
