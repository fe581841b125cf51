/*
 * Plays one jump in a scene that is already running, as a state machine that advances once per
 * frame through Step. The phases go from a tap on the bench through in-run and flight to
 * touchdown, and the jumper's own state decides when the later ones end. The in-run and flight
 * helpers choose the moments of the touches, which go to the current input system, while a map of
 * held fingers makes sure they are lifted again. Step has to run before the frame's input is read,
 * since the predictions count the current frame as still to come.
 */
#include "jump/drivers/ScriptedJump.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperState.h"
#include "jump/hill/SkiHillController.h"

namespace {
// PredictX counts steps of this length, so it has to match the engine's fixed step or the presses
// come at the wrong frame.
constexpr double kPhysicsStep = 0.02;
constexpr int kBenchTaps = 3;

// Touch points are chosen on the 1280x720 layout, clear of the scene's buttons.
engine::Vector2 At(float x, float y) {
    // On a 1920x1080 screen the layout point (640, 360) becomes (960, 540).
    return {x * engine::Screen::width() / 1280.0f, y * engine::Screen::height() / 720.0f};
}
}  // namespace

// Names must match exactly, including case. A new kind needs an entry here and in kKindNames.
std::optional<ScriptedJump::Kind> ScriptedJump::KindFromName(const std::string& name) {
    if (name == "good") return Kind::Good;
    if (name == "early") return Kind::Early;
    if (name == "onefinger") return Kind::OneFinger;
    if (name == "ideal") return Kind::Ideal;
    if (name == "late") return Kind::Late;
    if (name == "early50") return Kind::Early50;
    if (name == "late30") return Kind::Late30;
    return std::nullopt;
}

ScriptedJump::ScriptedJump(Kind kind, double timeoutSeconds) : kind_(kind), timeout_(timeoutSeconds) {}

// A jump dropped halfway still lifts its fingers, so they do not stay down in the input system.
ScriptedJump::~ScriptedJump() { ReleaseAll(); }

ScriptedJump::Status ScriptedJump::Fail(const std::string& why) {
    ReleaseAll();
    failure_ = why;
    return Status::Failed;
}

void ScriptedJump::Press(int finger, engine::Vector2 at, double time) {
    auto* input = engine::InputSystem::current();
    // A finger already down is not pressed again, and without a current input system nothing is
    // recorded.
    if (!input || fingers_.count(finger)) return;
    fingers_[finger] = at;
    input->PointerDown(finger, at, time);
}

void ScriptedJump::Release(int finger) {
    auto* input = engine::InputSystem::current();
    // The entry is erased before the input system is checked, so it goes even when there is none.
    // ReleaseAll depends on this for its loop to end.
    if (fingers_.erase(finger) && input) input->PointerUp(finger);
}

void ScriptedJump::ReleaseAll() {
    while (!fingers_.empty()) Release(fingers_.begin()->first);
}

// Fixed steps come from the game clock, so the steps of the next frames are known in advance; the
// frame that has just begun has not moved the jumper yet.
float ScriptedJump::PredictX(int frames) const {
    // The clock already includes the current frame, so its duration is taken off first. At 0.05 s
    // with 60 frames per second the count starts from 0.033 s; two frames lead to 0.067 s, the
    // steps go from 1 to 3, and at 25 m/s the jumper is expected 1 m further on.
    auto steps = [](double time) { return std::floor((time + 1e-9) / kPhysicsStep); };
    double dt = engine::Time::deltaTime();
    double now = engine::Time::time() - dt;
    double later = now;
    for (int i = 0; i < frames; ++i) later += static_cast<float>(dt);
    double count = steps(later) - steps(now);
    return jumper_->getPosition().x + jumper_->getVelocity().x * static_cast<float>(kPhysicsStep * count);
}

std::optional<float> ScriptedJump::HeightAboveGround() const {
    engine::Vector3 down = jumper_->transform()->TransformDirection({0, -1, 0});
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(jumper_->getPosition(), {down.x, down.y}, 100, jumper_->layerMask);
    if (!hit) return std::nullopt;
    return hit.distance;
}

