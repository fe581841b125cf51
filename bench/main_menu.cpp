// The main menu: loading it up to its first interactive frame (the curtain has slid out; goal 150 ms),
// and an idle menu frame (logic under 1 ms) with the 26 country tiles and with a region's map open,
// headless; and a drawn frame of the idle menu with its moving background, by the software renderer
// at 1280x720 (goal: at most 4 ms; counter core_percent_at_60fps, every frame counted, at most 25).
// Load: 121 ms wall / 64 ms CPU (median of 5, loaded machine) while every load flushed the player's
// record and tournaments.dat again (4 fsyncs); 69 ms / 50 ms once an unchanged save is not rewritten.
// Drawn frame: 4.1-4.4 ms while every component lookup was a cast comparing type names (a third of
// the frame) and every corner of a picture walked its chain of transforms; 1.4-1.6 ms since.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ui/LoadingCanvasController.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "menu/career/UIStoryModeController.h"

namespace {

void Setup() {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    auto folder = std::filesystem::temp_directory_path() / "skijump-bench-main-menu";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
    engine::Screen::SetSize(1280, 720);
}

// Frames until the curtain no longer covers the menu.
int OpenMenu(engine::Engine& engine) {
    engine.LoadScene("MainMenu");
    int frames = 0;
    do {
        engine.RunFrame(1.0 / 60);
        ++frames;
    } while (frames < 600 && (!engine::FindObjectOfType<LoadingCanvasController>() ||
                              engine::FindObjectOfType<LoadingCanvasController>()->isAnimating));
    return frames;
}

void BM_MainMenuLoadToFirstInteractiveFrame(benchmark::State& state) {
    Setup();
    int frames = 0;
    for (auto _ : state) {
        engine::Engine engine;
        game::Register();
        frames = OpenMenu(engine);
    }
    state.counters["frames"] = frames;
}

void BM_MainMenuIdleFrame(benchmark::State& state) {
    Setup();
    engine::Engine engine;
    game::Register();
    OpenMenu(engine);
    for (auto _ : state) engine.RunFrame(1.0 / 60);
}

void BM_MainMenuIdleFrameWithARegionOpen(benchmark::State& state) {
    Setup();
    engine::Engine engine;
    game::Register();
    OpenMenu(engine);
    if (auto* career = engine::FindObjectOfType<UIStoryModeController>(true)) career->SelectCountry(7);
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60);
    for (auto _ : state) engine.RunFrame(1.0 / 60);
}

// Only the frames that draw are timed: a frame like the one before is not drawn again.
void BM_MainMenuDrawnFrameSoftware1280x720(benchmark::State& state) {
    Setup();
    engine::Engine engine;
    auto display = engine::Display::OpenHeadless(1280, 720);
    engine::RenderSystem render(display.get());
    engine.AddSystem(&render);
    game::Register();
    OpenMenu(engine);
    for (int i = 0; i < 300; ++i) engine.RunFrame(1.0 / 60);  // past the buttons' entrance
    long long frames = 0;
    std::clock_t cpu = std::clock();
    for (auto _ : state) {
        for (int guard = 0; guard < 600; ++guard) {
            auto start = std::chrono::steady_clock::now();
            engine.RunFrame(1.0 / 60);
            ++frames;
            if (render.lastFrameChanged()) {
                state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                break;
            }
        }
    }
    double cpuPerFrame = double(std::clock() - cpu) / CLOCKS_PER_SEC / double(frames);
    state.counters["core_percent_at_60fps"] = 100 * 60 * cpuPerFrame;
    state.counters["frames_drawn"] = double(state.iterations()) / double(frames);
    state.counters["cpu_ms_per_drawn_frame"] = 1000 * cpuPerFrame * double(frames) / double(state.iterations());
    engine.RemoveSystem(&render);
}

}  // namespace

BENCHMARK(BM_MainMenuLoadToFirstInteractiveFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuIdleFrameWithARegionOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuDrawnFrameSoftware1280x720)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
