// Moves a panel between a hidden, a visible and a leaving place with an overshooting ease; the
// progress is clamped, so the overshoot holds the panel at its end instead of passing it.
#pragma once
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

namespace engine {
class RectTransform;
}

class PanelMovingAnimation : public engine::Component, public engine::Slots {
public:
    engine::Vector2 hidenPanelPosition{1, 1};
    engine::Vector2 visiblePanelPosition{1, 1};
    engine::Vector2 dissapearPanelPosition{1, 1};
    float animationTime = 0.5f;
    float initialAnimationState = 1;
    engine::RectTransform* targetTransform = nullptr;
    engine::Event<> OnPanelVisible;
    engine::Event<> OnPanelHide;

    PanelMovingAnimation();
    void Start() override;

    void SetInitialPosition() { SetAnimationProgress(initialAnimationState); }
    void SetAnimationProgress(float progress);
    void SetHideAnimationProgress(float progress);
    void ShowPanel();
    void HidePanel();

private:
    engine::RectTransform* Target();
};
