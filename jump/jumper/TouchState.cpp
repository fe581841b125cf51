/*
 * Follows one finger through calls made by its owner: SetNewTouchState while it is down, EndTouch
 * when it lifts. Every call first keeps the old state, and comparing the two states reveals the
 * lift.
 */
#include "jump/jumper/TouchState.h"

#include "engine/runtime/Culture.h"
#include "engine/scene/Engine.h"

using engine::TouchPhase;

namespace {
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "";
}
}  // namespace

void TouchState::SetNewTouchState(engine::Vector3 position) {
    lastFrameState = touchState;
    // A finger that was up starts a new touch and clears the old measures; otherwise the state
    // stays as it is and the measures grow.
    if (touchState == TouchPhase::Ended) {
        moveDistance = 0;
        lastFrameDistance = 0;
        touchState = TouchPhase::Began;
        touchTime = 0;
    } else {
        // Adds up the path, not the distance from the start: (0, 0) to (3, 4) to (3, 0) gives 5 +
        // 4 = 9, while lastFrameDistance is 4, then -4.
        moveDistance += engine::Vector2::Distance({touchPosition.x, touchPosition.y}, {position.x, position.y});
        lastFrameDistance = position.y - touchPosition.y;
        touchTime += engine::Time::deltaTime();
    }
    touchPosition = position;
}

void TouchState::EndTouch() {
    lastFrameState = touchState;
    touchState = TouchPhase::Ended;
}

void TouchState::ResetTouch() {
    touchState = TouchPhase::Ended;
    lastFrameState = TouchPhase::Ended;
    lastFrameDistance = 0;
    touchTime = 0;
    moveDistance = 0;
    downTime = -1;
    liftTime = -1;
}

// True after the EndTouch that lifts the finger, until the next call: a second EndTouch makes both
// states Ended.
bool TouchState::WasPressed() const { return lastFrameState != TouchPhase::Ended && touchState == TouchPhase::Ended; }

bool TouchState::IsTouched() const {
    return touchState == TouchPhase::Began || touchState == TouchPhase::Moved || touchState == TouchPhase::Stationary;
}

std::string TouchState::ToString() const {
    return std::string("Touch state: ") + PhaseName(touchState) + " Last State: " + PhaseName(lastFrameState) +
           " distnace: " + engine::Culture::FloatToString(moveDistance) +
           " press time: " + engine::Culture::FloatToString(touchTime);
}
