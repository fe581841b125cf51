// Scenes that show the standings of each round of a single-player competition with played-out
// results, to look at the result screens without playing ("StandingsPreview<Round>").
#pragma once

struct StandingsPreview {
    static void Register();
};
