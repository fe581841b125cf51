// The online screens without drawing: the tournaments lobby building 20 panels from one list and
// putting them on show sorted (goal: under 5 ms), the frame that frees the previous set included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/save/UserPreferences.h"
#include "core/server/DeviceClock.h"
#include "core/server/GlobalTimer.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "online/OnlineTournamentLobby.h"

namespace {

NetworkOnlineTournamentsList Tournaments(int count) {
    LocalDateTime now = DeviceClock::LocalNow();
    auto at = [&](int minutes) { return DeviceClock::Format(now + std::chrono::minutes{minutes}); };
    NetworkOnlineTournamentsList list;
    for (int i = 0; i < count; ++i) {
        NetworkOnlineTournament t;
        t.id = i + 1;
        t.begin_date = at(60 + i);
        t.registration_end = at(30 + i);
        t.maximal_rank = i % 3 == 0 ? -1 : 100000;  // every third out of rank
        t.price = 5;
        for (int s = 0; s < 4; ++s)
            t.series_times.push_back({.seriesId = s, .startTime = at(60 + i + 20 * s), .endTime = at(80 + i + 20 * s)});
        t.hills = {1, 5};
        t.client_data.tournament_prefab = i % 2 ? "trophy_gold" : "trophy_silver";
        t.client_data.tournament_names = {{"English", "Cup " + std::to_string(i)}};
        list.tournaments.push_back(t);
        if (i % 4 == 1) list.user_tournaments.push_back(t.id);  // joined before the start
    }
    list.tournament_scores = {120, 90, 70};
    return list;
}

void BM_TournamentLobbyBuildsAndSwaps20Panels(benchmark::State& state) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    auto folder = std::filesystem::temp_directory_path() / "skijump-bench-online-screens";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
    engine::Settings::Get().Set("server.baseAddress", "http://127.0.0.1:1/");  // nothing answers
    engine::Engine engine;
    game::Register();
    engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    GlobalTimer::instance();
    auto* lobby = OnlineTournamentCanvasController::Open();
    engine.RunFrame(0);
    NetworkOnlineTournamentsList list = Tournaments(20);
    size_t shown = 0;
    for (auto _ : state) {
        lobby->SendTournamentsData(list);
        lobby->CreateTournamentsPanelsInLobby(list.tournament_scores);
        engine.RunFrame(0);
        shown = lobby->gridPanels.size();
    }
    state.counters["panels"] = static_cast<double>(shown);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TournamentLobbyBuildsAndSwaps20Panels)->Unit(benchmark::kMillisecond);

}  // namespace
