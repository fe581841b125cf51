// The best place reached on every hill played and whether it opened the next hill.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "engine/io/Json.h"

struct UnlockedLevels {
    struct Level {
        std::string hillId;  // the hill id in decimal
        int bestRankingPosition = INT_MAX;
        bool unlockedNextLevel = false;
    };

    // Hill ids from here on belong to team mode.
    static constexpr int kTeamModeFirstHillId = 1000;

    std::vector<Level> levels;

    Level* FindLevel(const std::string& hillId);
    const Level* FindLevel(const std::string& hillId) const;
    // Merges an entry: keeps the better place and takes a set unlock flag.
    void AddLevel(const Level& level);
    // Keeps the better place, then opens the next hill once the place is good enough. The caller saves.
    void SetBestRankingPosition(const std::string& hillId, int place);
    void UnlockNextLevel(Level& level);
    int GetBestRankingPosition(const std::string& hillId) const;
    int GoldMedalsOwned() const;
    int TeamModeGoldMedalsOwned() const;

private:
    int GoldMedals(bool teamMode) const;
};
ENGINE_JSON_RECORD(UnlockedLevels::Level, hillId, bestRankingPosition, unlockedNextLevel)
ENGINE_JSON_RECORD(UnlockedLevels, levels)
