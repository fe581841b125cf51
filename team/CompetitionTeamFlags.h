// The team flags catalogue: one record per flag with its curved and its straight picture, read from
// the packaged "teams_mode/team_flags"; the built-in list stands in when the asset is unreadable.
#pragma once
#include <string_view>
#include <vector>

#include "core/state/CompetitionTeamData.h"

class CompetitionTeamFlags : public ICompetitionTeamFlags {
public:
    static constexpr const char* kAsset = "teams_mode/team_flags";

    // Every flag, its pictures named after it.
    static CompetitionTeamFlags Default();
    // The asset; unknown names and repeated flags are logged and skipped (the first kept).
    static CompetitionTeamFlags Load();
    static CompetitionTeamFlags Parse(std::string_view text);
    // The catalogue the run's Globals holds (the built-in list before there is one).
    static const CompetitionTeamFlags& Current();

    // The first record of that flag, or none.
    std::optional<CompetitionTeamFlagData> GetFlagData(TeamFlag flag) const override;
    std::optional<CompetitionTeamFlagData> GetFlagData(int id) const;
    // The records of the player's unlocked ids in their order, ids without a record left out; a list
    // naming no catalogue flag reads as the sixteen countries, so the picker never opens empty.
    std::vector<CompetitionTeamFlagData> GetUnlockedFlagsDataList() const;
    std::vector<CompetitionTeamFlagData> GetUnlockedFlagsDataList(const std::vector<int>& ids) const;

    // The name written in the text assets ("CzechRepublic"), and back.
    static const char* Name(TeamFlag flag);
    static std::optional<TeamFlag> FromName(std::string_view name);
    static bool IsFlagValue(int id);
    // Where the picker's row rests for the chosen flag: its value over the unlocked count, kept 0..1.
    static float PickerPosition(int flagValue, size_t unlockedCount);

    std::vector<CompetitionTeamFlagData> flags;
};
