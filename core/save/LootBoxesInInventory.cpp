/*
 * Records the opening timer's start on a chest and turns chest and prize types into names.
 */
#include "core/save/LootBoxesInInventory.h"

void LootBoxInInventory::ClickToStartTimerToOpenLootBox(const std::string& startDate) {
    isClickedOnLootBoxToStartTimer = true;
    dateTimeStartClickOnLootBox = startDate;
}

void LootBoxInInventory::SetLastKnownServerTime(const std::string& time) { lastKnownServerTime = time; }

std::string LootBoxTypeName(LootBoxType type) {
    switch (type) {
        case LootBoxType::COMMON: return "COMMON";
        case LootBoxType::EPIC: return "EPIC";
        case LootBoxType::LEGENDARY: return "LEGENDARY";
    }
    // Reached for a number that is no member, which an int from a save can hold: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

namespace {
// Indexed by ItemType value, so the order must follow the enum. Slot 0 is free, as no member has
// value 0, and holds XP, whose value is -1.
constexpr std::array<const char*, 24> kItemTypeNames{
    "XP",
    "MONEY",
    "DIAMONDS",
    "CARD_FOOT",
    "CARD_TRAIL",
    "CARD_TORSO",
    "CARD_HELMET",
    "CARD_SET",
    "CARD_GOLD_HILL",
    "RANDOM_NORMAL_FOOT",
    "RANDOM_NORMAL_TRAIL",
    "RANDOM_NORMAL_TORSO",
    "RANDOM_NORMAL_HELMET",
    "RANDOM_NORMAL_SET",
    "RANDOM_ELITE_FOOT",
    "RANDOM_ELITE_TRAIL",
    "RANDOM_ELITE_TORSO",
    "RANDOM_ELITE_HELMET",
    "RANDOM_ELITE_SET",
    "CONST_FOOT",
    "CONST_TRAIL",
    "CONST_TORSO",
    "CONST_HELMET",
    "CONST_SET",
};
}  // namespace

std::string ItemTypeName(ItemType type) {
    int v = static_cast<int>(type);
    if (v == -1) return kItemTypeNames[0];
    // Value 0 fails this test and comes out as "0", not as XP.
    if (v >= 1 && v <= 23) return kItemTypeNames[v];
    return std::to_string(v);
}
