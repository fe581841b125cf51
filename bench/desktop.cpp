// What a desktop player feels, drawn by the software renderer at 1280x720 (goals beside each):
// start-up to the first drawn frame (goal: at most 150 ms), a still main menu (at most 10 % of a
// core at 60 frames a second: counter core_percent_at_60fps), and the resident memory of the heaviest
// scenes (at most 100 MB, aiming at 64 MB: counter rss_MiB; run one at a time with
// --benchmark_filter for a clean figure, the process keeps what earlier ones loaded).
// Still main menu: 4.9-6.8 ms a frame (30-41 % of a core) while a point's walk up the tree asked every
// rect for its parent's rectangle afresh; 3.7-3.9 ms (22-23 %) with the chain's rectangles worked out
// once from the root down (loaded machine, medians of 3).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/Device.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/GameServices.h"

namespace {

void Setup() {
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    // A fresh sprite cache: every start-up loads its pictures again.
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    auto folder = std::filesystem::temp_directory_path() / "skijump-bench-desktop";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
}

// The game's systems as app/main.cpp puts them together, drawing into an offscreen frame.
struct Game {
    engine::Engine engine;
    engine::InputSystem input;
    std::unique_ptr<engine::Display> display = engine::Display::OpenHeadless(1280, 720);
    engine::EventSystem events;
    engine::RenderSystem render{display.get()};

    explicit Game(const game::BootOptions& options) {
        engine.AddSystem(&input);
        engine.AddSystem(&events);
        engine.AddSystem(&render);
        std::string error;
        if (!game::Boot(options, error)) engine::Debug::LogError(error);
    }
    ~Game() {
        engine.RemoveSystem(&render);
        engine.RemoveSystem(&events);
        engine.RemoveSystem(&input);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60);
    }
};

void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        Setup();
        Game game({});
        game.Frames(1);
    }
}

void BM_StillMainMenuFrame(benchmark::State& state) {
    Setup();
    Game game({"MainMenu", ""});
    // Past the curtain and the buttons' entrance.
    game.Frames(600);
    long long changed = 0;
    std::clock_t start = std::clock();
    for (auto _ : state) {
        game.engine.RunFrame(1.0 / 60);
        changed += game.render.lastFrameChanged();
    }
    double cpuPerFrame = double(std::clock() - start) / CLOCKS_PER_SEC / double(state.iterations());
    state.counters["core_percent_at_60fps"] = 100 * 60 * cpuPerFrame;
    state.counters["frames_redrawn"] = double(changed) / double(state.iterations());
}

void SceneMemory(benchmark::State& state, const game::BootOptions& options) {
    Setup();
    for (auto _ : state) {
        Game game(options);
        game.Frames(300);
        state.counters["rss_MiB"] = engine::ResidentMemoryMiB();
    }
}

void BM_MemoryMainMenu(benchmark::State& state) { SceneMemory(state, {"MainMenu", ""}); }
void BM_MemoryGameRoom(benchmark::State& state) { SceneMemory(state, {"GameRoom", "7"}); }
void BM_MemoryStandings(benchmark::State& state) { SceneMemory(state, {"StandingsPreviewSeries2", ""}); }

}  // namespace

BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillMainMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryGameRoom)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryStandings)->Unit(benchmark::kMillisecond)->Iterations(1);
