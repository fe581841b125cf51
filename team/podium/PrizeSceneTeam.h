// The team's podium scene "PrizeSceneTeam" on the prize scene's stage, and the development view
// "PrizeSceneTeamPreview" (setting teamPreview.place) that first plays a competition out with the
// player's team on that place.
#pragma once
#include <memory>

class TeamGameInfo;

struct PrizeSceneTeam {
    static void Register();
    static void Build();
    // A competition on the first team hill, both series jumped, the player's team on `place`
    // (1 to 8) of the final standings; it becomes Globals' team competition.
    static std::shared_ptr<TeamGameInfo> PlayOutCompetition(int place);
};
