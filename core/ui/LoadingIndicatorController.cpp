/*
 * Turns the ring and its snowflake by speed times frame time, so the pace does not depend on the
 * frame rate, and grows the ring through a tween that calls back into SetScale by its slot name.
 */
#include "core/ui/LoadingIndicatorController.h"

#include "core/ui/TransformDeepChildExtension.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Engine.h"

LoadingIndicatorController::LoadingIndicatorController() {
    Slot("SetScale", [this](float s) { SetScale(s); });
}

void LoadingIndicatorController::Awake() {
    // A snowflake assigned beforehand is kept; one that cannot be found is skipped in Update.
    if (!snowflake) snowflake = TransformDeepChildExtension::FindDeepChild(transform(), "Snowflake");
}

void LoadingIndicatorController::Update() {
    float dt = engine::Time::deltaTime();
    transform()->Rotate(rotationSpeed * dt);
    if (snowflake) snowflake->Rotate(snowflakeRotationSpeed * dt);
}

void LoadingIndicatorController::SetIndicatorAppearance(bool animatingShowing, float scale) {
    if (animatingShowing) {
        // Set to zero at once, so nothing shows at the old scale before the tween's first step.
        SetScale(0);
        AnimateShowingOfIndicator(scale);
    } else {
        SetScale(scale);
    }
}

void LoadingIndicatorController::SetScale(float scale) { transform()->setLocalScale({scale, scale, scale}); }

void LoadingIndicatorController::AnimateShowingOfIndicator(float targetScale) {
    engine::Tweens::Value(gameObject(), 0.0f, targetScale, 0.2f).setEase(engine::Ease::easeOutBack).onUpdate("SetScale");
}
