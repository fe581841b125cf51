// A display bar that slides in from off screen and out again (the hill bar, the player label).
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

class SlidingPanel : public engine::Component, public engine::Slots {
public:
    float inPosition = 0;
    float outPosition = 500;
    float animationProgress = 0;

    SlidingPanel();
    void Awake() override { SetPanelPosition(0); }
    void SetPanelPosition(float progress);

protected:
    void SlideTo(float progress);
};
