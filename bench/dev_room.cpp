// A frame of the development room with the helmets grid open and scrolling: logic and layout,
// headless without drawing (goal: per_frame under 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "character/room/DevelopmentRoom.h"
#include "character/room/SkinGrids.h"
#include "core/save/UserPreferences.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameServices.h"

namespace {

// Warms up outside the timed loop: 120 frames after the scene load, then 60 more once the helmets
// panel is shown, three seconds of game time at 1/60 s a step. Only the scroll move and its frame
// are timed.
void BM_DevRoomHelmetsGridScrolling(benchmark::State& state) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    auto folder = std::filesystem::temp_directory_path() / "skijump-bench-dev-room";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
    engine::Screen::SetSize(1280, 720);
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    game::Register();
    engine.LoadScene(DevelopmentRoom::kSceneName);
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60);
    UIHelmetsPanel::ShowPanel(nullptr);
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);
    // Looked up only after the panel has been shown and run. If none is found, the loop still
    // times frames, but nothing scrolls.
    auto* scroll = engine::FindObjectOfType<engine::ScrollRect>();
    long long frames = 0;
    for (auto _ : state) {
        // Down and up again over four seconds, as a thumb would.
        float t = static_cast<float>(frames % 240) / 240.0f;
        // The cosine keeps the position within 0 to 1: frame 0 gives 1, frame 60 gives 0.5, frame
        // 120 gives 0, and frame 240 wraps to 1 without a jump.
        if (scroll) scroll->setVerticalNormalizedPosition(0.5f + 0.5f * std::cos(t * 6.2831853f));
        engine.RunFrame(1.0 / 60);
        ++frames;
    }
    // The inverted rate turns frames per second into seconds per frame.
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_DevRoomHelmetsGridScrolling)->Unit(benchmark::kMicrosecond);
