// The local game server killed (SIGKILL) at random moments while a player's traffic runs: each
// round starts the server on the same folder, checks that everything it answered before is still
// there (registrations, the last save copy, the best hill record), plays on and kills it again.
// Not a timed benchmark but a long check (a second or so a round), outside ctest:
//   build/release/bench/bench_server_kill build/release/localserver/skijump-server [ROUNDS=200]
// Goal: every round opens the database and loses nothing answered.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/server/LocalServerFiles.h"
#include "core/server/NetworkError.h"
#include "core/server/NetworkRequests.h"
#include "core/server/NetworkSaveHillRecord.h"
#include "core/server/NetworkSaveUserPreferences.h"
#include "core/server/NetworkUserPreferences.h"
#include "engine/io/Des.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/platform/desktop/Launcher.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Answered {        // what the server said yes to, before any kill
    int users = 0;       // p0 .. p(users-1) registered
    int copy = 0;        // the last save copy's number
    float distance = 0;  // the best hill record
};

std::string Post(httplib::Client& client, const std::string& path, const std::string& body) {
    auto reply = client.Post("/" + path, body, "application/json");
    return reply && reply->status == 200 ? reply->body : std::string();
}

bool Ok(const std::string& reply) {
    return engine::Json::Read<NetworkError>(reply).result == 1;
}

// The server of the folder, started and answering; 0 when it does not come up.
int StartServer(const std::string& program, const std::string& folder, int& port) {
    std::filesystem::remove(folder + "/" + LocalServerFiles::kAddressFile);
    int pid = engine::Launcher::StartDetached({program, "--folder", folder, "--data-dir", SKIJUMP_DATA_DIR},
                                              folder + "/" + LocalServerFiles::kLogFile);
    for (auto until = Clock::now() + std::chrono::seconds(10); pid && Clock::now() < until;) {
        if (auto text = engine::FileSystem::Read(folder + "/" + LocalServerFiles::kAddressFile))
            if (auto address = LocalServerFiles::ReadAddress(*text); address && address->pid == pid) {
                port = address->port;
                return pid;
            }
        if (waitpid(pid, nullptr, WNOHANG) == pid) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

// Whether everything answered is there; the reasons otherwise.
std::vector<std::string> Check(httplib::Client& client, const Answered& answered, const std::string& key) {
    std::vector<std::string> lost;
    // The first user (the save copies), the last answered one, and a sample between.
    std::vector<int> users;
    if (answered.users > 0) users = {0, answered.users - 1};
    for (int i = 1; i < 20 && answered.users > 2; ++i)
        users.push_back(static_cast<int>(std::hash<int>()(i * 7919) % static_cast<size_t>(answered.users)));
    for (int i : users) {
        NetworkLogin login;
        login.user_id = "p" + std::to_string(i);
        std::string reply = Post(client, "UserRequests.php?t=2", engine::Json::Write(login));
        if (reply.empty() || engine::Json::Read<NetworkError>(reply).result == -2) {
            lost.push_back("user " + login.user_id);
            continue;
        }
        if (i != 0) continue;
        auto preferences = engine::Json::Read<NetworkUserPreferences>(reply);
        auto copy = engine::Json::Parse(engine::Des::DecryptFromBase64(preferences.preferences, key));
        long long n = copy ? engine::Json::AsInt(engine::Json::Member(*copy, "gameRuns"), 0) : 0;
        if (n < answered.copy)
            lost.push_back("save copy " + std::to_string(answered.copy) + " (holds " + std::to_string(n) +
                           ")");
    }
    std::string record = Post(client, "UserRequests.php?t=10", R"({"hill_id":60})");
    auto tree = engine::Json::Parse(record);
    double distance = tree ? engine::Json::AsFloat(engine::Json::Member(*tree, "distance"), 0) : 0;
    if (distance + 1e-3 < answered.distance)
        lost.push_back("hill record " + std::to_string(answered.distance));
    return lost;
}

// A player's traffic until told to stop: registrations, save copies, hill records, the clock.
void Play(int port, Answered& answered, std::atomic<bool>& stop, long long& requests) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1);
    while (!stop) {
        NetworkRegister reg;
        reg.user_id = "p" + std::to_string(answered.users);
        reg.name = "NICK" + reg.user_id;
        if (!Ok(Post(client, "UserRequests.php?t=1", engine::Json::Write(reg)))) return;
        ++answered.users;
        NetworkSaveUserPreferences copy;
        copy.user_id = "p0";
        copy.preferences = R"({"playerName":"NP0","gameRuns":)" + std::to_string(answered.copy + 1) + "}";
        copy.CreateSecureString();
        if (!Ok(Post(client, "UserRequests.php?t=4", engine::Json::Write(copy)))) return;
        ++answered.copy;
        NetworkSaveHillRecord hill;
        hill.user_id = "p0";
        hill.hill_id = 60;
        hill.distance = answered.distance + 0.5f;
        hill.CreateSecureString();
        if (!Ok(Post(client, "UserRequests.php?t=8", engine::Json::Write(hill)))) return;
        answered.distance = hill.distance;
        if (Post(client, "UserRequests.php?t=19", "").empty()) return;
        requests += 4;
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_server_kill SERVER_PROGRAM [ROUNDS]\n");
        return 2;
    }
    std::string program = argv[1];
    int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    engine::Debug::SetConsoleEnabled(false);
    engine::Settings::Get().LoadFile(std::string(SKIJUMP_DATA_DIR) + "/settings.ini");
    const std::string key = engine::Settings::Get().GetString("keys.serverCopy");
    std::string folder =
        (std::filesystem::temp_directory_path() / ("skijump-kill-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> wait(5, 400);  // milliseconds of play before the kill

    Answered answered;
    long long requests = 0;
    int opened = 0, failedChecks = 0;
    double startMs = 0;
    for (int round = 1; round <= rounds; ++round) {
        int port = 0;
        auto started = Clock::now();
        int pid = StartServer(program, folder, port);
        if (!pid) {
            std::printf("round %d: the server did not come up (%s/server.log)\n", round, folder.c_str());
            return 1;
        }
        ++opened;
        startMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        httplib::Client client("127.0.0.1", port);
        if (auto lost = Check(client, answered, key); !lost.empty()) {
            ++failedChecks;
            for (auto& what : lost) std::printf("round %d: lost %s\n", round, what.c_str());
        }
        std::atomic<bool> stop{false};
        std::thread player(Play, port, std::ref(answered), std::ref(stop), std::ref(requests));
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        stop = true;
        player.join();
    }
    std::printf("rounds %d, database opened %d times, rounds that lost an answered write %d\n", rounds,
                opened, failedChecks);
    std::printf(
        "answered before the kills: %d registrations, %d save copies, hill record %.1f m, %lld requests in "
        "all\n",
        answered.users, answered.copy, answered.distance, requests);
    std::printf("mean start to answering: %.1f ms\n", startMs / rounds);
    std::filesystem::remove_all(folder);
    return failedChecks ? 1 : 0;
}
