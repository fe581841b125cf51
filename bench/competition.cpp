// A whole single-player competition on one hill: 74 bots made and jumping through the qualification
// and both series, sorted and cut after each round, with the human's three jumps scripted.
#include <benchmark/benchmark.h>

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/GameInfo.h"
#include "engine/io/Resources.h"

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

}  // namespace
