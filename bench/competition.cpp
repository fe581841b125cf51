// A whole single-player competition on one hill: 74 bots made and jumping through the qualification
// and both series, sorted and cut after each round, with the human's three jumps scripted.
#include <benchmark/benchmark.h>

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/GameInfo.h"
#include "engine/io/Resources.h"
#include "team/TeamGameInfo.h"
#include "team/TeamModeBotData.h"

namespace {

void EnterHumanJump(GameInfo& info, float length) {
    if (!info.getHumanData()) return;  // cut
    float points = CalculateKPoints::getKPoints(info.hillSize, info.kPoint, length) + 54;
    if (info.roundType == RoundType::SERIES2) points += info.getHumanData()->score;
    benchmark::DoNotOptimize(info.predictHumanPosition(length, points));
    info.setHumanScore(length, points);
}

void BM_SinglePlayerCompetition74Bots(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Engine engine;
    engine::Random::InitState(1);
    size_t rows = 0;
    for (auto _ : state) {
        GameInfo info(GameType::SINGLEPLAYER, {"149"}, {"Ola"}, false, 0);
        info.generateBotData();
        EnterHumanJump(info, 111);
        info.generateJumpForBots();
        info.getScore();
        info.deletePlayersFromList();
        info.setNextRound();
        for (float length : {113.5f, 112.0f}) {
            info.generateJumpForBots();
            info.clearHumanPlayerData();
            benchmark::DoNotOptimize(info.predictFirstPlace());
            EnterHumanJump(info, length);
            info.getScore();
            info.deletePlayersFromList();
            info.setNextRound();
        }
        info.addExpAndMoney();
        rows += info.playersData.size();
    }
    state.counters["final_field"] = benchmark::Counter(double(rows) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SinglePlayerCompetition74Bots)->Unit(benchmark::kMicrosecond);

// A whole team competition on a team hill against the packaged bot teams: eight member jumps, each
// followed by every bot team's member, with the standings read and the cut after the first series.
void BM_TeamCompetitionPackagedTeams(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Engine engine;
    engine::Random::InitState(1);
    std::vector<TeamModeBotTeam> teams = TeamModeBotsLoader(TeamModeBotData::BOTS_FILE_PATH).LoadTeamModeTeams();
    size_t left = 0;
    for (auto _ : state) {
        TeamGameInfo game({"1000"});
        game.GenerateBotData(teams);
        for (int jump = 0; jump < 8; ++jump) {
            float points = 120 + (game.roundType == RoundType::SERIES2 ? game.GetCurrentHumanPlayer()->score : 0);
            benchmark::DoNotOptimize(game.PredictPosition(118, points));
            bool last = game.setHumanScore(118, points);
            benchmark::DoNotOptimize(game.GetTeamsScores());
            benchmark::DoNotOptimize(game.GetPlayersScores());
            if (last && game.roundType == RoundType::SERIES1) game.RemoveLoserTeams(game.getMaxWiningPosition());
            game.PrepareNextJump();
        }
        left += game.teamsData.size();
    }
    state.counters["teams_left"] = benchmark::Counter(double(left) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TeamCompetitionPackagedTeams)->Unit(benchmark::kMicrosecond);

}  // namespace
