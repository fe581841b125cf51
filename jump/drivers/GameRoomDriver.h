// The whole "GameRoom" scene run headless for tests, benchmarks and pictures: a competition on a
// catalogue hill, the scene's own controller and displays, touches given frame by frame at 60
// frames per second, and optionally the software renderer at 1280x720.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Engine.h"
#include "jump/drivers/LandingTiming.h"

namespace engine {
class Display;
class RenderSystem;
class EventSystem;
}  // namespace engine
class GameController;
class JumperController;

struct GameRoomOptions {
    std::string scene = "GameRoom";
    std::string hill = "7";
    bool render = false;
    bool competition = true;  // false: the scene starts without a competition
    unsigned seed = 1;
    bool runFirstFrame = true;
    // Runs once the driver's engine exists, before the scene loads: the game's registration
    // (game::Register) and any fakes of a test.
    std::function<void()> boot;
};

class GameRoomDriver {
public:
    explicit GameRoomDriver(GameRoomOptions options = {});
    ~GameRoomDriver();

    engine::Engine& engine() { return *engine_; }
    engine::InputSystem& input() { return *input_; }
    GameController* controller() const;
    JumperController* jumper() const;

    void Frame();
    void Frames(int count);
    void Press(int finger, engine::Vector2 at = {640, 360}, double time = -1);
    void Release(int finger);
    // Taps the back key (Escape) in the next frame.
    void BackKey();

    // Plays one jump from the bench to the landed action: a good two-finger take-off at the ideal
    // point (or one finger), and a landing request at about the given height. Calls `moment` with a
    // name at the moments a picture tells most (bench, inrun, takeoff, flight, landing, summary).
    bool PlayJump(bool oneFinger = false, float landingHeight = LandingTiming::kTelemarkMiddle,
                  const std::function<void(const std::string&)>& moment = {});
    bool SaveScreenshot(const std::string& path);

private:
    GameRoomOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::InputSystem> input_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::RenderSystem> render_;
    std::map<int, engine::Vector2> fingers_;
};
