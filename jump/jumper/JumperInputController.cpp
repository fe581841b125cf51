/*
 * Reads the touches into two slots each frame, then lets the jumper's current state decide what
 * those slots mean. The slots are refreshed before the release wait is checked, because that wait
 * ends only on fresh slot values. The bench and in-run handlers set waitForTouchRelease after
 * their command, so the press that gave it cannot also trigger a command in the next state.
 */
#include "jump/jumper/JumperInputController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/analytics/AnalyticsController.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/JumperController.h"

using engine::Input;
using engine::TouchPhase;

namespace {
constexpr const char* kBadJumpPanel = "UI/UI_BadJumpPanel";
}

void JumperInputController::Awake() { jumperController = engine::FindObjectOfType<JumperController>(); }

void JumperInputController::Start() {
    // Second try, for a jumper that could not be found yet during Awake.
    if (!jumperController) jumperController = engine::FindObjectOfType<JumperController>();
}

void JumperInputController::Update() {
    OnDeviceInput();
    if (waitForTouchRelease) {
        WaitForTouchesRelease();
        return;
    }
    OnPlayerControll();
}

void JumperInputController::OnDeviceInput() {
    int count = Input::touchCount();
    if (count == 0) {
        ResetTouches();
    } else if (count >= 2) {
        TouchState* slots[] = {&leftTouch, &rightTouch};
        // Slots follow the order of the touch list, not the side of the screen. The bound of 2
        // protects the slot array if maxTouches is set higher.
        for (int i = 0; i < std::min(count, maxTouches) && i < 2; ++i) ServeTouch(i, *slots[i]);
    } else {
        // A lone touch goes to the left slot whichever finger it is, so the bench and air handlers
        // need to read only leftTouch.
        ServeTouch(0, leftTouch);
        rightTouch.ResetTouch();
    }
}

void JumperInputController::ResetTouches() {
    leftTouch.ResetTouch();
    rightTouch.ResetTouch();
}

void JumperInputController::ServeTouch(int index, TouchState& slot) {
    engine::Touch touch = Input::GetTouch(index);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        slot.EndTouch();
        slot.liftTime = touch.time;
    } else {
        slot.SetNewTouchState({touch.position.x, touch.position.y, 0});
        if (slot.lastFrameState == TouchPhase::Ended) slot.downTime = touch.time;
    }
}

void JumperInputController::WaitForTouchesRelease() {
    // A press that has just ended still counts as busy. Update returns even when the flag is
    // cleared here, so commands resume on the next frame at the earliest.
    if (!leftTouch.IsTouched() && !rightTouch.IsTouched() && !leftTouch.WasPressed() && !rightTouch.WasPressed())
        waitForTouchRelease = false;
}

void JumperInputController::OnPlayerControll() {
    if (!jumperController) return;
    switch (jumperController->jumperState) {
        case JumperState::OnStartBeam: OnStartBeamState(); break;
        case JumperState::OnInroad: OnInroadState(); break;
        case JumperState::OnAir: OnAirState(); break;
        case JumperState::Landing:
        case JumperState::Landed:
        case JumperState::OnControllLost: break;
        default: engine::Debug::LogError("JumperInputController: jumper state out of range"); break;
    }
}

void JumperInputController::OnStartBeamState() {
    if (!leftTouch.WasPressed()) return;
    jumperController->OnStartSkiController();
    waitForTouchRelease = true;
}

void JumperInputController::OnInroadState() {
    if (TwoTouchesActive()) {
        // The gap between the two touch-downs sets how clean the take-off is.
        float gap = std::fabs(leftTouch.touchTime - rightTouch.touchTime);
        // With the 0.25 limit, a gap of 0 gives 1, a gap of 0.125 gives 0.75, and 0.25 or more
        // gives 0.5, the same as a one-finger take-off.
        float factor = std::clamp((1 - gap / maxPressTimeInRoad) * 0.5f + 0.5f, 0.5f, 1.0f);
        // The take-off was given when the second finger came down.
        bool timed = leftTouch.downTime >= 0 && rightTouch.downTime >= 0;
        // A negative time means that at least one touch-down was not stamped.
        jumperController->SetTakeOffCommandTime(timed ? std::max(leftTouch.downTime, rightTouch.downTime) : -1);
        jumperController->OnSkiController(factor);
        waitForTouchRelease = true;
        AnalyticsController::PlayerJumpedEvent(AnalyticsController::JumpType::TwoFingers);
        return;
    }
    // One finger alone is not yet a take-off: the second has until maxPressTimeInRoad to join it.
    // Holding past that limit or lifting early gives the weak take-off below.
    bool held = (leftTouch.IsTouched() && leftTouch.touchTime >= maxPressTimeInRoad) ||
                (rightTouch.IsTouched() && rightTouch.touchTime >= maxPressTimeInRoad);
    if (held || leftTouch.WasPressed() || rightTouch.WasPressed()) {
        // The first slot with a usable time wins, left before right. A hold is dated to the moment
        // the limit ran out, not to the frame that noticed it: down at 10.00 gives 10.25.
        double at = -1;
        for (const TouchState* slot : {&leftTouch, &rightTouch}) {
            if (slot->WasPressed() && slot->liftTime >= 0) at = slot->liftTime;
            else if (slot->IsTouched() && slot->touchTime >= maxPressTimeInRoad && slot->downTime >= 0)
                at = slot->downTime + maxPressTimeInRoad;
            if (at >= 0) break;
        }
        jumperController->SetTakeOffCommandTime(at);
        jumperController->OnSkiController(0.5f);
        waitForTouchRelease = true;
        // The lookup by clone name keeps a second panel from being stacked on one that is still
        // there.
        if (engine::Engine::HasTemplate(kBadJumpPanel) && !engine::GameObject::Find("UI_BadJumpPanel(Clone)"))
            engine::Instantiate(kBadJumpPanel);
        AnalyticsController::PlayerJumpedEvent(AnalyticsController::JumpType::OneFinger);
    }
}

void JumperInputController::OnAirState() {
    // No release wait is set here, so the landing command repeats each frame while both touches
    // stay down and the state remains OnAir.
    if (TwoTouchesActive())
        jumperController->OnControllLanding();
    else
        jumperController->OnControllCharacterInAir(leftTouch.lastFrameDistance);
}
