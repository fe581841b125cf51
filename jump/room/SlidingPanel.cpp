/*
 * Slides a bar sideways by tweening a progress value, where 0 is the out position and 1 the in
 * position.
 */
#include "jump/room/SlidingPanel.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"

SlidingPanel::SlidingPanel() { Slot("SetPanelPosition", [this](float p) { SetPanelPosition(p); }); }

// With out at 500 and in at 0, a progress of 0.25 gives x = 375.
void SlidingPanel::SetPanelPosition(float progress) {
    animationProgress = progress;
    if (auto* rect = gameObject()->rectTransform())
        rect->anchoredPosition.x = outPosition + (inPosition - outPosition) * progress;
}

void SlidingPanel::SlideTo(float progress) {
    // Two tweens would fight over the position, so the old one stops first. The new one starts
    // from the current progress, so turning back halfway causes no jump.
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), animationProgress, progress, 0.45f).onUpdate([this](float p) {
        SetPanelPosition(p);
    });
}
