// One jump of a running jump scene played from outside, frame by frame (play scripts): the touches
// of the jump table's driver, queued on the current input system before each frame's input.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/Object.h"
#include "jump/drivers/LandingTiming.h"
#include "jump/drivers/TakeOffTiming.h"

class JumperController;
class SkiHillController;

class ScriptedJump {
public:
  // good, early and onefinger as the jump table plays them; ideal: two fingers as the jumper
  // reaches the ideal point, as the game-room driver plays it; late: two fingers once the jumper
  // has passed the edge, a take-off without strength; early50 and late30: a person's press, 50 ms
  // before and 30 ms after the moment the jumper reaches the ideal point, as the jump table plays them.
  enum class Kind { Good, Early, OneFinger, Ideal, Late, Early50, Late30 };
  static std::optional<Kind> KindFromName(const std::string& name);
  static constexpr const char* kKindNames = "good, early, onefinger, ideal, late, early50, late30";

  enum class Status { Running, Done, Failed };

  explicit ScriptedJump(Kind kind, double timeoutSeconds = 120);
  ~ScriptedJump();
  ScriptedJump(const ScriptedJump&) = delete;
  ScriptedJump& operator=(const ScriptedJump&) = delete;

  // Call at the start of every frame, before input is read.
  Status Step();
  // What went wrong, once failed.
  const std::string& failure() const { return failure_; }

private:
    enum class Phase { Bench, Tap, LeaveBench, Inrun, Flight, Touchdown };
    Status Fail(const std::string& why);
    void Press(int finger, engine::Vector2 at, double time = -1);
    void Release(int finger);
    void ReleaseAll();
    float PredictX(int frames) const;
    std::optional<float> HeightAboveGround() const;
    void InrunFrame();
    void FlightFrame();

    Kind kind_;
    double timeout_;
    double started_ = -1;
    Phase phase_ = Phase::Bench;
    int phaseFrames_ = 0;
    int taps_ = 0;
    bool pressed_ = false, landingPressed_ = false;
    TakeOffTiming takeOff_;
    LandingTiming landing_;
    engine::Ref<JumperController> jumper_;
    engine::Ref<SkiHillController> hill_;
    std::map<int, engine::Vector2> fingers_;
    std::string failure_;
};
