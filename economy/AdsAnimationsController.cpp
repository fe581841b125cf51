/*
 * Stores the caller's callback, fires the animator trigger, and runs the callback when the
 * matching end slot is called.
 */
#include "economy/AdsAnimationsController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

AdsAnimationsController::AdsAnimationsController() {
    Slot("OnApearAnimationEnd", [this] { OnApearAnimationEnd(); });
    Slot("OnDisapearAnimationEnd", [this] { OnDisapearAnimationEnd(); });
}

void AdsAnimationsController::Awake() { animator = GetComponent<engine::Animator>(); }

void AdsAnimationsController::PlayApearAnimation(std::function<void()> onEnd) {
    onApearEnd_ = std::move(onEnd);
    if (animator) animator->SetTrigger(apearAnimationTrigger);
}

void AdsAnimationsController::PlayDisapearAnimation(std::function<void()> onEnd) {
    onDisapearEnd_ = std::move(onEnd);
    if (animator) animator->SetTrigger(disapearAnimationTrigger);
}

void AdsAnimationsController::OnApearAnimationEnd() {
    // The callback is taken out and its field cleared before it runs, so it runs once per play,
    // and a callback that starts the same animation again doesn't lose the new one it stores.
    std::function<void()> fn = std::move(onApearEnd_);
    onApearEnd_ = nullptr;
    if (fn) fn();
}

void AdsAnimationsController::OnDisapearAnimationEnd() {
    std::function<void()> fn = std::move(onDisapearEnd_);
    onDisapearEnd_ = nullptr;
    if (fn) fn();
}
