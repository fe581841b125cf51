/*
 * Drives a panel along two straight paths, hidden to visible and visible to leaving, by writing
 * its anchored position from a progress of 0 to 1. The progress comes from a tween or from a
 * caller using the slot names. Showing and hiding share one target and one game object's tweens.
 */
#include "menu/display/PanelMovingAnimation.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"

PanelMovingAnimation::PanelMovingAnimation() {
    Slot("SetAnimationProgress", [this](float p) { SetAnimationProgress(p); });
    Slot("SetHideAnimationProgress", [this](float p) { SetHideAnimationProgress(p); });
}

void PanelMovingAnimation::Start() { SetInitialPosition(); }

engine::RectTransform* PanelMovingAnimation::Target() {
    // Resolved on first use, so a progress update works before Start; a target assigned beforehand
    // is kept.
    if (!targetTransform) targetTransform = gameObject()->rectTransform();
    return targetTransform;
}

void PanelMovingAnimation::SetAnimationProgress(float progress) {
    if (auto* rt = Target())
        rt->anchoredPosition = engine::Vector2::Lerp(hidenPanelPosition, visiblePanelPosition, engine::Mathf::Clamp01(progress));
}

void PanelMovingAnimation::SetHideAnimationProgress(float progress) {
    if (auto* rt = Target())
        rt->anchoredPosition =
            engine::Vector2::Lerp(visiblePanelPosition, dissapearPanelPosition, engine::Mathf::Clamp01(progress));
}

void PanelMovingAnimation::ShowPanel() {
    // An earlier show or hide still running would write the same position on each update.
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, animationTime)
        .setEase(engine::Ease::easeOutBack)
        .onUpdate([this](float v) { SetAnimationProgress(v); });
    // Raised once the tween is set up, without waiting for animationTime to pass.
    OnPanelVisible.Invoke();
}

void PanelMovingAnimation::HidePanel() {
    engine::Tweens::Stop(gameObject());
    // Progress starts again from 0, so the path begins at visiblePanelPosition wherever the panel
    // stood.
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, animationTime)
        .setEase(engine::Ease::easeOutBack)
        .onUpdate([this](float v) { SetHideAnimationProgress(v); });
    OnPanelHide.Invoke();
}
