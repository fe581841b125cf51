/*
 * Draws openCount prizes from each chest type through the LootBoxesManager, counts equal ones and
 * writes one file of counts per type.
 */
#include "economy/TestLootBoxDrop.h"

#include <algorithm>
#include <utility>

#include "economy/LootBoxesManager.h"
#include "engine/io/DataFolder.h"

void TestLootBoxDrop::Start() { StartCoroutine(DrawAll()); }

engine::Routine TestLootBoxDrop::DrawAll() {
    co_await engine::WaitForSeconds(0.1f);
    LootBoxesManager* manager = LootBoxesManager::instance();
    if (!manager) co_return;
    for (LootBoxType type : kLootBoxTypes) {
        std::vector<ItemInfo> draws;
        // A draw without a prize is skipped, so the counts of a file may add up to less than
        // openCount.
        for (int i = 0; i < openCount; ++i)
            if (std::optional<ItemInfo> item = manager->GetRandomItemInLootBox(type)) draws.push_back(*item);
        engine::DataFolder::WriteText(LootBoxTypeName(type) + ".csv", CountLines(draws));
    }
}

std::string TestLootBoxDrop::CountLines(const std::vector<ItemInfo>& draws) {
    std::vector<std::pair<std::pair<ItemType, int>, int>> counts;  // in order of first appearance
    for (const ItemInfo& item : draws) {
        auto key = std::make_pair(item.itemType, item.value);
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == key; });
        if (it == counts.end())
            counts.push_back({key, 1});
        else
            ++it->second;
    }
    // Reversing before a stable sort turns ties round: draws A, B, A, C count as A2, B1, C1,
    // reverse to C1, B1, A2 and sort to A2, C1, B1.
    std::reverse(counts.begin(), counts.end());
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [key, count] : counts)
        text += ItemTypeName(key.first) + ";" + std::to_string(key.second) + ";" + std::to_string(count) + "\n";
    return text;
}
