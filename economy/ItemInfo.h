// One drop entry of a chest type, or a prize a result screen grants; never changed once made.
#pragma once
#include "core/save/LootBoxesInInventory.h"

struct ItemInfo {
    int chanceToDrop = 0;  // hundredths of a percent of the draw (10000 is all of it); 0 when not drawn
    ItemType itemType = ItemType::MONEY;
    int alternativePrize = 0;  // coins paid instead when the skin, or every part of the set, is owned
    int value = 0;             // an amount, or a skin or set id

    ItemInfo() = default;
    ItemInfo(ItemType itemType_, int chanceToDrop_, int value_, int alternativePrize_)
        : chanceToDrop(chanceToDrop_), itemType(itemType_), alternativePrize(alternativePrize_), value(value_) {}
    bool operator==(const ItemInfo&) const = default;
};
