// The local game server's requests per second over its loopback HTTP, on its SQLite database (WAL,
// a transaction per request), with 10 and 1,000 registered players. Goals on this machine: reads
// (log-in, a room's state) >= 1,000 a second, writes (save copy, a room's moves) >= 200 a second,
// and a write costing no more with 1,000 players than with 10.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/server/NetworkRequests.h"
#include "core/server/NetworkSaveUserPreferences.h"
#include "core/server/NetworkSetNewMove.h"
#include "engine/io/Json.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "localserver/http/LoopbackServer.h"
#include "localserver/logic/LocalServer.h"
#include "localserver/store/SqliteStore.h"
#include "online/NetworkRoomRecords.h"

namespace {

// A server of `players` registered players in a fresh database, and a client for it.
struct Server {
    explicit Server(int players) {
        engine::Debug::SetConsoleEnabled(false);
        engine::Settings::Get().LoadFile(std::string(SKIJUMP_DATA_DIR) + "/settings.ini");
        folder = std::filesystem::temp_directory_path() / ("skijump-bench-server-" + std::to_string(players));
        // A run that broke off may have left its folder behind, so it is cleared first and the
        // database starts empty. The player count in the name keeps the 10 and 1,000 runs apart.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string error;
        auto config = localserver::LocalServerConfig::FromDataDir(SKIJUMP_DATA_DIR, error);
        logic = std::make_unique<localserver::LocalServer>(
            *config,
            [] {
                return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            },
            localserver::SqliteStore::Open((folder / "server.sqlite").string(), error));
        logic->Load();
        http = std::make_unique<loopback::Server>();
        // No other handler is set here, so the requests of these benchmarks go straight to the
        // logic. The lambda captures this: the struct has to stay where it was built, and http has
        // to go before logic.
        http->SetFallback([this](const loopback::Request& request) {
            localserver::ServerReply reply = logic->Handle(request.path, request.Text());
            return loopback::Reply{reply.status, reply.body, "application/json", 0, false};
        });
        client = std::make_unique<httplib::Client>("127.0.0.1", http->port());
        // Runs last because it goes through the client and server just built. With 10 players the
        // ids are p0 to p9, so p1, which the log-in and save benchmarks use, exists at both sizes.
        for (int i = 0; i < players; ++i) Register("p" + std::to_string(i));
    }
    ~Server() {
        // The client goes first, then the HTTP server, whose handler calls into the logic, then
        // the logic. They are reset by hand so that the folder is deleted only after the objects
        // working on its database are gone.
        client.reset();
        http.reset();
        logic.reset();
        std::filesystem::remove_all(folder);
    }
    // An empty string stands both for no reply at all and for a status other than 200.
    std::string Post(const std::string& path, const std::string& body) {
        auto reply = client->Post("/" + path, body, "application/json");
        return reply && reply->status == 200 ? reply->body : std::string();
    }
    void Register(const std::string& id) {
        NetworkRegister r;
        r.user_id = id;
        r.name = "NICK" + id;
        Post("UserRequests.php?t=1", engine::Json::Write(r));
    }
    NetworkGameRoomData CreateGame(const std::string& id) {
        NetworkCreateGame r;
        r.user_id = id;
        r.name = "NICK" + id;
        return engine::Json::Read<NetworkGameRoomData>(Post("GameRequest.php?t=1", engine::Json::Write(r)));
    }

    std::filesystem::path folder;
    std::unique_ptr<localserver::LocalServer> logic;
    std::unique_ptr<loopback::Server> http;
    std::unique_ptr<httplib::Client> client;
};

void BM_LogIn(benchmark::State& state) {
    Server server(static_cast<int>(state.range(0)));
    NetworkLogin login;
    login.user_id = "p1";
    std::string body = engine::Json::Write(login);
    for (auto _ : state) benchmark::DoNotOptimize(server.Post("UserRequests.php?t=2", body));
    state.SetItemsProcessed(state.iterations());
}
// Real time, because the request is handled while this thread waits for the reply; its CPU time
// would leave out the server's work.
BENCHMARK(BM_LogIn)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveCopy(benchmark::State& state) {
    Server server(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        NetworkSaveUserPreferences copy;
        copy.user_id = "p1";
        // The counter makes each copy differ from the one before: the first iteration sends
        // gameRuns 1, the second gameRuns 2.
        copy.preferences = R"({"playerName":"NP1","gameRuns":)" + std::to_string(++n) + "}";
        copy.CreateSecureString();
        benchmark::DoNotOptimize(server.Post("UserRequests.php?t=4", engine::Json::Write(copy)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveCopy)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A room's traffic: two players meet in a room (two writes), one jumps (a write), both poll (reads).
void BM_RoomMoves(benchmark::State& state) {
    Server server(static_cast<int>(state.range(0)));
    int pair = 0;
    for (auto _ : state) {
        // Pair 0 is p0 and p1, pair 3 is p6 and p7. With 10 players the pairs from number 5 on
        // (p10 and p11) are new to the server, so the player count grows by two an iteration from
        // there.
        std::string a = "p" + std::to_string(2 * pair), b = "p" + std::to_string(2 * pair + 1);
        ++pair;
        // The registrations only make sure that the pair exists, so they stay out of the time.
        state.PauseTiming();
        server.Register(a);
        server.Register(b);
        state.ResumeTiming();
        server.CreateGame(a);
        // The second player's reply is the one kept: it supplies the room, round and hill for the
        // first player's move, so both calls have to land in the same room.
        NetworkGameRoomData room = server.CreateGame(b);
        NetworkSetNewMove move;
        move.user_id = a;
        move.room_id = room.room_id;
        move.move.roundId = room.current_round;
        move.move.hillId = room.current_hill;
        // A jump the room's hill allows: its K-point.
        for (const auto& hill : server.logic->config().hills)
            if (hill.id == room.current_hill) move.move.distance = hill.constructionPoint;
        move.move.SetScore(100);
        move.CreateSecureString();
        server.Post("GameRequest.php?t=3", engine::Json::Write(move));
        NetworkGetRoomData poll;
        poll.room_id = room.room_id;
        for (const std::string& id : {a, b}) {
            poll.user_id = id;
            benchmark::DoNotOptimize(server.Post("GameRequest.php?t=2", engine::Json::Write(poll)));
        }
    }
    // Two room requests, one move and two polls; the untimed registrations are left out. Ten
    // iterations count as 50.
    state.SetItemsProcessed(state.iterations() * 5);  // requests
}
BENCHMARK(BM_RoomMoves)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
