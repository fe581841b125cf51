// A simpler widener of the camera's field of view, at a steady rate, for scenes that bind it.
#pragma once
#include "engine/scene/Component.h"

class ChangeCameraFOV : public engine::Component {
public:
    float changeFOVSpeed = 10;
    float initialCameraFOV = 35;
    float onFlyCameraFOV = 70;
    bool playIncreaseCameraAnimation = false;

    void SetIncreaseCameraAnimation() { playIncreaseCameraAnimation = true; }
    void Update() override;
};
