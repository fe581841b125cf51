// What the jump scene asks of later screens: the scene-change curtain, the count of completed games
// before a restart, and the decision after a jump. Each is filled by the subsystem that owns it;
// without one the scene loads directly, counts nothing, and the summary's next button starts the
// next jump.
#pragma once
#include <functional>
#include <string>

struct GameRoomServices {
    // True while the curtain slides; and the change of scene through it (false: no curtain).
    static inline std::function<bool()> curtainAnimating;
    static inline std::function<bool(const std::string& scene)> changeSceneThroughCurtain;
    // Counts a completed game and decides on the rate prompt.
    static inline std::function<void()> whatNext;
    // The summary's next button.
    static inline std::function<void()> decideNextScreen;

    static bool CurtainAnimating() { return curtainAnimating && curtainAnimating(); }
    static void ChangeScene(const std::string& scene);
};
