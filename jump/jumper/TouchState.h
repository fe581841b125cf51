// One tracked finger of the jump's touch input: how long it is down, how far it moved, and the
// frame in which it lifted.
#pragma once
#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Math.h"

class TouchState {
public:
    float touchTime = 0;
    engine::TouchPhase touchState = engine::TouchPhase::Ended;
    engine::TouchPhase lastFrameState = engine::TouchPhase::Began;
    engine::Vector3 touchPosition;
    float moveDistance = 0;
    float lastFrameDistance = 0;
    // Game time of the finger's touch-down and lift as the platform stamped them (negative: unknown).
    double downTime = -1;
    double liftTime = -1;

    void SetNewTouchState(engine::Vector3 position);
    void EndTouch();
    void ResetTouch();
    bool WasPressed() const;
    bool IsTouched() const;
    std::string ToString() const;
};
