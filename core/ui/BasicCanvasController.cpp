/*
 * Fades a canvas group by a fixed opacity step per frame. Show and Hide only raise flags, and
 * Update does the moving with the steps that Start worked out.
 */
#include "core/ui/BasicCanvasController.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

void BasicCanvasController::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    float dt = engine::Time::deltaTime();
    // With a first frame of 0.02 s, fps is 50 and a speed of 2 gives a step of 0.04, so 0 to 1
    // takes 25 frames. A zero frame time falls back to 60 to avoid dividing by zero.
    fps = dt > 0 ? 1.0f / dt : 60.0f;
    currentAlphaSpeedIn = alphaSpeedFadeIn / fps;
    currentAlphaSpeedOut = alphaSpeedFadeOut / fps;
    if (canvasGroup) canvasGroup->alpha = minAlpha;
}

void BasicCanvasController::Update() {
    if (!canvasGroup) return;
    // The fade-out has priority over a fade-in asked for meanwhile.
    if (fadeOutAnimation) {
        canvasGroup->alpha = std::max(minAlpha, canvasGroup->alpha - currentAlphaSpeedOut);
        if (canvasGroup->alpha <= minAlpha) {
            fadeOutAnimation = false;
            gameObject()->SetActive(false);
        }
    } else if (fadeInAnimation) {
        canvasGroup->alpha = std::min(maxAlpha, canvasGroup->alpha + currentAlphaSpeedIn);
        if (canvasGroup->alpha >= maxAlpha) fadeInAnimation = false;
    }
}

void BasicCanvasController::Show() {
    gameObject()->SetActive(true);
    fadeInAnimation = true;
}

void BasicCanvasController::Hide() { fadeOutAnimation = true; }
