/*
 * Builds the list of chest types from two ini texts per type. LoadLootBoxType gathers the drop
 * entries of each item type, then the price and the opening ranges, sorts the entries by share and
 * passes the finished box to the checks. A bad section is not reported by itself: its run stops
 * there, and the checks see what is left. Shares are whole hundredths of a percent, so 10000
 * stands for 100%.
 */
#include "economy/LootBoxesLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "character/SkinsManager.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"

namespace {

// Shortest text that reads back to the same single-precision number.
std::string ShortestText(float value) {
    // 32 characters are enough for the shortest form of a single-precision number. to_chars writes
    // no terminating zero, so the end has to come from result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

engine::IniFile LootBoxesLoader::Open(const std::string& name) const {
    // A missing asset reads as one without sections: the checks then say what is wrong.
    std::optional<std::string> text = engine::Resources::LoadText(path + name);
    return text ? engine::IniFile::Parse(*text) : engine::IniFile{};
}

// The list can be shorter than kLootBoxTypes, so it must be searched by type and not indexed by
// it.
std::vector<LootBoxInfo> LootBoxesLoader::LoadInfoAboutBoxes() const {
    std::vector<LootBoxInfo> boxes;
    for (LootBoxType type : kLootBoxTypes) {
        std::optional<LootBoxInfo> info = LoadLootBoxType(type);
        if (info)
            boxes.push_back(std::move(*info));
        else
            engine::Debug::LogError("Can't load info about lootBox " + LootBoxTypeName(type));
    }
    return boxes;
}

std::optional<LootBoxInfo> LootBoxesLoader::LoadLootBoxType(LootBoxType type) const {
    const std::string name = LootBoxTypeName(type);
    std::vector<ItemInfo> items;
    {
        engine::IniFile drop = Open(name + "_DROP");
        // Item types in unsigned order, so XP (-1) comes last.
        std::array<ItemType, kItemTypes.size()> order = kItemTypes;
        std::stable_sort(order.begin(), order.end(), [](ItemType a, ItemType b) {
            return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
        });
        for (ItemType itemType : order) {
            std::vector<ItemInfo> run = LoadTypeData(drop, itemType);
            items.insert(items.end(), run.begin(), run.end());
        }
    }
    engine::IniFile info = Open(name + "_INFO");
    // A missing price becomes -1, which IsValidationOK refuses; a price of 0 passes.
    int moneyBuyPrice = info.GetInt("INFO", "money_buy_price", -1);
    std::vector<Range> ranges = LoadRanges(info);

    // Equal shares keep the item type order, then the section order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemInfo& a, const ItemInfo& b) { return a.chanceToDrop > b.chanceToDrop; });
    // The vectors are moved into the box, so from here on they must be read through it, as the
    // checks do.
    LootBoxInfo box(type, std::move(items), moneyBuyPrice, std::move(ranges));
    if (!IsValidationOK(box)) return std::nullopt;
    return box;
}

// Numbering starts at 1 and must have no gaps: with _1, _2 and _4 present, _4 is never read. A
// refused section likewise hides those after it for this item type, and their shares are then
// absent from the total that IsValidationOK adds up.
std::vector<ItemInfo> LootBoxesLoader::LoadTypeData(const engine::IniFile& ini, ItemType itemType) const {
    std::vector<ItemInfo> items;
    const std::string prefix = ItemTypeName(itemType) + "_";
    const int type = static_cast<int>(itemType);
    for (int n = 1;; ++n) {
        const std::string section = prefix + std::to_string(n);
        if (!ini.HasSection(section) || !ini.HasKey(section, "chance_to_drop") ||
            !ini.HasKey(section, "value") || !ini.HasKey(section, "alternative_prize"))
            break;
        // The percentage is scaled in single precision on purpose: 0.29 gives 29, not 28.
        const float percent = static_cast<float>(ini.GetDouble(section, "chance_to_drop", 0));
        // 12.5 percent becomes 1250, while 0.005 is floored to 0 and refused.
        const float scaled = std::floor(percent * 100.0f);
        // NaN, below one and beyond an int all end the run.
        if (!(scaled >= 1.0f) || scaled >= 2147483648.0f) break;
        // The bounds above keep this conversion defined; casting a float beyond the range of int
        // is undefined behaviour.
        const int share = static_cast<int>(scaled);
        const int value = ini.GetInt(section, "value", 0);
        const int alternativePrize = ini.GetInt(section, "alternative_prize", 0);
        if (value < 0) break;
        // For a fixed skin the value is an id and must exist in the catalogue; for money or cards
        // it is an amount, so no lookup is made.
        if (type >= 9 && type <= 23 && !IsSkinValidationOK(itemType, value)) break;
        items.emplace_back(itemType, share, value, alternativePrize);
    }
    return items;
}

// A usable range has both bounds: when only one of min and max is present the section is read, but
// the absent bound becomes -1 and ends the run. Opening time and price must be at least 1, so a
// range without a price is refused too. Order and gaps are left to ValidateRangesTime.
std::vector<Range> LootBoxesLoader::LoadRanges(const engine::IniFile& ini) const {
    std::vector<Range> ranges;
    for (int n = 1;; ++n) {
        const std::string section = "RANGE_" + std::to_string(n);
        if (!ini.HasSection(section) || !ini.HasKey(section, "time_to_open") ||
            (!ini.HasKey(section, "min") && !ini.HasKey(section, "max")))
            break;
        const int min = ini.GetInt(section, "min", -1);
        const int max = ini.GetInt(section, "max", -1);
        const int timeToOpen = ini.GetInt(section, "time_to_open", -1);
        const int moneyOpenPrice = ini.GetInt(section, "money_open_price", -1);
        if (min < 0 || max < 0 || timeToOpen < 1 || moneyOpenPrice < 1) break;
        ranges.emplace_back(min, max, timeToOpen, moneyOpenPrice);
    }
    return ranges;
}

// Only the buy price and the ranges can reject a box. An empty drop list or a share total other
// than 100% is logged and still accepted, so callers that draw must cope with getting no entry.
bool LootBoxesLoader::IsValidationOK(const LootBoxInfo& info) const {
    const std::string name = LootBoxTypeName(info.lootBoxType);
    if (info.moneyBuyPrice == -1) {
        engine::Debug::LogError(name + " moneyBuyPrice == -1");
        return false;
    }
    if (!ValidateRangesTime(info.timeRanges)) return false;
    if (info.itemsInfo.empty()) engine::Debug::LogError(name + " itemsInfo.Count == -1");
    // Summed in 64 bits, since single shares may come close to the top of int. A total of 9950 is
    // logged as 99.5%.
    int64_t sum = 0;
    for (const ItemInfo& item : info.itemsInfo) sum += item.chanceToDrop;
    if (sum != 10000)
        engine::Debug::LogError(name + " all items in this box have more or less than 100% (" +
                                ShortestText(static_cast<float>(sum) / 100.0f) + "%)");
    return true;
}

// The ranges must run from 0 upwards without gap or overlap, in the order read. 0-4 followed by
// 5-9 passes because 4 + 1 is 5; 0-4 followed by 6-9 or 4-9 is refused. Where the last range ends
// is left open.
bool LootBoxesLoader::ValidateRangesTime(const std::vector<Range>& ranges) const {
    // Without a range a chest could never be timed or priced.
    if (ranges.empty()) {
        engine::Debug::LogError("RANGE_1 is missing or refused");
        return false;
    }
    if (ranges.front().min != 0) {
        engine::Debug::LogError("RANGE_1 must have min == 0");
        return false;
    }
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].max < ranges[i].min) {
            engine::Debug::LogError("RANGE_" + std::to_string(i + 1) + " min > max");
            return false;
        }
    }
    for (size_t i = 0; i + 1 < ranges.size(); ++i) {
        // Widened before adding, because max may be the largest int.
        if (static_cast<int64_t>(ranges[i].max) + 1 != ranges[i + 1].min) {
            engine::Debug::LogError("RANGE_" + std::to_string(i + 1) + " and RANGE_" + std::to_string(i + 2) +
                                    " dont have overlap values");
            return false;
        }
    }
    return true;
}

bool LootBoxesLoader::IsSkinValidationOK(ItemType itemType, int value) const {
    switch (itemType) {
        case ItemType::CONST_FOOT:
            return skinsManager.IsFootExists(value);
        case ItemType::CONST_TRAIL:
            return skinsManager.IsTrailExists(value);
        case ItemType::CONST_TORSO:
            return skinsManager.IsTorsoExists(value);
        case ItemType::CONST_HELMET:
            return skinsManager.IsHelmetExists(value);
        case ItemType::CONST_SET:
            return skinsManager.IsSetExists(value);
        default: {
            const int type = static_cast<int>(itemType);
            // The fixed types are handled above, so 9 to 18 leaves the random ones. They name no
            // id, and their value is not looked at.
            return type >= 9 && type <= 18;
        }
    }
}
