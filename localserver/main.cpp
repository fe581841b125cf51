// skijump-server: the game's local server on 127.0.0.1 only. The game starts it with --folder (its
// database, address file and lock in the user's data folder) and it stops itself when idle; by hand
// it serves development runs.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "core/server/LocalServerFiles.h"
#include "engine/io/FileSystem.h"
#include "localserver/http/LoopbackServer.h"
#include "localserver/logic/LocalServer.h"
#include "localserver/store/SqliteStore.h"

namespace {
// Starts the server process and keeps it alive: it reads the options, applies them to the
// configuration, claims the folder, opens the database, loads the game logic and then puts the
// HTTP server in front of it. Requests go to the logic through the fallback handler, while the
// main thread waits for a signal or for the idle limit. With a folder, the address file is written
// after the server listens and deleted before it stops. The exit code is 0 after a normal stop or
// help, 2 for a refused start and 3 when the folder already has a server.
constexpr const char* kUsage =
    "usage: skijump-server [--folder DIR] [--database FILE] [--idle-exit SECONDS] [--port N] [--data-dir "
    "DIR]\n"
    "                      [--state FILE] [--replies DIR] [--players N] [--fill-after SECONDS]\n"
    "                      [--friends-turn SECONDS] [--seed N] [--fast] [--tournament-price POINTS]\n"
    "  --folder DIR       the game's local server of that folder: its database there, its address in\n"
    "                     DIR/address.json, one server per folder\n"
    "  --database FILE    the SQLite database (default: DIR/server.sqlite with --folder, else in memory)\n"
    "  --idle-exit S      stop after S seconds without a request (0: never, the default)\n"
    "  --state FILE       a JSON state file of the former development server, imported once\n";

// Returns the exit code instead of exiting, so main can write `return Refuse(...)` and its local
// objects are still destroyed.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "skijump-server: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// Accepts a number only if the whole text is used, so "12x" fails. `out` is written on success
// alone and otherwise keeps its default.
bool ReadNumber(const std::string& text, double low, double high, double& out) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        // Written as a negated range test so that NaN, which std::stod can read and which fails
        // every comparison, is refused too.
        if (used != text.size() || !(value >= low && value <= high)) return false;
        out = value;
        return true;
    } catch (const std::exception&) {
        // std::stod throws for text that is not a number, the empty text included, and for values
        // too large for a double.
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    // -1 stands for an option not given, so the configuration's own value is kept. It lies outside
    // every accepted range and cannot be confused with input.
    double port = -1, players = -1, fillAfter = -1, friendsTurn = -1, seed = 1, tournamentPrice = -1,
           idleExit = 0;
    std::string dataDir = SKIJUMP_DATA_DIR, statePath, repliesDir, folder, database;
    bool fast = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. It fails when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--fast") {
            fast = true;
        } else if (arg == "--port") {
            if (!value(text) || !ReadNumber(text, 0, 65535, port))
                return Refuse("--port takes 0 (a free port) to 65535");
        } else if (arg == "--players") {
            if (!value(text) || !ReadNumber(text, 1, 4, players)) return Refuse("--players takes 1 to 4");
        } else if (arg == "--fill-after") {
            if (!value(text) || !ReadNumber(text, 0, 3600, fillAfter))
                return Refuse("--fill-after takes 0 to 3600 seconds");
        } else if (arg == "--friends-turn") {
            if (!value(text) || !ReadNumber(text, 1, 604800, friendsTurn))
                return Refuse("--friends-turn takes 1 to 604800 seconds");
        } else if (arg == "--tournament-price") {
            if (!value(text) || !ReadNumber(text, 0, 1000, tournamentPrice))
                return Refuse("--tournament-price takes 0 to 1000 skill points");
        } else if (arg == "--seed") {
            if (!value(text) || !ReadNumber(text, 0, 4294967295.0, seed))
                return Refuse("--seed takes a whole number");
        } else if (arg == "--idle-exit") {
            if (!value(text) || !ReadNumber(text, 0, 86400, idleExit))
                return Refuse("--idle-exit takes 0 to 86400 seconds");
        } else if (arg == "--folder") {
            if (!value(folder) || folder.empty()) return Refuse("--folder takes a folder");
        } else if (arg == "--database") {
            if (!value(database) || database.empty()) return Refuse("--database takes a file");
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) return Refuse("--data-dir takes a folder");
        } else if (arg == "--state") {
            if (!value(statePath)) return Refuse("--state takes a file");
        } else if (arg == "--replies") {
            if (!value(repliesDir)) return Refuse("--replies takes a folder");
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Refuse("unknown option " + arg);
        }
    }

    std::string error;
    auto config = localserver::LocalServerConfig::FromDataDir(dataDir, error);
    if (!config) return Refuse(error);
    // Applied before the single options, so a value given explicitly wins over the fast preset
    // wherever it stands on the command line.
    if (fast) config->MakeFast();
    if (players > 0) config->players = static_cast<int>(players);
    // Zero is a valid choice here, so the test is >= 0; the options whose range starts at 1 can
    // use > 0.
    if (fillAfter >= 0) config->fillAfter = fillAfter;
    if (friendsTurn > 0) config->friendsTurn = friendsTurn;
    if (tournamentPrice >= 0) config->tournamentPrice = static_cast<int>(tournamentPrice);
    config->seed = static_cast<unsigned>(seed);
    config->statePath = statePath;
    config->repliesDir = repliesDir;

    // One server per folder: a second one leaves the folder to the first.
    if (!folder.empty()) {
        engine::FileSystem::FolderLock lock = engine::FileSystem::LockFolder(folder);  // held until the end
        if (lock.inUse) {
            std::fprintf(stderr, "skijump-server: a server already runs for %s\n", folder.c_str());
            // A code of its own, so a caller can tell a folder that is already served from a wrong
            // option or a failed start.
            return 3;
        }
        if (lock.fd < 0) return Refuse(lock.problem);
    }
    // An explicit --database wins over the folder's file. With neither, SQLite's in-memory
    // database is used and its content ends with the process.
    if (database.empty())
        database = folder.empty() ? ":memory:" : folder + "/" + LocalServerFiles::kDatabaseFile;
    std::unique_ptr<localserver::SqliteStore> store = localserver::SqliteStore::Open(database, error);
    if (!store) return Refuse("cannot open the database " + database + ": " + error);

    // Signals are taken by this thread alone, so the server threads never see them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Must run before the server is created, because new threads inherit the mask of the thread
    // that starts them. The signals also have to be blocked for sigtimedwait to collect them;
    // otherwise their default action would end the process before the address file is deleted.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    // The logic gets wall-clock seconds, so times kept in the database still mean the same after a
    // restart. It takes over the store, and `store` is empty afterwards. It is declared before the
    // server, whose fallback refers to it, and so is destroyed after it.
    localserver::LocalServer logic(
        *config,
        [] {
            using namespace std::chrono;
            return duration<double>(system_clock::now().time_since_epoch()).count();
        },
        std::move(store));
    if (!logic.Load()) return Refuse("the database " + database + " does not read");
    // By hand the port is fixed and easy to type; with a folder, 0 asks for a free port and the
    // game learns the real one from the address file.
    if (port < 0) port = folder.empty() ? 8787 : 0;
    loopback::Server server(static_cast<int>(port));
    if (!server.listening())
        return Refuse("cannot listen on 127.0.0.1:" + std::to_string(static_cast<int>(port)));
    using steady = std::chrono::steady_clock;
    // Starts at the present moment, so idle time counts from the start even if no request ever
    // comes. It is atomic because it is written while handling requests and read by the main
    // thread, and steady so that a change of the system time does not look like idleness.
    std::atomic<steady::rep> lastRequest{steady::now().time_since_epoch().count()};
    server.SetObserver(
        [&lastRequest](const loopback::Request&) { lastRequest = steady::now().time_since_epoch().count(); });
    const std::string alive = LocalServerFiles::AliveReply(getpid());
    // Answered here without going through the game logic. The reply holds this process's id, and
    // the text is copied into the handler.
    server.Handle(LocalServerFiles::kAlivePath, [alive](const loopback::Request&) {
        return loopback::Reply{200, alive};
    });
    // Takes the paths that have no handler of their own and passes path and body to the logic. Any
    // status but 200 is sent as plain text, not as JSON.
    server.SetFallback([&logic](const loopback::Request& request) {
        localserver::ServerReply reply = logic.Handle(request.path, request.Text());
        return loopback::Reply{reply.status, reply.body,
                               reply.status == 200 ? "application/json" : "text/plain", 0, false};
    });
    // Written once listening, so a game that reads it finds a server that answers.
    const std::string addressFile = folder.empty() ? "" : folder + "/" + LocalServerFiles::kAddressFile;
    // Uses server.port() and not `port`, which may still be 0. A failed write ends the start,
    // since the game would have no way to find the server.
    if (!addressFile.empty() && !engine::FileSystem::WriteAtomic(
                                    addressFile, LocalServerFiles::AddressText({server.port(), getpid()})))
        return Refuse("cannot write " + addressFile);
    // Has to come before the first output to stdout; without it, output to a pipe or file would
    // usually be held back in larger blocks.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // one line per request, seen as it happens
    std::printf("skijump-server: listening on %s\n", server.baseUrl().c_str());
    std::printf("skijump-server: start the game with --set server.baseAddress=%s\n",
                server.baseUrl().c_str());
    std::fflush(stdout);

    // Until a signal, or until idle for --idle-exit seconds (the games' heartbeats keep it going).
    const timespec tick{1, 0};
    // sigtimedwait returns a negative value when a second passes without a signal, which leads to
    // the idle check; SIGINT or SIGTERM returns its number and ends the loop.
    while (sigtimedwait(&stop, nullptr, &tick) < 0) {
        double idle = std::chrono::duration<double>(steady::now() -
                                                    steady::time_point(steady::duration(lastRequest.load())))
                          .count();
        // Checked about once a second, so the stop can come slightly late: with a limit of 30 s,
        // 29.6 s idle goes on and the next check at about 30.6 s stops. A limit of 0 turns this
        // off.
        if (idleExit > 0 && idle >= idleExit) {
            std::printf("skijump-server: idle for %.0f s\n", idle);
            break;
        }
    }
    std::printf("skijump-server: stopping\n");
    // The address goes first, so no game finds a server that no longer answers.
    if (!addressFile.empty()) engine::FileSystem::Delete(addressFile);
    return 0;
}
