/*
 * Restarts an object's tween from zero, so a second call replaces the slide already running.
 */
#include "core/ui/UnifiedPanelAnimation.h"

#include "engine/anim/Tween.h"

void UnifiedPanelAnimation::StartMotion(engine::GameObject* object) {
    if (!object) return;
    engine::Tweens::Stop(object);
    engine::Tweens::Value(object, 0.0f, 1.0f, 0.4f).setEase(engine::Ease::easeOutQuart).onUpdate("PanelMotionTween");
}
