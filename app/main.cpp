// The desktop game: reads the command line and settings, then runs the frame loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DemoScene.h"
#include "app/Options.h"
#include "app/PlayScript.h"
#include "app/PlayScriptCommands.h"
#include "engine/runtime/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/ApplicationIdentity.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/GameServices.h"

namespace {

constexpr int kUnusableSaveFolderStatus = 4;

int Refuse(const std::string& why) {
    std::fprintf(stderr, "skijump: %s\n", why.c_str());
    return 2;
}

std::string DefaultDataDir(const char* argv0) {
    namespace fs = std::filesystem;
    // Installed layout first (data/ beside the binary), then the source tree of a build folder.
    fs::path exe = fs::absolute(argv0).parent_path();
    for (fs::path p : {exe / "data", exe / "../../../data", exe / "../../data", fs::path("data")})
        if (fs::exists(p / "settings.ini")) return fs::weakly_canonical(p).string();
    return "data";
}

}  // namespace

int main(int argc, char** argv) {
    // The log reaches a pipe line by line, not only when the game ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Before anything reads the data folder or writes a binary record.
    engine::ApplicationIdentity::Get() = {"skijump", SKIJUMP_VERSION,
                                          "skijump, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"};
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
    if (!options->hill.empty() && options->scene.empty()) return Refuse("--hill needs --scene GameRoom");
    std::string dataDir = options->dataDir.empty() ? DefaultDataDir(argv[0]) : options->dataDir;
    auto& settings = engine::Settings::Get();
    settings.LoadFile(dataDir + "/settings.ini");
    // Every setting given is checked here, so a mistyped one stops the start, not some later screen.
    for (auto& [k, v] : options->settings)
        if (!settings.IsKnown(k)) return Refuse("unknown setting " + k);
    {
        // The settings' own log line says what was refused; it is the one line shown.
        engine::LogCapture refusals;
        engine::Debug::SetConsoleEnabled(false);
        auto why = [&] { return refusals.lines().empty() ? std::string() : refusals.lines().front().text; };
        if (!options->settingsFile.empty()) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(options->settingsFile, ec))
                return Refuse("no settings file " + options->settingsFile);
            if (!settings.LoadFile(options->settingsFile)) return Refuse(why());
        }
        for (auto& [k, v] : options->settings)
            if (!settings.Set(k, v, "command line")) return Refuse(why());
        engine::Debug::SetConsoleEnabled(true);
    }
    engine::Resources::SetRoot(dataDir);
    if (!options->saveDir.empty()) engine::DataFolder::SetPath(options->saveDir);
    // One game per save folder: two would write over each other's records.
    std::string saveFolder = engine::DataFolder::Path();
    engine::FileSystem::FolderLock lock = engine::FileSystem::LockFolder(saveFolder);
    if (lock.inUse) {
        std::fprintf(stderr, "skijump: the save folder %s is in use by another game\n", saveFolder.c_str());
        return 2;
    }
    if (lock.fd < 0) {
        std::fprintf(stderr, "skijump: cannot use the save folder: %s\n", lock.problem.c_str());
        return kUnusableSaveFolderStatus;
    }
    // Ours alone now: what an interrupted save left behind goes.
    engine::FileSystem::RemoveTemporaries(saveFolder);

    // Read before the first frame, so a bad line is reported at once.
    std::unique_ptr<app::PlayScript> script;
    if (!options->script.empty()) {
        app::RegisterGameScriptCommands();
        script = app::PlayScript::Load(options->script, error);
        if (!script) {
            std::fprintf(stderr, "skijump: %s\n", error.c_str());
            return app::PlayScript::kFailedStatus;
        }
    }

    engine::Engine engine;
    engine::SpriteLibrary::SetRoot(dataDir + "/Sprites");
    // A headless script runs on the fixed clock; one seed makes its bots and wind the same every run.
    if (script && options->headless) {
        engine::Random::InitState(app::PlayScript::kSeed);
        script->SeedEachScene(true);
    }
    // Order matters: window events, then input state, then pointer events, then drawing.
    engine::InputSystem input;
    std::unique_ptr<engine::Display> display;
    // A window without a size setting fits the desktop; a headless frame is 1280 x 720 unless set.
    int width = engine::Display::ConfiguredWidth(), height = engine::Display::ConfiguredHeight();
    if (width <= 0 || height <= 0) width = height = 0;
    if (!options->headless)
        display = engine::Display::OpenWindow("Ski Jump", width, height, &input);
    else if (!options->screenshot.empty() || (script && script->drawsPictures()))  // draws only when a picture is wanted
        display = engine::Display::OpenHeadless(width ? width : 1280, height ? height : 720);
    if (!options->headless && !display) return 1;
    engine::EventSystem events;
    engine::RenderSystem render(display.get());
    // A headless script's pictures need only their own frames drawn.
    render.drawOnlyForScreenshots = options->headless && options->screenshot.empty();
    if (script) engine.AddSystem(script.get());  // first: its touches and keys arrive in the same frame
    if (display) engine.AddSystem(display.get());
    engine.AddSystem(&input);
    engine.AddSystem(&events);
    engine.AddSystem(&render);
    // Headless runs stay silent; a window gets the sound card when there is one.
    engine::AudioSystem audio(engine, options->headless ? std::make_unique<engine::NullAudioDevice>()
                                                        : engine::AudioSystem::OpenBestDevice());
    app::RegisterDemoScene();
    if (!game::Boot({options->scene, options->hill}, error)) {
        return Refuse(error);
    }
    // The launch's log-in waits for it; the first frame does not.
    game::BeginLocalServer(std::filesystem::absolute(argv[0]).parent_path().string());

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
    if (!options->screenshot.empty() && !render.SaveScreenshot(options->screenshot)) return 1;
    engine.RemoveSystem(&render);
    engine.RemoveSystem(&events);
    engine.RemoveSystem(&input);
    if (display) engine.RemoveSystem(display.get());
    if (script) {
        engine.RemoveSystem(script.get());
        script->Interrupted("the game stopped before the script ended");
        if (script->failed()) std::fprintf(stderr, "skijump: script %s\n", script->failure().c_str());
        return script->exitStatus();
    }
    return 0;
}
