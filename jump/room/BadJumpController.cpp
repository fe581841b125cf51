/*
 * Drives a one-shot pop-up from a single progress value, which sets both the opacity and the scale
 * of its image. Start fades it in, the end of that fade schedules FadeOut after idleTime, and the
 * end of the fade-out destroys the object.
 */
#include "jump/room/BadJumpController.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

BadJumpController::BadJumpController() {
    Slot("SetAnimationProgress", [this](float p) { SetAnimationProgress(p); });
    Slot("FadeOut", [this] { FadeOut(); });
}

void BadJumpController::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0;
    if (engine::GameObject* image = engine::FindDeepChildObject(gameObject(), "BadImage")) badImage = image->rectTransform();
}

// Stops the tween already running on this object, so that two fades do not write the progress at
// once. It starts from the current progress, not from 0 or 1: a fade-in cut short at 0.6 fades out
// from 0.6.
void BadJumpController::Fade(float to, std::function<void()> done) {
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), animationProgress, to, animationTime)
        .setEase(easeType)
        .onUpdate([this](float p) { SetAnimationProgress(p); })
        .onComplete(std::move(done));
}

void BadJumpController::FadeIn() {
    Fade(1, [this] { OnFadeInCompleted(); });
}

void BadJumpController::OnFadeInCompleted() { Invoke([this] { FadeOut(); }, idleTime); }

void BadJumpController::FadeOut() {
    Fade(0, [this] { OnPanelHided(); });
}

void BadJumpController::SetAnimationProgress(float progress) {
    animationProgress = progress;
    if (canvasGroup) canvasGroup->alpha = progress;
    if (badImage) badImage->setLocalScale({progress, progress, 1});
}

void BadJumpController::OnPanelHided() { engine::Destroy(gameObject()); }
