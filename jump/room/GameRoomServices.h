// What the jump scene asks of later screens: the scene-change curtain, the count of completed games
// before a restart, and the decision after a jump. Each is filled by the subsystem that owns it;
// without one the scene loads directly, counts nothing, and the summary's next button starts the
// next jump.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Engine.h"

struct GameRoomServices {
    // True while the curtain slides; and the change of scene through it (false: no curtain).
    std::function<bool()> curtainAnimating;
    std::function<bool(const std::string& scene)> changeSceneThroughCurtain;
    // Counts a completed game and decides on the rate prompt.
    std::function<void()> whatNext;
    // The summary's next button.
    std::function<void()> decideNextScreen;

    // This run's hooks (the engine's service registry).
    static GameRoomServices& Get() { return engine::Services::Get<GameRoomServices>(); }
    static bool CurtainAnimating() {
        auto& hooks = Get();
        return hooks.curtainAnimating && hooks.curtainAnimating();
    }
    static void ChangeScene(const std::string& scene);
};
