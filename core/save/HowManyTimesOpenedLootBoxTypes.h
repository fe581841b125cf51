// How many chests of each type the player has opened.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/io/Json.h"
#include "core/save/LootBoxesInInventory.h"

struct HowManyTimesOpenedLootBoxType {
    int lootBoxType = 0;  // a LootBoxType value
    uint32_t count = 0;
};
ENGINE_JSON_RECORD(HowManyTimesOpenedLootBoxType, lootBoxType, count)

struct HowManyTimesOpenedLootBoxTypes {
    std::vector<HowManyTimesOpenedLootBoxType> list;

    uint32_t GetHowManyTimesOpened(LootBoxType type) const;
    void AddOpenedTimesCounter(LootBoxType type, uint32_t n);
};
ENGINE_JSON_RECORD(HowManyTimesOpenedLootBoxTypes, list)
