// Memory over a long session: bench/scripts/session.txt plays twenty passes of a career competition
// with its prizes, a chest, the development room and a hot seat, headless on the fixed clock but
// drawing every frame with the software renderer at 1280x720 (as a window does), offline. It prints
// the resident memory after each pass (goal: from pass 2 to pass 20 it grows by at most 10 MB and
// stays at most 100 MB, aiming at 64 MB).
// Usage: bench_session_memory [SCRIPT]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/PlayScript.h"
#include "app/PlayScriptCommands.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/GameServices.h"

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : std::string(SKIJUMP_DATA_DIR) + "/../bench/scripts/session.txt";
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Settings::Get().LoadFile(std::string(SKIJUMP_DATA_DIR) + "/settings.ini");
    engine::Settings::Get().Set("server.baseAddress", "http://127.0.0.1:1/", "bench");  // offline
    auto saves = std::filesystem::temp_directory_path() / ("skijump-bench-session-" + std::to_string(getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    engine::DataFolder::SetPath(saves.string());

    app::RegisterGameScriptCommands();
    std::string error;
    auto script = app::PlayScript::Load(path, error);
    if (!script) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::Engine engine;
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    engine::Random::InitState(app::PlayScript::kSeed);
    script->SeedEachScene(true);
    engine::InputSystem input;
    std::unique_ptr<engine::Display> display = engine::Display::OpenHeadless(1280, 720);
    engine::EventSystem events;
    engine::RenderSystem render(display.get());
    engine.AddSystem(script.get());
    engine.AddSystem(display.get());
    engine.AddSystem(&input);
    engine.AddSystem(&events);
    engine.AddSystem(&render);
    engine::AudioSystem audio(engine, std::make_unique<engine::NullAudioDevice>());
    if (!game::Boot({"MainMenu", ""}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    while (!engine.isQuitting()) {
        engine.RunFrame(1.0 / 60);
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.RemoveSystem(&render);
    engine.RemoveSystem(&events);
    engine.RemoveSystem(&input);
    engine.RemoveSystem(display.get());
    engine.RemoveSystem(script.get());
    std::printf("%lld frames in %.0f s (%.2f ms a frame)\n", frames, seconds, 1000 * seconds / double(frames));
    if (script->failed()) {
        std::fprintf(stderr, "script %s\n", script->failure().c_str());
        return 1;
    }
    std::filesystem::remove_all(saves);
    return 0;
}
