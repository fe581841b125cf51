/*
 * Keeps one counter per chest type in a plain list searched from the front.
 */
#include "core/save/HowManyTimesOpenedLootBoxTypes.h"

uint32_t HowManyTimesOpenedLootBoxTypes::GetHowManyTimesOpened(LootBoxType type) const {
    for (const auto& e : list)
        if (e.lootBoxType == static_cast<int>(type)) return e.count;
    return 0;
}

void HowManyTimesOpenedLootBoxTypes::AddOpenedTimesCounter(LootBoxType type, uint32_t n) {
    for (auto& e : list)
        if (e.lootBoxType == static_cast<int>(type)) {
            e.count += n;
            return;
        }
    // Entries appear on first use, so a type without one counts as zero.
    list.push_back({static_cast<int>(type), n});
}
