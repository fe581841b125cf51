// The desktop game: reads the command line and settings, then runs the frame loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopWindow.h"
#include "app/Options.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"

namespace {

std::string DefaultDataDir(const char* argv0) {
    namespace fs = std::filesystem;
    // Installed layout first (data/ beside the binary), then the source tree of a build folder.
    fs::path exe = fs::absolute(argv0).parent_path();
    for (fs::path p : {exe / "data", exe / "../../../data", exe / "../../data", fs::path("data")})
        if (fs::exists(p / "settings.ini")) return fs::weakly_canonical(p).string();
    return "data";
}

// The first scene until the game's own scenes are registered by later subsystems.
void RegisterFallbackScene() {
    if (!engine::Engine::HasScene("Start")) engine::Engine::RegisterScene("Start", [] {});
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "skijump: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::Usage());
        return 0;
    }
    std::string dataDir = options->dataDir.empty() ? DefaultDataDir(argv[0]) : options->dataDir;
    auto& settings = engine::Settings::Get();
    settings.LoadFile(dataDir + "/settings.ini");
    if (!options->settingsFile.empty() && !settings.LoadFile(options->settingsFile)) return 1;
    for (auto& [k, v] : options->settings) settings.Set(k, v, "command line");
    engine::Resources::SetRoot(dataDir);
    if (!options->saveDir.empty()) engine::DataFolder::SetPath(options->saveDir);

    engine::Engine engine;
    RegisterFallbackScene();
    std::unique_ptr<app::DesktopWindow> window;
    if (!options->headless) {
        window = std::make_unique<app::DesktopWindow>();
        if (!window->Open("Ski Jump", 1280, 720)) return 1;
        engine.AddSystem(window.get());
    }
    std::string first = options->scene.empty() ? "Start" : options->scene;
    if (!engine::Engine::HasScene(first)) {
        std::fprintf(stderr, "skijump: no scene named %s\n", first.c_str());
        return 2;
    }
    engine.LoadScene(first);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long long frame = 0;
    while (!engine.isQuitting()) {
        if (options->frames && frame >= *options->frames) {
            engine.Quit();
            break;
        }
        if (options->headless) {
            engine.RunFrame(1.0 / 60.0);  // a fixed clock: headless runs are repeatable
        } else {
            auto now = clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            engine.RunFrame(dt);
            auto target = std::chrono::duration<double>(1.0 / std::max(1, engine.targetFrameRate));
            auto spent = clock::now() - now;
            if (spent < target) std::this_thread::sleep_for(target - spent);
        }
        ++frame;
    }
    if (window) engine.RemoveSystem(window.get());
    return 0;
}
