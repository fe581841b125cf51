// The needle of a quality banner: bands of values, each mapped onto a stretch of the needle's
// travel, and the eased move to the value's place.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

class JumpQualityIndicator : public engine::Component, public engine::Slots {
public:
    struct StateParams {
        float max, min, minOffset, maxOffset;
        bool IsInState(float v) const { return min <= v && v <= max; }
        float GetProgressDistance(float v) const { return minOffset + (max - v) / (max - min) * (maxOffset - minOffset); }
    };
    float endPosition = 0;
    std::vector<StateParams> states;

    JumpQualityIndicator();
    void PlayAnimation(float value, float sign);
    void SetXPosition(float x);
    void ResetPosition() { SetXPosition(0); }
    void UpdateIndicatorPosition(float t);
    float x() const;
};
