// The process-wide region lists of the career and of team mode, read once.
#pragma once
#include <string>
#include <vector>

#include "jump/hill/GameMode.h"
#include "jump/hill/Region.h"

class RegionsManager {
public:
    GameMode mode;

    static bool initialized;
    static std::vector<Region> regions;
    static std::vector<Region> teamModeRegions;

    explicit RegionsManager(GameMode mode);

    void LoadRegions();
    void LoadStoryModeRegions();
    void LoadTeamModeRegions();

    const std::vector<Region>& Regions() const { return GetRegions(); }
    const std::vector<Region>& GetRegions() const;
    int RegionsCount() const { return static_cast<int>(GetRegions().size()); }
    std::vector<Region> GetSortedRegionsById() const;
    // Null when the mode has no such region.
    const Region* GetRegion(int id) const;
    const Region* GetRegion(const std::string& worldName) const;

    static void Reset();
};
