/*
 * Plays a team competition without the room and opens the results panel on it. PlayOut sets up
 * preferences and a new competition, then enters the jumps one by one; Show presents the outcome
 * in the same order as the real game. The competition is also placed in Globals, where it replaces
 * the current one.
 */
#include "team/room/TeamStandingsPreview.h"

#include <algorithm>
#include <climits>

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamGameInfo.h"
#include "team/room/UI_TeamSummaryController.h"

namespace {

// The cut applies only if the last jump ended a series, and losers are removed after the panel has
// been filled.
void Show(int jumps, float points) {
    bool last = false;
    auto team = TeamStandingsPreview::PlayOut(jumps, points, last);
    if (!team) return;
    PlayerScoreRef member = team->GetCurrentHumanPlayer();
    int cut = last ? team->getMaxWiningPosition() : INT_MAX;
    engine::GameObject* root = engine::Instantiate(UI_TeamSummaryController::kTemplate);
    auto* panel = root ? root->GetComponent<UI_TeamSummaryController>() : nullptr;
    if (!panel) return;
    if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    panel->InitializeTeamsSummary(team, member ? member->EntityName() : std::string(), cut);
    if (last) team->RemoveLoserTeams(cut);
}

}  // namespace

std::shared_ptr<TeamGameInfo> TeamStandingsPreview::PlayOut(int jumps, float points, bool& last) {
    // A fixed seed, set before the bots are generated, so the standings come out alike on repeated
    // runs.
    engine::Random::InitState(5);
    if (!UserPreferences::FindHolder())
        engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    UserPreferences* holder = UserPreferences::FindHolder();
    holder->EnsureLoaded();
    CompetitionTeamData& data = holder->playerData.teamData;
    // Only blanks are filled; a saved team name or flag is kept.
    if (data.teamName.empty()) data.teamName = "BLUE EAGLES";
    if (!data.teamFlag) data.teamFlag = CompetitionTeamFlags::Current().GetFlagData(TeamFlag::Norway);
    auto team = TeamGameInfo::Create("1000");
    if (!team) return nullptr;
    Globals::instance()->teamGameInfo = team;
    team->GenerateBotData();
    last = false;
    for (int jump = 0; jump < jumps; ++jump) {
        // Moving on before a jump rather than after it leaves the last jumper current when the
        // loop ends, and Show needs that name.
        if (jump > 0) team->PrepareNextJump();
        PlayerScoreRef member = team->GetCurrentHumanPlayer();
        // setHumanScore takes the member's total, so with 128 points a jump and 128 already
        // stored, the second series enters 256.
        float total = points + (team->roundType == RoundType::SERIES2 && member ? member->score : 0);
        last = team->setHumanScore(team->kPoint + 2.5f, total);
        team->GetPlayersScores();
        // The cut after the final jump is left to the caller, which must show the losers first.
        // With eight jumps it is made here after the fourth only.
        if (last && jump + 1 < jumps) team->RemoveLoserTeams(team->getMaxWiningPosition());
    }
    return team;
}

void TeamStandingsPreview::Register() {
    // With four members to a team, 2, 4 and 8 jumps stop halfway through the first series, at its
    // end and at the end of the second.
    engine::Engine::RegisterScene("TeamStandingsPreviewSeries1", [] { Show(2, 118); });
    engine::Engine::RegisterScene("TeamStandingsPreviewCut", [] { Show(4, 104); });
    engine::Engine::RegisterScene("TeamStandingsPreviewFinal", [] { Show(8, 128); });
}
