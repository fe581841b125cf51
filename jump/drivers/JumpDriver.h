// A headless jump scene for tests and tuning: a hill, the jumper on its bench and the camera,
// played from touches given frame by frame at 60 frames per second.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/save/JumperData.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Engine.h"
#include "jump/drivers/LandingTiming.h"
#include "jump/jumper/JumperState.h"
#include "jump/jumper/LandType.h"
#include "jump/room/CameraController.h"
#include "jump/room/JumpSceneController.h"

class JumperController;
class SkiHillController;
class WindController;

// Counts the jumper's calls to the scene controller, with the frame of each.
class JumpDriverSceneController : public JumpSceneController {
public:
    int leftBench = 0, jumped = 0, landed = 0, landedAction = 0;
    long long landedFrame = -1, landedActionFrame = -1;
    void OnJumperLeaveBench() override { ++leftBench; }
    void OnJumperJump() override { ++jumped; }
    void OnPlayerLanded() override;
};

// How to play one jump.
struct JumpPlan {
    enum class TakeOff { AtIdealPoint, None };
    TakeOff takeOff = TakeOff::AtIdealPoint;
    // Metres past the ideal point where the take-off should come (negative: before it). An early
    // take-off comes at least one physics step of travel early, never in the well-timed frame.
    float takeOffShift = 0;
    bool oneFinger = false;
    // The press carries the moment the jumper passes the take-off point (a hair before it), as a
    // platform's event time does, instead of landing on a frame.
    bool exactTiming = false;
    // With exact timing: the press's moment in seconds after the ideal one (negative: before it).
    double pressOffset = 0;
    // Finger movement in flight, pixels per frame upwards (the body turns nose-up).
    float turnPixelsPerFrame = 0;
    // The height above the slope at which the landing is requested; none: never.
    std::optional<float> landingHeight = LandingTiming::kTelemarkMiddle;
    int maxFrames = 60 * 60;
};

// What the driver saw of one played jump, beyond what the jumper reports.
struct PlayedJump {
    float distance = 0;
    LandType landType = LandType::Landfall;
    float points = 0;
    JumperState state = JumperState::OnStartBeam;
    float jumpStrength = 0;
    float jumpQuality = 0;
    float onLandingQualityPercent = 0;
    float takeOffX = 0;
    float takeOffSpeed = 0;  // m/s, the in-run speed at the take-off
    float flightTime = 0;    // s, from the take-off to the touchdown
    float maxHeight = 0;     // m, the highest point of the flight straight above the slope
    // px, the drawn jumper's length (skis included) on a 1280x720 screen at the flight's highest point
    float drawnLength = 0;
    int frames = 0;
    bool finished = false;  // the landed action was raised
    // Over the jumper's position every frame: the same play gives the same value.
    std::uint64_t pathHash = 0;
};

struct JumpDriverOptions {
    std::string hill = "hill_k120_hs137";
    JumperData jumperData;
    // A steady wind; without it the scene has no wind.
    std::optional<engine::Vector2> windDirection;
    float windSpeed = 0;
    std::uint32_t seed = 1;
    float cameraDepth = CameraController::kDepth;
};

class JumpDriver {
public:
    static constexpr double frameTime = 1.0 / 60.0;
    static constexpr double physicsStep = 0.02;
    // Builds the scene in a new engine; the data folder must hold the hill profiles and statistics.
    explicit JumpDriver(JumpDriverOptions options = {});
    ~JumpDriver();

    engine::Engine& engine() { return *engine_; }
    JumperController& jumper() { return *jumper_; }
    SkiHillController& hill() { return *hill_; }
    CameraController& camera() { return *camera_; }
    JumpDriverSceneController& scene() { return *scene_; }
    int constructionPoint() const { return k_; }
    int hillSize() const { return hs_; }

    // Touches, delivered with the next frame.
    void Press(int finger, engine::Vector2 position = {100, 100}, double time = -1);
    void Move(int finger, engine::Vector2 position);
    void Release(int finger);
    void Frame();
    void Frames(int count);
    long long frame() const;

    // Puts the jumper on the bench for a new jump, as the scene controller does.
    void ResetToBench();
    // The height above the ground along the jumper's own down, as the landing request measures it.
    std::optional<float> HeightAboveGround() const;
    // The height straight above the ground below (0 when there is none).
    float HeightAboveSlope() const;
    // Where the jumper will be after the next `frames` frames, at its current speed.
    float PredictX(int frames) const;
    // The longest stretch across the drawn jumper, in pixels of a 1280x720 screen through the camera.
    float DrawnLength() const;
    PlayedJump Play(const JumpPlan& plan);

private:
    PlayedJump Result(int frames) const;
    JumpDriverOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::InputSystem> input_;
    JumperController* jumper_ = nullptr;
    SkiHillController* hill_ = nullptr;
    CameraController* camera_ = nullptr;
    JumpDriverSceneController* scene_ = nullptr;
    int k_ = 0, hs_ = 0;
    float takeOffX_ = 0;
    std::uint64_t hash_ = 1469598103934665603ull;
    std::map<int, engine::Vector2> fingers_;
};
