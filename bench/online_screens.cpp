// The online screens without drawing: the tournaments lobby building 20 panels from one list and
// putting them on show sorted (goal: under 5 ms), the frame that frees the previous set included;
// the rankings panel laying out 100 rows of the global ranking (rows instantiated and filled, the
// dressed jumper; goal: under 16 ms); the friends-games screen updating 11 kept tiles in place from a
// new list (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/save/UserPreferences.h"
#include "core/server/DeviceClock.h"
#include "core/server/GlobalTimer.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameServices.h"
#include "online/OnlineTournamentLobby.h"
#include "online/OnlineServices.h"
#include "online/rankings/RankingsPanelController.h"
#include "social/FbGameCanvasController.h"

namespace {

// Times are laid out from the present, so no tournament has begun or closed its registration when
// the lobby shows it. For i = 1 registration ends in 31 minutes and the first series starts in 61.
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
        // The four series follow on without a gap, 20 minutes apiece: for i = 0 they run from
        // minute 60 to 80, 80 to 100, 100 to 120 and 120 to 140.
        for (int s = 0; s < 4; ++s)
            t.series_times.push_back({.seriesId = s, .startTime = at(60 + i + 20 * s), .endTime = at(80 + i + 20 * s)});
        t.hills = {1, 5};
        t.client_data.tournament_prefab = i % 2 ? "trophy_gold" : "trophy_silver";
        t.client_data.tournament_names = {{"English", "Cup " + std::to_string(i)}};
        list.tournaments.push_back(t);
        // With 20 tournaments these are ids 2, 6, 10, 14 and 18. Id 10 (i = 9) is also one of
        // those out of rank, so the list holds that mix too.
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
        // The list has to be handed over before the panels are built. The frame after them is
        // timed too, since it frees the set that was replaced.
        lobby->SendTournamentsData(list);
        lobby->CreateTournamentsPanelsInLobby(list.tournament_scores);
        engine.RunFrame(0);
        shown = lobby->gridPanels.size();
    }
    state.counters["panels"] = static_cast<double>(shown);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TournamentLobbyBuildsAndSwaps20Panels)->Unit(benchmark::kMillisecond);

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
        // Scores fall by 37 a row, from 5000 to 1337, so the list arrives already sorted.
        p.rank_score = 5000 - 37 * i;
        // The cycles of 8, 6 and 5 repeat together only after 120 rows, so no two of the 100
        // jumpers are dressed alike; the last one gets 4, 4, 5.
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
    // Switched off before the panel's next frame, so that the rows come from the list below and
    // not from a request.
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

class BenchSocial : public OnlineServices {
public:
    // Matches the first user of the rooms built below, so the screen can find the player among
    // them.
    std::string GetSocialUserId() override { return "me"; }
    bool IsFriendsListDownloaded() override { return true; }
};

NetworkFriendsAllRoomData ElevenRooms(int shift) {
    NetworkFriendsAllRoomData list;
    for (int i = 0; i < 11; ++i) {
        NetworkGameRoomData room;
        room.room_id = i + 1;
        room.hills = {5, 9, 14};
        room.current_round = i % 4;
        // With shift -600 the times run from 2400 to 3370, with 600 from 3600 to 4570. A room's
        // time moves by 1200 between those lists while its id stays, so its tile can be kept.
        room.time_left = 3000 + 97 * i + shift;  // the order changes from list to list
        for (const char* id : {"me", "f1", "f2", "f3"}) {
            NetworkUser user;
            user.facebook_id = id;
            user.is_connected = 1;
            // Odd i gives each user one move more than the round number, even i just as many: i =
            // 3 is in round 3 with 4 moves, i = 2 in round 2 with 2.
            user.moves.resize(i % 2 ? room.current_round + 1 : room.current_round);
            room.users.push_back(user);
        }
        list.user_games.push_back(room);
    }
    return list;
}

void BM_FriendsGamesUpdateElevenTilesInPlace(benchmark::State& state) {
    Setup();
    engine::Engine engine;
    game::Register();
    OnlineServices::Install(std::make_shared<BenchSocial>());
    GlobalTimer::instance();
    engine::GameObject* object = engine::Instantiate(FbGameCanvasController::kTemplate);
    auto* screen = object->GetComponent<FbGameCanvasController>();
    // Builds the tiles before the timing, so that the loop measures updates of tiles that exist.
    screen->SetupFbGamesListPanel(ElevenRooms(0));
    engine.RunFrame(0);
    const NetworkFriendsAllRoomData lists[] = {ElevenRooms(-600), ElevenRooms(600)};
    int n = 0;
    // Alternates the two lists, so a call never gets the list already on show. No frame runs in
    // the loop: only the call itself is timed.
    for (auto _ : state) screen->SetupFbGamesListPanel(lists[n++ % 2]);
    state.counters["tiles"] = static_cast<double>(screen->Tiles().size());
    // The installed services would outlast this benchmark, so they are taken out again at the end.
    OnlineServices::Install(nullptr);
}
BENCHMARK(BM_FriendsGamesUpdateElevenTilesInPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
