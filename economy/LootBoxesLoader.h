// Reads the chest definitions from the text assets "loot_boxes/<TYPE>_DROP" and "_INFO", checking
// fixed skin ids against the skin catalogue, which must be loaded first. Used once and dropped.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/LootBoxInfo.h"
#include "engine/io/IniFile.h"

class SkinsManager;

class LootBoxesLoader {
  public:
    explicit LootBoxesLoader(const SkinsManager& skinsManager_) : skinsManager(skinsManager_) {}

    // Every type that passes its checks, in order of type; a rejected type is logged and left out.
    std::vector<LootBoxInfo> LoadInfoAboutBoxes() const;
    std::optional<LootBoxInfo> LoadLootBoxType(LootBoxType type) const;
    // The run of sections "<ITEMTYPE>_1", "_2", ... up to the first one missing or refused.
    std::vector<ItemInfo> LoadTypeData(const engine::IniFile& ini, ItemType itemType) const;
    // The run of sections "RANGE_1", "RANGE_2", ... up to the first one missing or refused.
    std::vector<Range> LoadRanges(const engine::IniFile& ini) const;
    bool IsValidationOK(const LootBoxInfo& info) const;
    bool ValidateRangesTime(const std::vector<Range>& ranges) const;
    // False outside the skin types; the random ones always pass, fixed ids must be in the catalogue.
    bool IsSkinValidationOK(ItemType itemType, int value) const;

    const std::string path = "loot_boxes/";

  private:
    engine::IniFile Open(const std::string& name) const;
    const SkinsManager& skinsManager;
};
