/*
 * Finds the band holding a value, turns it into a signed end position, and tweens the needle there
 * from the centre.
 */
#include "jump/room/JumpQualityIndicator.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"

JumpQualityIndicator::JumpQualityIndicator() {
    Slot("UpdateIndicatorPosition", [this](float t) { UpdateIndicatorPosition(t); });
}

void JumpQualityIndicator::PlayAnimation(float value, float sign) {
    SetXPosition(0);
    for (const StateParams& state : states)
        if (state.IsInState(value)) {
            // The first matching band wins. For 0.9 in the band 0.94 to 0.85 with offsets 41 to
            // 100, the distance is about 67; a sign of -1 makes it -67.
            endPosition = sign * state.GetProgressDistance(value);
            break;
        }
    // Ends an earlier move, so two tweens never write the same x.
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), 0, 1, 0.7f).setEase(engine::Ease::easeOutBack).onUpdate([this](float t) {
        UpdateIndicatorPosition(t);
    });
}

// easeOutBack overshoots 1 before settling; the clamp stops the needle passing its end position.
void JumpQualityIndicator::UpdateIndicatorPosition(float t) { SetXPosition(endPosition * std::clamp(t, 0.0f, 1.0f)); }

void JumpQualityIndicator::SetXPosition(float x) {
    if (auto* rect = gameObject()->rectTransform()) rect->anchoredPosition.x = x;
}

float JumpQualityIndicator::x() const {
    auto* rect = gameObject()->rectTransform();
    return rect ? rect->anchoredPosition.x : 0;
}
