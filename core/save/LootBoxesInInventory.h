// The chests waiting in the player's slots, and the chest vocabulary: chest types and prize types.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/io/Json.h"

enum class LootBoxType { COMMON = 1, EPIC = 2, LEGENDARY = 3 };
inline constexpr std::array<LootBoxType, 3> kLootBoxTypes{LootBoxType::COMMON, LootBoxType::EPIC,
                                                          LootBoxType::LEGENDARY};
// The member name, as asset names, log lines and analytics write it; the number for any other value.
std::string LootBoxTypeName(LootBoxType type);

// What a drop entry or a prize gives; the names are also the server's prize type names.
enum class ItemType {
    XP = -1,
    MONEY = 1,
    DIAMONDS = 2,
    CARD_FOOT = 3,
    CARD_TRAIL = 4,
    CARD_TORSO = 5,
    CARD_HELMET = 6,
    CARD_SET = 7,
    CARD_GOLD_HILL = 8,
    RANDOM_NORMAL_FOOT = 9,
    RANDOM_NORMAL_TRAIL = 10,
    RANDOM_NORMAL_TORSO = 11,
    RANDOM_NORMAL_HELMET = 12,
    RANDOM_NORMAL_SET = 13,
    RANDOM_ELITE_FOOT = 14,
    RANDOM_ELITE_TRAIL = 15,
    RANDOM_ELITE_TORSO = 16,
    RANDOM_ELITE_HELMET = 17,
    RANDOM_ELITE_SET = 18,
    CONST_FOOT = 19,
    CONST_TRAIL = 20,
    CONST_TORSO = 21,
    CONST_HELMET = 22,
    CONST_SET = 23,
};
// Every member, in order of value (XP first).
inline constexpr std::array<ItemType, 24> kItemTypes = [] {
    std::array<ItemType, 24> all{};
    all[0] = ItemType::XP;
    for (int v = 1; v <= 23; ++v) all[v] = static_cast<ItemType>(v);
    return all;
}();
// The member name; the number for any other value.
std::string ItemTypeName(ItemType type);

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
