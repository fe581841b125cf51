// Slides a panel up into place as it shows; gives the rivalry menu its fade-out update by name.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class PanelAnimation : public engine::Component, public engine::Slots {
public:
    engine::RectTransform* panelTransform = nullptr;
    engine::Vector3 initialPanelPosition{};
    engine::Vector3 finalPanelPosition{};

    PanelAnimation();
    void Start() override;

    void FadeIn(float delayTime);
    void FadeOut();
    void PanelMotionTween(float value);
    void OnPanelChangeUpdate(float value);

private:
    void TakePositions();
    engine::Routine Show(float delayTime);
    engine::CanvasGroup* Group();
    bool started_ = false;
};