ScriptedJump::Status ScriptedJump::Step() {
    double now = engine::Time::unscaledTime();
    // The timeout runs from the first Step, not from construction, and on unscaled time, so
    // slowing the game does not extend it.
    if (started_ < 0) started_ = now;
    if (now - started_ > timeout_) return Fail("the jump did not end within " + std::to_string(int(timeout_)) + " s");
    if (!jumper_) jumper_ = engine::FindObjectOfType<JumperController>();
    if (!hill_) hill_ = engine::FindObjectOfType<SkiHillController>();
    if (!jumper_ || !hill_) {
        // On the bench a missing jumper or hill just means waiting, within the timeout. Once the
        // tap has begun, it ends the jump as failed.
        if (phase_ != Phase::Bench) return Fail("the jumper or its hill is gone");
        return Status::Running;  // the scene may still be building
    }
    JumperState state = jumper_->jumperState;
    ++phaseFrames_;
    switch (phase_) {
        case Phase::Bench:
            // Back on the bench the input first waits for a frame without fingers.
            if (state != JumperState::OnStartBeam) phaseFrames_ = 0;
            // The count restarts while the jumper is not on the beam, so the press comes at the
            // second step in a row that finds it there.
            if (phaseFrames_ >= 2) {
                Press(0, At(640, 360));
                phase_ = Phase::Tap;
                phaseFrames_ = 0;
            }
            return Status::Running;
        case Phase::Tap:
            Release(0);
            phase_ = Phase::LeaveBench;
            phaseFrames_ = 0;
            return Status::Running;
        case Phase::LeaveBench:
            // The run starts as the finger lifts; the input acts again from the frame after the next.
            if (state == JumperState::OnStartBeam) {
                // A tap that has not started the run by the 30th step is tried again from the
                // bench phase, and the third such tap fails the jump.
                if (phaseFrames_ < 30) return Status::Running;
                if (++taps_ >= kBenchTaps) return Fail("the jumper did not leave the bench");
                phase_ = Phase::Bench;
                phaseFrames_ = 0;
                return Status::Running;
            }
            if (phaseFrames_ < 3) return Status::Running;
            phase_ = Phase::Inrun;
            phaseFrames_ = 0;
            // From here on, a finished phase passes straight into the next within the same Step,
            // so a change of state costs no frame in which a touch could be due.
            [[fallthrough]];
        case Phase::Inrun:
            if (jumper_->jumperState == JumperState::OnInroad) {
                InrunFrame();
                return Status::Running;
            }
            Release(0);
            Release(1);
            phase_ = Phase::Flight;
            phaseFrames_ = 0;
            [[fallthrough]];
        case Phase::Flight:
            if (jumper_->jumperState == JumperState::OnAir) {
                FlightFrame();
                return Status::Running;
            }
            ReleaseAll();
            phase_ = Phase::Touchdown;
            phaseFrames_ = 0;
            [[fallthrough]];
        case Phase::Touchdown:
            if (jumper_->jumperState == JumperState::Landing) return Status::Running;
            // Leaving the Landing state for whatever state follows counts as done; how the jump
            // ended is not judged here.
            return Status::Done;
    }
    return Status::Running;
}

void ScriptedJump::InrunFrame() {
    float ideal = hill_->getSlopPerfectPoint().x;
    if (kind_ == Kind::Late) {
        // Past the edge: a take-off without strength.
        SkiHillEnd* edge = hill_->skiHillEnd.get();
        // This kind waits for the jumper's actual place instead of predicting it. On a hill
        // without an edge object no press is made.
        if (!pressed_ && edge && jumper_->getPosition().x > edge->transform()->position().x) {
            Press(0, At(400, 300));
            Press(1, At(900, 300));
            pressed_ = true;
        }
        return;
    }
    if (kind_ == Kind::Ideal || kind_ == Kind::Early50 || kind_ == Kind::Late30) {
        // If the jumper reaches the point at 12.00 s, the press is stamped 11.95 for Early50,
        // 12.03 for Late30 and 12.00 for Ideal.
        double offset = kind_ == Kind::Early50 ? -0.05 : kind_ == Kind::Late30 ? 0.03 : 0;
        // The limit is the current time, without a frame added, because the clock has already
        // moved on to this frame.
        std::optional<double> at = takeOff_.PressAt(ideal, jumper_->getPosition().x, jumper_->getVelocity().x, offset,
                                                    engine::Time::time());
        if (!pressed_ && at) {
            Press(0, At(400, 300), *at);
            Press(1, At(900, 300), *at);
            pressed_ = true;
        }
        return;
    }
    float shift = kind_ == Kind::Early ? -0.4f : 0.0f;
    // An early take-off comes at least one physics step of travel before the well-timed frame.
    if (shift < 0) shift = std::min(shift, -static_cast<float>(kPhysicsStep) * jumper_->getVelocity().x);
    // A centimetre short: the pinning moves the jumper by millimetres the prediction misses.
    float target = ideal + shift - 0.01f;
    if (kind_ != Kind::OneFinger) {
        if (!pressed_ && PredictX(2) > target) {
            Press(0, At(400, 300));
            Press(1, At(900, 300));
            pressed_ = true;
        }
    } else if (pressed_) {
        // The single finger lifts one step after it went down, which is why its press looks one
        // frame further ahead than the two-finger one.
        Release(0);
    } else if (PredictX(3) > target) {
        Press(0, At(400, 300));
        pressed_ = true;
    }
}

void ScriptedJump::FlightFrame() {
    // Due is called before the flag is tested so that its height and air time history has no gaps.
    // The lower bound keeps the duration above zero in a frame where the game clock stands still.
    if (landing_.Due(HeightAboveGround(), std::max(1e-3, static_cast<double>(engine::Time::deltaTime()))) &&
        !landingPressed_) {
        // Both fingers stay down until the flight phase ends, where Step releases them all.
        Press(2, At(300, 100));
        Press(3, At(900, 100));
        landingPressed_ = true;
    }
}
