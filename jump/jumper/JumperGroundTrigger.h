// Reports every contact of the jumper's ground trigger to the jumper, which tells a crash apart.
#pragma once
#include "engine/physics/PhysicsCallbacks2D.h"
#include "engine/scene/Component.h"

class JumperController;

class JumperGroundTrigger : public engine::Component, public engine::PhysicsCallbacks2D {
public:
    engine::Ref<JumperController> jumperController;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
