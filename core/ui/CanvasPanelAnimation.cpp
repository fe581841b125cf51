/*
 * Drives a panel's opacity, position, input and drawing from one number. The fades start tweens
 * that call back into SetAnimationProgress by slot name, and because it stores the progress, a
 * reversed fade carries on from the present state.
 */
#include "core/ui/CanvasPanelAnimation.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"

CanvasPanelAnimation::CanvasPanelAnimation() {
    // These names must match the strings given to onUpdate and onComplete below.
    Slot("SetAnimationProgress", [this](float p) { SetAnimationProgress(p); });
    Slot("OnPanelHided", [this] { OnPanelHided(); });
}

void CanvasPanelAnimation::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    canvas = GetComponent<engine::Canvas>();
    SetAnimationProgress(visibleOnStart ? 1.0f : 0.0f);
}

void CanvasPanelAnimation::SetAnimationProgress(float progress) {
    animationProgress = progress;
    if (canvasGroup) {
        canvasGroup->alpha = progress;
        // The test is exact: at 0.99, or at 1.02 from an overshooting ease, input stays off.
        canvasGroup->interactable = progress == 1.0f;
    }
    if (content) {
        float t = engine::Mathf::Clamp01(progress);
        content->anchoredPosition = hidedAnchoredPosition + (visibleAnchoredPosition - hidedAnchoredPosition) * t;
    }
    if (canvas) canvas->setEnabled(progress > 0);
}

void CanvasPanelAnimation::FadeIn(float delay, float time) {
    // An earlier fade must stop first, or two tweens would write the same progress.
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), animationProgress, 1.0f, time)
        .setDelay(delay)
        .setEase(fadeInEaseType)
        .onUpdate("SetAnimationProgress");
}

void CanvasPanelAnimation::FadeOut(float delay, float time) {
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), animationProgress, 0.0f, time)
        .setDelay(delay)
        .setEase(fadeOutEaseType)
        .onUpdate("SetAnimationProgress")
        .onComplete("OnPanelHided");
}

void CanvasPanelAnimation::OnPanelHided() {
    if (destroyOnHide) engine::Destroy(gameObject());
}
