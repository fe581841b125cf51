// The result of opening one chest, handed on to the opening scene.
#pragma once
#include <optional>

#include "economy/ItemInfo.h"

struct LootBoxOpenStatus {
    LootBoxType lootBoxType = LootBoxType::COMMON;
    std::optional<ItemInfo> item;  // none when the draw gave nothing
    // True granted; false owned already, alternative coins paid; none when nothing was granted.
    std::optional<bool> grantItem;
    std::optional<int> skinId;  // the skin or set drawn or named, for the skin types

    LootBoxOpenStatus() = default;
    LootBoxOpenStatus(LootBoxType lootBoxType, std::optional<ItemInfo> item, std::optional<bool> grantItem,
                      std::optional<int> skinId)
        : lootBoxType(lootBoxType), item(std::move(item)), grantItem(grantItem), skinId(skinId) {}
};
