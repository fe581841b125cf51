// Effects screens run on single widgets on request: a scale pop, a radial progress ring, a sprite
// fade, a smooth move, a grey-scale fade and a toggle button with a highlight.
#pragma once
#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ScaleAnimation : public engine::Component, public engine::Slots {
public:
    float maxScale = 1;
    float minScale = 0.5f;
    float animationTime = 0.4f;
    float initialAnimationState = 1;
    engine::Transform* targetTransform = nullptr;

    ScaleAnimation();
    void Start() override { SetAnimationProgress(initialAnimationState); }
    void SetAnimationProgress(float progress);
    // Always from the far end, not from the present scale.
    void ScaleUp();
    void ScaleDown();
};

class UICircleProgress : public engine::Component {
public:
    engine::Image* progressImage = nullptr;
    float minimalFillAmount = 0.1f;
    float maximalFillAmount = 0.902f;

    // An empty ring until a progress is given.
    void Awake() override { SetFillAmount(0); }
    float Progress() const { return _progress; }
    void Progress(float value);
    void UpdateProgressUI();
    void SetFillAmount(float amount);

private:
    float _progress = 0;
};

// Stepped per frame, not per second; the last step may overshoot 0 or 1.
class AlphaChange : public engine::Component {
public:
    engine::Color tmpAlpha;
    engine::Routine Vanish(float speed);
    engine::Routine Appear(float speed);
};

class SmoothMove : public engine::Component {
public:
    engine::Routine Move(engine::Vector2 target, float accelerate);
};

class AdaptiveGrayScale : public engine::Component, public engine::Slots {
public:
    engine::Image* grayScaleImage = nullptr;
    std::shared_ptr<engine::Material> grayScaleMaterial;

    AdaptiveGrayScale();
    void Start() override;
    void OnFadeInCompleted();
    void GrayScaleTween(float value);
    void OnGrayScaleAnimationCompleted();
};

class AnimateCustomButton : public engine::Component, public engine::Slots {
public:
    std::shared_ptr<engine::Sprite> EnabledSprite, DisabledSprite;
    engine::Color EnabledTextColor = engine::Color::white();
    engine::Color DisabledTextColor{0.6f, 0.6f, 0.6f, 1};
    engine::Image* ActiveImage = nullptr;
    float animationTime = 0.35f;
    bool activeOnStart = false;
    bool isAnimating = false;
    float animationProgress = 0;
    bool animateToActive = false;
    float colorChangeTime = 1;

    AnimateCustomButton();
    void Start() override { SetAnimationProgress(activeOnStart ? 1.0f : 0.0f); }
    void EnableButton() { AnimateTo(true); }
    void DisableButton() { AnimateTo(false); }
    void SetAnimationProgress(float progress);
    void SetAnimationProgress(bool isActive);
    void OnAnimationCompleted() { isAnimating = false; }

private:
    void AnimateTo(bool active);
    engine::Text* Label() const { return GetComponentInChildren<engine::Text>(true); }
};
