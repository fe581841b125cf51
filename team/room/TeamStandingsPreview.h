// Scenes that show the team results with played-out standings, to look at them without playing:
// mid first series, the cut after it, and the end of the second series.
#pragma once

struct TeamStandingsPreview {
    static void Register();
};
