// A revolute joint between this object's Rigidbody2D and a connected body (or a point of the
// world), with optional angle limits. Made at the start of the next physics step after it is
// enabled, so its settings can be filled in after AddComponent.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Joint;

namespace engine {

class Rigidbody2D;

struct JointAngleLimits2D {
    float min = 0;  // degrees, relative to the angle between the bodies when the joint was made
    float max = 0;
};

class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;

    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;           // in this body's local space
    Vector2 connectedAnchor;  // in the connected body's local space (world space without one)
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits);

    // Degrees, relative to the reference angle; 0 before the joint exists.
    float jointAngle() const;
    bool isConnected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // For the physics world.
    void Create();
    void Forget() { joint_ = nullptr; }

private:
    void DestroyJoint();
    b2Joint* joint_ = nullptr;
    b2Body* anchorBody_ = nullptr;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

}  // namespace engine
