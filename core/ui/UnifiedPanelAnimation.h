// The shared slide-in of the main menu's sections: 30 units up into place in 0.4 s, easing out.
#pragma once
#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
}

struct UnifiedPanelAnimation {
    // From the resting position to where the slide starts.
    static engine::Vector3 GetMotionValues() { return {0, -30, 0}; }
    // A tween from 0 to 1 whose values go to the object's "PanelMotionTween".
    static void StartMotion(engine::GameObject* object);
    static engine::Vector3 CalculateMotion(engine::Vector3 initialPosition, engine::Vector3 finalPosition, float value) {
        return initialPosition + (finalPosition - initialPosition) * value;
    }
};
