// The best place reached on every hill played and whether it opened the next hill.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "core/JsonDecoder.h"

struct UnlockedLevels {
    struct Level {
        std::string hillId;  // the hill id in decimal
        int bestRankingPosition = INT_MAX;
        bool unlockedNextLevel = false;

        template <class Self, class V>
        static void Visit(Self& r, V&& f) {
            f("hillId", r.hillId);
            f("bestRankingPosition", r.bestRankingPosition);
            f("unlockedNextLevel", r.unlockedNextLevel);
        }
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

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("levels", r.levels);
    }
};
