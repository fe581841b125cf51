// Scenes that show the team results with played-out standings, to look at them without playing:
// mid first series, the cut after it, and the end of the second series.
#pragma once

#include <memory>

class TeamGameInfo;

struct TeamStandingsPreview {
    static void Register();
    // The player's named team ("BLUE EAGLES" when unnamed) plays member jumps of `points` each
    // against the bots until `jumps` jumps are in, the first series' cut made on the way; `last`
    // tells whether the last jump ended a series. Also the team podium's preview.
    static std::shared_ptr<TeamGameInfo> PlayOut(int jumps, float points, bool& last);
};
