// The definition of one chest type: its drop list, shop price and opening-time ranges.
#pragma once
#include <optional>
#include <vector>

#include "economy/ItemInfo.h"
#include "economy/Range.h"

struct LootBoxInfo {
    LootBoxType lootBoxType = LootBoxType::COMMON;
    int moneyBuyPrice = -1;
    std::vector<ItemInfo> itemsInfo;  // most likely first
    std::vector<Range> timeRanges;    // RANGE_1, RANGE_2, ...

    LootBoxInfo() = default;
    LootBoxInfo(LootBoxType lootBoxType_, std::vector<ItemInfo> itemsInfo_, int moneyBuyPrice_,
                std::vector<Range> timeRanges_)
        : lootBoxType(lootBoxType_),
          moneyBuyPrice(moneyBuyPrice_),
          itemsInfo(std::move(itemsInfo_)),
          timeRanges(std::move(timeRanges_)) {}

    // The first range holding that count; none when no range does.
    std::optional<Range> GetRange(unsigned int openedBefore) const;
    // Of the range holding the count; counts beyond every range use the last one.
    double GetTimeToOpenBox(unsigned int openedBefore) const;
    int GetMoneyOpenPrice(unsigned int openedBefore) const;
    // The drop walk for r drawn from 0 to 10000: the first entry at which the running sum of shares
    // reaches r (r <= 0 the first entry, r >= 10000 the last); none when the shares end short of r.
    std::optional<ItemInfo> GetRandomItemInLootBox(int r) const;

  private:
    const Range* RangeFor(unsigned int openedBefore) const;
};
