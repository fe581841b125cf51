// The start bench: where the jumper sits before a jump, and at which angle.
#pragma once
#include "engine/scene/Component.h"

class BenchController : public engine::Cloneable<BenchController> {
public:
    float benchAngle = 0;
    void Awake() override;
    float getBenchAngle() const { return benchAngle; }
};
