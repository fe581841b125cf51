// A development scene, "RankingsPreview": the main menu with the rankings panel over it, filled
// from canned lists (no server asked); `rankingsPreview.tab` = friends opens the friends tab.
#pragma once

class RankingsPreview {
public:
    static constexpr const char* kSceneName = "RankingsPreview";
    static void Register();
};
