/*
 * Keeps one entry per hill with its best place and an unlock flag, where a lower place is better.
 * A new result goes through SetBestRankingPosition, which may lead to UnlockNextLevel and from
 * there to the counter in the player's record. Merged entries go through AddLevel and leave that
 * counter alone.
 */
#include "core/save/UnlockedLevels.h"

#include <charconv>
#include <optional>

#include "core/analytics/AnalyticsController.h"
#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"

namespace {
// The whole text must be a number: "12a" stops early at the letter, and a value too large for int
// sets ec; both give none.
std::optional<int> HillNumber(const std::string& hillId) {
    int value = 0;
    auto [end, ec] = std::from_chars(hillId.data(), hillId.data() + hillId.size(), value);
    if (hillId.empty() || ec != std::errc() || end != hillId.data() + hillId.size()) return std::nullopt;
    return value;
}

// A hill id that is no number is neither a team-mode hill nor a career hill.
bool OpensNextHill(const std::string& hillId, int bestPlace) {
    // Hill "999" opens the next at place 30 but not 31, hill "1000" at place 9 but not 10.
    std::optional<int> id = HillNumber(hillId);
    if (!id) return false;
    return *id >= UnlockedLevels::kTeamModeFirstHillId ? bestPlace < 10 : bestPlace <= 30;
}
}  // namespace

// The pointer goes into the vector, so it is invalid once an entry is added.
UnlockedLevels::Level* UnlockedLevels::FindLevel(const std::string& hillId) {
    for (Level& l : levels)
        if (l.hillId == hillId) return &l;
    return nullptr;
}

const UnlockedLevels::Level* UnlockedLevels::FindLevel(const std::string& hillId) const {
    return const_cast<UnlockedLevels*>(this)->FindLevel(hillId);
}

void UnlockedLevels::AddLevel(const Level& level) {
    Level* known = FindLevel(level.hillId);
    if (!known) {
        levels.push_back(level);
        return;
    }
    if (level.unlockedNextLevel) known->unlockedNextLevel = true;
    if (level.bestRankingPosition < known->bestRankingPosition) known->bestRankingPosition = level.bestRankingPosition;
}

// The test uses the best place, not the new one: an entry merged with place 25 and no flag opens
// even on a new place 40. The flag keeps a hill from being counted twice.
void UnlockedLevels::SetBestRankingPosition(const std::string& hillId, int place) {
    Level* level = FindLevel(hillId);
    if (!level) {
        levels.push_back(Level{hillId});
        level = &levels.back();
    }
    if (place < level->bestRankingPosition) level->bestRankingPosition = place;
    if (!level->unlockedNextLevel && OpensNextHill(hillId, level->bestRankingPosition)) UnlockNextLevel(*level);
}

// Counts without looking at the flag, so the caller must check it first.
void UnlockedLevels::UnlockNextLevel(Level& level) {
    level.unlockedNextLevel = true;
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) {
        engine::Debug::LogError("UnlockedLevels: no player data holder to count the unlocked hill");
        return;
    }
    PlayerDataNew& player = holder->playerData;
    player.levelsUnlocked += 1;
    player.animateNewLevelUnlock = true;
    AnalyticsController::OnHillUnlocked(player.levelsUnlocked);
}

int UnlockedLevels::GetBestRankingPosition(const std::string& hillId) const {
    const Level* level = FindLevel(hillId);
    return level ? level->bestRankingPosition : INT_MAX;
}

int UnlockedLevels::GoldMedalsOwned() const { return GoldMedals(false); }

int UnlockedLevels::TeamModeGoldMedalsOwned() const { return GoldMedals(true); }

// A hill id that is no number counts for neither mode.
int UnlockedLevels::GoldMedals(bool teamMode) const {
    int count = 0;
    for (const Level& l : levels)
        if (auto id = HillNumber(l.hillId); id && (*id >= kTeamModeFirstHillId) == teamMode && l.bestRankingPosition == 1)
            ++count;
    return count;
}
