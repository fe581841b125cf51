// Moves the jumper's kinematic body on the in-run and in the ride-out: slope acceleration, the ride
// to the crowd, and pinning to the surface under the skis.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine
class JumperController;

class JumperPhysicOverride : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rgBody;
    engine::Ref<engine::Collider2D> collier;
    engine::Ref<JumperController> controller;
    int skiHillMask = 0;
    int slopeMask = 0;
    float rayLenght = 20;
    float physicsScale = 0.9f;
    engine::Ref<engine::GameObject> crowd;
    engine::Vector3 crowdPosition;
    float slowingDistance = 20;
    engine::Vector2 maxVelocity{45, 0};
    engine::Vector2 lastFrameVelocity{45, 0};
    float minDistanceStartZoomInCamera = 50;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void PinToSurface(int mask);
    void OverrideJumperPhysics();
    void OverridePhysicsOnRideToCrowd();
    void OnCrowdReached();
};
