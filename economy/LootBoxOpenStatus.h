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
    LootBoxOpenStatus(LootBoxType lootBoxType_, std::optional<ItemInfo> item_, std::optional<bool> grantItem_,
                      std::optional<int> skinId_)
        : lootBoxType(lootBoxType_), item(std::move(item_)), grantItem(grantItem_), skinId(skinId_) {}
};
