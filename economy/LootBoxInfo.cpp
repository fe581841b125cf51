/*
 * Answers questions about one chest type by walking its lists in order; the price and time lookups
 * share RangeFor, whose null result each caller handles in its own way.
 */
#include "economy/LootBoxInfo.h"

#include <cstdint>

const Range* LootBoxInfo::RangeFor(unsigned int openedBefore) const {
    // Compared in 64 bits, so a large unsigned count cannot turn negative, nor a negative bound
    // huge.
    const auto n = static_cast<int64_t>(openedBefore);
    for (const Range& range : timeRanges)
        if (static_cast<int64_t>(range.min) <= n && n <= static_cast<int64_t>(range.max)) return &range;
    return nullptr;
}

std::optional<Range> LootBoxInfo::GetRange(unsigned int openedBefore) const {
    const Range* range = RangeFor(openedBefore);
    return range ? std::optional(*range) : std::nullopt;
}

double LootBoxInfo::GetTimeToOpenBox(unsigned int openedBefore) const {
    const Range* range = RangeFor(openedBefore);
    if (!range && !timeRanges.empty()) range = &timeRanges.back();
    return range ? range->timeToOpen : 0.0;
}

int LootBoxInfo::GetMoneyOpenPrice(unsigned int openedBefore) const {
    const Range* range = RangeFor(openedBefore);
    if (!range && !timeRanges.empty()) range = &timeRanges.back();
    return range ? range->moneyOpenPrice : 0;
}

std::optional<ItemInfo> LootBoxInfo::GetRandomItemInLootBox(int r) const {
    if (itemsInfo.empty()) return std::nullopt;
    if (r <= 0) return itemsInfo.front();
    if (r >= 10000) return itemsInfo.back();
    int64_t sum = 0;
    // With shares 7000, 2500 and 500, r = 7000 gives the first entry, 7001 the second and 9501 the
    // third.
    for (const ItemInfo& item : itemsInfo) {
        sum += item.chanceToDrop;
        if (sum >= r) return item;
    }
    return std::nullopt;
}
