// The team flags catalogue: one record per flag with its two pictures.
#pragma once
#include <vector>

#include "core/state/CompetitionTeamData.h"

class CompetitionTeamFlags : public ICompetitionTeamFlags {
public:
    // Every flag, its pictures named after it.
    static CompetitionTeamFlags Default();
    // The first record of that flag, or none.
    std::optional<CompetitionTeamFlagData> GetFlagData(TeamFlag flag) const override;

    std::vector<CompetitionTeamFlagData> flags;
};
