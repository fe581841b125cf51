// Shows and hides a whole panel from one progress value: 0 hidden (not drawn, no input), 1 shown
// (input accepted); its content slides between two anchored positions as the panel fades.
#pragma once
#include "engine/anim/Ease.h"
#include "engine/scene/Slots.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

class CanvasPanelAnimation : public engine::Component, public engine::Slots {
public:
    CanvasPanelAnimation();

    float animationProgress = 0;
    engine::RectTransform* content = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Vector2 visibleAnchoredPosition{};
    engine::Vector2 hidedAnchoredPosition{};
    engine::Ease fadeInEaseType = engine::Ease::linear;
    engine::Ease fadeOutEaseType = engine::Ease::linear;
    float animationTime = 0.35f;
    bool visibleOnStart = false;
    bool destroyOnHide = false;

    void Awake() override;

    void SetAnimationProgress(float progress);
    void FadeIn() { FadeIn(0.1f, animationTime); }
    void FadeIn(float delay) { FadeIn(delay, animationTime); }
    void FadeIn(float delay, float time);
    void FadeOut() { FadeOut(0.1f, animationTime); }
    void FadeOut(float delay) { FadeOut(delay, animationTime); }
    void FadeOut(float delay, float time);
    void OnPanelHided();
    // True only while the panel is fully shown.
    bool Interactable() const { return canvasGroup && canvasGroup->interactable; }
};
