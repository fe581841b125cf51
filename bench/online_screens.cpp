// The online screens: laying out 100 rows of the global ranking into the rankings panel (rows
// instantiated and filled, the dressed jumper; goal under 16 ms), headless, without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameServices.h"
#include "online/rankings/RankingsPanelController.h"

namespace {

void Setup() {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    auto folder = std::filesystem::temp_directory_path() / "skijump-bench-online-screens";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
    engine::Screen::SetSize(1280, 720);
}

NetworkBestPlayersList HundredPlayers() {
    NetworkBestPlayersList list;
    for (int i = 0; i < 100; ++i) {
        NetworkRanksRankingPlayer p;
        p.name = "Jumper " + std::to_string(i + 1);
        p.rank_score = 5000 - 37 * i;
        p.profile = {1 + i % 8, 1 + i % 6, 1 + i % 5};
        p.gender = i % 2;
        list.best_players.push_back(p);
    }
    return list;
}

void BM_GlobalRankingOfHundredRows(benchmark::State& state) {
    Setup();
    engine::Engine engine;
    game::Register();
    engine.LoadScene("MainMenu");
    for (int i = 0; i < 5; ++i) engine.RunFrame(1.0 / 60);
    engine::GameObject* root = engine::Instantiate(RankingsPanelController::kTemplate);
    auto* panel = root->GetComponent<RankingsPanelController>();
    panel->askServer = false;
    engine.RunFrame(1.0 / 60);
    const NetworkBestPlayersList list = HundredPlayers();
    for (auto _ : state) {
        panel->globalRankingController->InitializeRanking(list);
        state.PauseTiming();
        engine.RunFrame(1.0 / 60);  // the replaced rows are freed outside the measure
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GlobalRankingOfHundredRows)->Unit(benchmark::kMillisecond);

}  // namespace
