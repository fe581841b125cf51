// The short pop-up after a one-finger take-off or a crash on the slope: fades in, holds, fades out
// and removes itself.
#pragma once
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class BadJumpController : public engine::Component, public engine::Slots {
public:
    float idleTime = 1;
    float animationTime = 0.2f;
    engine::Ease easeType = engine::Ease::easeOutCirc;
    float animationProgress = 0;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* badImage = nullptr;

    BadJumpController();
    void Awake() override;
    void Start() override { FadeIn(); }
    void FadeIn();
    void FadeOut();
    void SetAnimationProgress(float progress);
    void OnFadeInCompleted();
    void OnPanelHided();

private:
    void Fade(float to, std::function<void()> done);
};
