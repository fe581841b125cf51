// The process-wide hill catalogue, read once from the career and team-mode hill assets.
#pragma once
#include <string>
#include <vector>

#include "jump/hill/GameMode.h"
#include "jump/hill/Hill.h"

class HillsManager {
public:
    std::vector<std::string> hillsSources;

    static bool initialized;
    static std::vector<Hill> hills;
    HillsManager();

    void InitializeHills();
    void LoadHillsFromFile(const std::string& path);

    // Null for an unknown id; the first hill loaded wins.
    const Hill* GetHill(int id) const;
    // The background picture of the hill of that id written as text; "" for an unknown one.
    std::string BackgroundSprite(const std::string& hillId) const;
    std::vector<Hill> GetHills(const std::string& worldName) const;
    std::vector<int> GetHillsIds(const std::string& worldName) const;
    std::vector<Hill> GetHillsSortedByHillPositionInWorld(const std::string& worldName) const;
    std::vector<Hill>& GetAllHills() const { return hills; }
    std::vector<Hill> GetUnlockedAllHills() const;
    void CheckUnlockedLevels(GameMode mode);

    // Forgets the catalogue so the next manager reads it again (tests and every new engine).
    static void Reset();
};
