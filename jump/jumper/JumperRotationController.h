// Tilts the jumper every frame so that its skis lie parallel to the ground under them.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

class JumperRotationController : public engine::Component {
public:
    engine::Vector3 rightRayOffset{1.4f, 0.2f, 0};
    engine::Vector3 leftRayOffset{-0.85f, 0.2f, 0};
    float maxRayLenght = 200;
    int layerMask = 0;

    void Awake() override;
    void Update() override;
};
