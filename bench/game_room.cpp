// Frame cost of the whole jump scene, headless and drawn by the software renderer at 1280x720, round
// and round through whole jumps (goals: headless well under 1 ms; drawn at most 8 ms, aiming at 4 ms).
// With SKIJUMP_SHOTS=<folder> it first writes the pictures of one jump there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/state/Globals.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameServices.h"
#include "jump/drivers/GameRoomDriver.h"
#include "team/TeamGameInfo.h"
#include "team/room/TeamGameController.h"

namespace {

void Setup() {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
}

void RunJumps(benchmark::State& state, bool render, bool team = false) {
    Setup();
    GameRoomOptions options;
    options.render = render;
    options.boot = game::Register;
    if (team) {
        // The team room on the team hill, as the team hill panel starts it.
        options.scene = TeamGameController::teamSceneName;
        options.hill = "1000";
        options.boot = [] {
            game::Register();
            Globals::instance()->teamMode = true;
            Globals::instance()->teamGameInfo = TeamGameInfo::Create("1000");
        };
    }
    GameRoomDriver driver(options);
    driver.Frames(5);
    long long frames = 0;
    for (auto _ : state) {
        driver.Frame();
        ++frames;
        // Round and round: a new jump every ten seconds of play.
        if (frames % 600 == 0) {
            driver.Press(0);
            driver.Frame();
            driver.Release(0);
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_GameRoomFrameHeadless(benchmark::State& state) { RunJumps(state, false); }
void BM_GameRoomFrameSoftware1280x720(benchmark::State& state) { RunJumps(state, true); }
void BM_TeamGameRoomFrameHeadless(benchmark::State& state) { RunJumps(state, false, true); }
void BM_TeamGameRoomFrameSoftware1280x720(benchmark::State& state) { RunJumps(state, true, true); }

}  // namespace

BENCHMARK(BM_GameRoomFrameHeadless)->Unit(benchmark::kMicrosecond);
// Two whole jumps: the bench, the in-run, the flight, the landing and the summary.
BENCHMARK(BM_GameRoomFrameSoftware1280x720)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_TeamGameRoomFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeamGameRoomFrameSoftware1280x720)->Unit(benchmark::kMillisecond)->Iterations(1200);

int main(int argc, char** argv) {
    if (const char* folder = std::getenv("SKIJUMP_SHOTS")) {
        Setup();
        GameRoomOptions options;
        options.hill = std::getenv("SKIJUMP_HILL") ? std::getenv("SKIJUMP_HILL") : "7";
        options.render = true;
        options.boot = game::Register;
        GameRoomDriver driver(options);
        driver.Frames(30);
        int n = 0;
        driver.PlayJump(false, LandingTiming::kTelemarkMiddle, [&](const std::string& moment) {
            driver.Frame();
            driver.SaveScreenshot(std::string(folder) + "/jump-" + std::to_string(++n) + "-" + moment + ".png");
        });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
