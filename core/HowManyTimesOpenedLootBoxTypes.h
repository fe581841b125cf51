// How many chests of each type the player has opened.
#pragma once
#include <cstdint>
#include <vector>

#include "core/JsonDecoder.h"
#include "core/LootBoxesInInventory.h"

struct HowManyTimesOpenedLootBoxType {
    int lootBoxType = 0;  // a LootBoxType value
    uint32_t count = 0;

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        // The key strings are the saved format: after a rename, older saves would load this field
        // as its default 0.
        f("lootBoxType", r.lootBoxType);
        f("count", r.count);
    }
};

// Each type is an entry of its own in the saved array, found by its number and not by its
// position.
struct HowManyTimesOpenedLootBoxTypes {
    std::vector<HowManyTimesOpenedLootBoxType> list;

    uint32_t GetHowManyTimesOpened(LootBoxType type) const;
    void AddOpenedTimesCounter(LootBoxType type, uint32_t n);

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("list", r.list);
    }
};
