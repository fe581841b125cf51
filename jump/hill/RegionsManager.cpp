/*
 * Reads the region lists of both modes into static storage once, whichever mode the first manager
 * asks for. Each manager then only selects a list by its own mode, and its lookups and sorting
 * work on that list. An engine reset clears both lists and the flag together, so the next manager
 * loads them again without doubling entries.
 */
#include "jump/hill/RegionsManager.h"

#include <algorithm>

#include "engine/io/IniFile.h"
#include "engine/scene/Engine.h"

bool RegionsManager::initialized = false;
std::vector<Region> RegionsManager::regions;
std::vector<Region> RegionsManager::teamModeRegions;

namespace {
const bool resetHook = [] {
    engine::AddEngineResetHook([] { RegionsManager::Reset(); });
    return true;
}();

void ReadRegions(const std::string& path, std::vector<Region>& into) {
    engine::IniFile asset = engine::IniFile::FromResource(path);
    // Sections count from 1 and reading stops at the first missing number.
    for (int n = 1;; ++n) {
        std::string section = "region_" + std::to_string(n);
        if (!asset.HasSection(section)) break;
        // The id comes from the section's own key, not its number, so file order and id order can
        // differ.
        into.push_back({asset.GetInt(section, "regionId", -1), asset.GetString(section, "worldName", "")});
    }
}
}  // namespace

RegionsManager::RegionsManager(GameMode m) : mode(m) {
    if (!initialized) LoadRegions();
}

void RegionsManager::LoadRegions() {
    LoadStoryModeRegions();
    LoadTeamModeRegions();
    initialized = true;
}

// Career regions sit in the same asset as the career hills; team mode has a separate one.
void RegionsManager::LoadStoryModeRegions() { ReadRegions("Hills/hills", regions); }
void RegionsManager::LoadTeamModeRegions() { ReadRegions("Hills/team_mode_regions", teamModeRegions); }

const std::vector<Region>& RegionsManager::GetRegions() const {
    return mode == GameMode::Team ? teamModeRegions : regions;
}

std::vector<Region> RegionsManager::GetSortedRegionsById() const {
    // Sorts a copy, leaving the shared list in file order.
    std::vector<Region> out = GetRegions();
    std::stable_sort(out.begin(), out.end(), [](const Region& a, const Region& b) { return a.id < b.id; });
    return out;
}

// The pointer refers into the static list and is valid only until Reset.
const Region* RegionsManager::GetRegion(int id) const {
    for (const Region& region : GetRegions())
        if (region.id == id) return &region;
    return nullptr;
}

const Region* RegionsManager::GetRegion(const std::string& worldName) const {
    for (const Region& region : GetRegions())
        if (region.worldName == worldName) return &region;
    return nullptr;
}

void RegionsManager::Reset() {
    regions.clear();
    teamModeRegions.clear();
    initialized = false;
}
