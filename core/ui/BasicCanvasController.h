// A fade stepped per frame: the opacity steps are fixed from the frame rate measured at start.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

class BasicCanvasController : public engine::Component {
public:
    bool fadeInAnimation = false;
    bool fadeOutAnimation = false;
    float fps = 60;
    float currentAlphaSpeedIn = 0;
    float currentAlphaSpeedOut = 0;
    engine::CanvasGroup* canvasGroup = nullptr;
    float minAlpha = 0;
    float maxAlpha = 1;
    float alphaSpeedFadeIn = 2;
    float alphaSpeedFadeOut = 2;

    void Start() override;
    void Update() override;
    void Show();
    // The object is deactivated when the fade-out ends.
    void Hide();
};
