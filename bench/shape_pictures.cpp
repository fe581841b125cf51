// Shape pictures read from their descriptions and drawn, as a scene's first frame draws them
// (goals: every packaged picture in at most 300 ms; a waving team flag, some 2,000 long numbers, and
// a menu background of 850 x 360 each in at most 2 ms, so a panel showing one keeps its first frame
// within 8 ms). Reading a flag into nlohmann's tree took as long as drawing it (1.0 of 2.1 ms), and
// blending a background's wide shapes pixel by pixel took most of its 1.8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace {

std::string Description(const std::string& path) {
    return engine::FileSystem::Read(std::string(SKIJUMP_DATA_DIR) + "/Sprites/" + path + ".json")
        .value_or("");
}

void Draw(benchmark::State& state, const std::string& path) {
    std::string text = Description(path);
    if (text.empty()) {
        state.SkipWithError(("no description " + path).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::SpriteLibrary::FromDescription(text, path));
}

void BM_ReadAndDrawWavingFlag(benchmark::State& state) {
    Draw(state, "TeamFlags/curved_Norway");
}
void BM_ReadAndDrawMenuBackground(benchmark::State& state) {
    Draw(state, "MainMenuBackgrounds/ui_bg_1@0,5x");
}

void BM_ReadAndDrawEveryPackagedShapePicture(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> all;
    for (auto& e : std::filesystem::recursive_directory_iterator(std::string(SKIJUMP_DATA_DIR) + "/Sprites"))
        if (e.path().extension() == ".json")
            all.emplace_back(e.path().string(), *engine::FileSystem::Read(e.path().string()));
    std::sort(all.begin(), all.end());
    for (auto _ : state)
        for (auto& [path, text] : all)
            benchmark::DoNotOptimize(engine::SpriteLibrary::FromDescription(text, path));
    state.counters["pictures"] = static_cast<double>(all.size());
}

}  // namespace

BENCHMARK(BM_ReadAndDrawWavingFlag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDrawMenuBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDrawEveryPackagedShapePicture)->Unit(benchmark::kMillisecond);
