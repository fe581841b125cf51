// Every scene the game registers, loaded headless and drawn by the software renderer at 1280x720, as
// a change of scene in a running game (goals: ready at most 500 ms, a frame at most 8 ms, mean and
// worst). Ready is the load and the frames up to the first interactive one: until no curtain slides
// any more (a scene without a curtain is ready after its first frame). Then a second of frames.
// The development server answers on loopback, so online screens get real replies.
// Usage: bench_every_scene [NAME_PART] [--runs N]; prints a table, the median of the runs per figure.
// The rooms (NetworkGameRoom*, TeamGameRoom) want a joined room or a team game a bare load cannot
// give: they log why and go back to the menu, and their figures are that road.
// 39 of 53 scenes missed a goal while text lines and stretched panel middles were drawn as tinted
// copies (SDL's slow modulated blend: 10-23 ms frames on the pop-up, ranking and level-up
// previews); 23 with plain regions filled and small tinted copies kept (loaded machine, one run).
// The load and first frame (shape pictures drawn, catalogues read, labels measured) then took
// 130-200 ms of a ready time; with the shape rasterizer, the INI index and the fonts' caches 40-105
// ms, and 22 miss (same run, 3 runs each): ready 652 ms RankingsPreview, 601 TeamEditorPreview, the
// rest of it the 33 frames of the sliding curtain, each a whole frame drawn again (11-37 ms on those
// two); worst frames of 13-29 ms, whole frames drawn again while a panel slides or zooms in. With
// kept copies and fills 19 missed, each on a panel's fade: every text line and picture at a new
// alpha a frame, which SDL blends pixel by pixel (9-21 ms frames). With tints laid on by the game,
// copies sampled by it, component lookups remembered and chains of transforms worked out once,
// what was left was a panel's first frame: its pictures drawn from their shapes and its labels laid
// out for the first time (8-9 ms on the room summary and team level-up previews). With wide shapes
// painted as runs, descriptions read by from_chars and best fit measuring on one face per style,
// those frames take 6.8 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/save/UserPreferences.h"
#include "core/ui/LoadingCanvasController.h"
#include "localserver/http/LoopbackServer.h"
#include "localserver/logic/LocalServer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/GameServices.h"

namespace {

constexpr double kReadyGoalMs = 500;
constexpr double kFrameGoalMs = 8;
constexpr int kMaxReadyFrames = 600;
constexpr const char* kBlankScene = "BenchBlank";

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game's systems as app/main.cpp puts them together headless, drawing every frame.
struct Game {
    engine::Engine engine;
    engine::InputSystem input;
    std::unique_ptr<engine::Display> display = engine::Display::OpenHeadless(1280, 720);
    engine::EventSystem events;
    engine::RenderSystem render{display.get()};
    engine::AudioSystem audio{engine, std::make_unique<engine::NullAudioDevice>()};

    Game() {
        engine.AddSystem(display.get());
        engine.AddSystem(&input);
        engine.AddSystem(&events);
        engine.AddSystem(&render);
    }
    ~Game() {
        engine.RemoveSystem(&render);
        engine.RemoveSystem(&events);
        engine.RemoveSystem(&input);
        engine.RemoveSystem(display.get());
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

bool CurtainSliding() {
    for (LoadingCanvasController* curtain : engine::FindObjectsOfType<LoadingCanvasController>())
        if (curtain->isAnimating) return true;
    return false;
}

struct Figures {
    double readyMs = 0;
    int readyFrames = 0;
    double meanMs = 0;
    double worstMs = 0;
    std::string endScene;  // when the scene moved on by itself
    int errors = 0;
};

Figures Measure(const std::string& scene, const std::filesystem::path& saves) {
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    engine::DataFolder::SetPath(saves.string());
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");  // pictures load afresh
    Figures f;
    Game game;
    engine::LogCapture log;
    // The game runs (its record read, its services bound) on a blank scene first.
    engine::Engine::RegisterScene(kBlankScene, [] {});
    std::string error;
    if (!game::Boot({kBlankScene, ""}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    game.engine.RunFrame(1.0 / 60);

    auto start = Clock::now();
    game.engine.LoadScene(scene);
    do {
        game.engine.RunFrame(1.0 / 60);
        ++f.readyFrames;
    } while (f.readyFrames < kMaxReadyFrames && CurtainSliding());
    f.readyMs = Ms(Clock::now() - start);

    double total = 0;
    for (int i = 0; i < 60; ++i) {
        auto t = Clock::now();
        game.engine.RunFrame(1.0 / 60);
        double ms = Ms(Clock::now() - t);
        total += ms;
        f.worstMs = std::max(f.worstMs, ms);
    }
    f.meanMs = total / 60;
    if (game.engine.activeScene().name != scene) f.endScene = game.engine.activeScene().name;
    f.errors = log.ErrorCount();
    return f;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string filter;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            filter = arg;
    }
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Settings::Get().LoadFile(std::string(SKIJUMP_DATA_DIR) + "/settings.ini");

    std::string error;
    auto config = localserver::LocalServerConfig::FromDataDir(SKIJUMP_DATA_DIR, error);
    if (!config) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    localserver::LocalServer logic(*config, [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    });
    loopback::Server server;
    server.SetFallback([&logic](const loopback::Request& request) {
        localserver::ServerReply reply = logic.Handle(request.path, request.Text());
        return loopback::Reply{reply.status, reply.body, reply.status == 200 ? "application/json" : "text/plain", 0, false};
    });
    engine::Settings::Get().Set("server.baseAddress", server.baseUrl(), "bench");

    std::vector<std::string> scenes;
    {
        engine::Engine engine;
        game::Register();
        scenes = engine::Engine::SceneNames();
    }
    auto saves = std::filesystem::temp_directory_path() / ("skijump-bench-every-scene-" + std::to_string(getpid()));
    std::printf("%-34s %9s %6s %9s %9s  %s\n", "scene", "ready_ms", "frames", "mean_ms", "worst_ms", "notes");
    int misses = 0;
    for (const std::string& scene : scenes) {
        if (!filter.empty() && scene.find(filter) == std::string::npos) continue;
        std::vector<double> ready, mean, worst;
        Figures last;
        for (int r = 0; r < runs; ++r) {
            last = Measure(scene, saves);
            ready.push_back(last.readyMs);
            mean.push_back(last.meanMs);
            worst.push_back(last.worstMs);
        }
        double readyMs = Median(ready), meanMs = Median(mean), worstMs = Median(worst);
        std::string notes;
        if (readyMs > kReadyGoalMs) notes += "READY ";
        if (worstMs > kFrameGoalMs) notes += meanMs > kFrameGoalMs ? "FRAME " : "WORST ";
        if (!notes.empty()) ++misses;
        if (last.readyFrames >= kMaxReadyFrames) notes += "curtain-stays ";
        if (!last.endScene.empty()) notes += "->" + last.endScene + " ";
        if (last.errors) notes += std::to_string(last.errors) + "-errors ";
        std::printf("%-34s %9.1f %6d %9.2f %9.2f  %s\n", scene.c_str(), readyMs, last.readyFrames, meanMs, worstMs,
                    notes.c_str());
        std::fflush(stdout);
    }
    std::filesystem::remove_all(saves);
    std::printf("goals: ready <= %.0f ms, frame <= %.0f ms; %d scene(s) miss\n", kReadyGoalMs, kFrameGoalMs, misses);
    return 0;
}
