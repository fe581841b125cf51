// skijump-devserver: the game server's side for development and demos, on 127.0.0.1 only.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <string>

#include "devserver/http/LoopbackServer.h"
#include "devserver/logic/DevServer.h"

namespace {
constexpr const char* kUsage =
    "usage: skijump-devserver [--port N] [--data-dir DIR] [--state FILE] [--replies DIR] [--players N]\n"
    "                         [--fill-after SECONDS] [--friends-turn SECONDS] [--seed N] [--fast]\n"
    "                         [--tournament-price POINTS]\n";

// Returning the exit status lets main end with one `return Refuse(...)`. The reason and the usage
// go to stderr, while --help prints the usage to stdout and exits with 0.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "skijump-devserver: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// `out` is written only on success, so a refused text leaves the caller's default in place. Text
// without a number, or one beyond a double's range, makes std::stod throw, which counts as a
// refusal too.
bool ReadNumber(const std::string& text, double low, double high, double& out) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        // std::stod stops at the first character it can't use: "80x" gives 80 with `used` at 2 of
        // 3 characters, and is refused. The range test is written as a negation so that NaN, which
        // fails both comparisons, is refused as well.
        if (used != text.size() || !(value >= low && value <= high)) return false;
        out = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    // -1 marks an option that was not given, so the configuration's own value stays. It lies
    // outside every range accepted below.
    double port = 8787, players = -1, fillAfter = -1, friendsTurn = -1, seed = 1, tournamentPrice = -1;
    std::string dataDir = SKIJUMP_DATA_DIR, statePath, repliesDir;
    bool fast = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves `i` onto it, so the loop doesn't read it
        // as an option itself. When the option is the last argument, it returns false and leaves
        // `out` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--fast") {
            fast = true;
        } else if (arg == "--port") {
            if (!value(text) || !ReadNumber(text, 0, 65535, port)) return Refuse("--port takes 0 (a free port) to 65535");
        } else if (arg == "--players") {
            if (!value(text) || !ReadNumber(text, 1, 4, players)) return Refuse("--players takes 1 to 4");
        } else if (arg == "--fill-after") {
            if (!value(text) || !ReadNumber(text, 0, 3600, fillAfter)) return Refuse("--fill-after takes 0 to 3600 seconds");
        } else if (arg == "--friends-turn") {
            if (!value(text) || !ReadNumber(text, 1, 604800, friendsTurn))
                return Refuse("--friends-turn takes 1 to 604800 seconds");
        } else if (arg == "--tournament-price") {
            if (!value(text) || !ReadNumber(text, 0, 1000, tournamentPrice))
                return Refuse("--tournament-price takes 0 to 1000 skill points");
        } else if (arg == "--seed") {
            if (!value(text) || !ReadNumber(text, 0, 4294967295.0, seed)) return Refuse("--seed takes a whole number");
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
    auto config = devserver::DevServerConfig::FromDataDir(dataDir, error);
    if (!config) return Refuse(error);
    // This comes before the single options, so a value given explicitly wins wherever it stood on
    // the command line: with --fast and --fill-after 30, fillAfter ends as 30.
    if (fast) config->MakeFast();
    if (players > 0) config->players = static_cast<int>(players);
    // Zero is a legal value here and for the tournament price, hence >= where the options starting
    // at 1 use >.
    if (fillAfter >= 0) config->fillAfter = fillAfter;
    if (friendsTurn > 0) config->friendsTurn = friendsTurn;
    if (tournamentPrice >= 0) config->tournamentPrice = static_cast<int>(tournamentPrice);
    // The upper limit checked above is the largest 32-bit unsigned value, so the conversion stays
    // in range.
    config->seed = static_cast<unsigned>(seed);
    config->statePath = statePath;
    config->repliesDir = repliesDir;

    // Signals are taken by this thread alone, so the server threads never see them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // A new thread inherits the mask of the thread that creates it, so the block has to be in
    // place before the server is built. A stop signal arriving during start-up stays pending until
    // sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    // Seconds since the system clock's epoch, with fractions, so the room times kept in the state
    // file still count from the same zero after a restart.
    devserver::DevServer logic(*config, [] {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    });
    // The saved state is read before the port opens, so no request is answered from an empty state
    // first.
    logic.Load();
    loopback::Server server(static_cast<int>(port));
    if (!server.listening()) return Refuse("cannot listen on 127.0.0.1:" + std::to_string(static_cast<int>(port)));
    // The handler holds `logic` by reference. `logic` is declared before `server` and therefore
    // destroyed after it.
    server.SetFallback([&logic](const loopback::Request& request) {
        devserver::DevReply reply = logic.Handle(request.path, request.Text());
        return loopback::Reply{reply.status, reply.body, reply.status == 200 ? "application/json" : "text/plain", 0, false};
    });
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // one line per request, seen as it happens
    std::printf("skijump-devserver: listening on %s\n", server.baseUrl().c_str());
    std::printf("skijump-devserver: start the game with --set server.baseAddress=%s\n", server.baseUrl().c_str());
    std::fflush(stdout);

    int signal = 0;
    // The main thread sleeps here until SIGINT or SIGTERM; sigwait needs both blocked beforehand.
    sigwait(&stop, &signal);
    std::printf("skijump-devserver: stopping\n");
    return 0;
}
