// A 2D rigid body on a scene object: dynamic, kinematic or static, moved by the physics world and
// written back to the object's transform after every step.
#pragma once
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // Switching keeps the velocity (a static body has none).
    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // true: kinematic, false: dynamic.
    void setIsKinematic(bool kinematic);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // The body's mass whatever its colliders; their densities only spread it out.
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Linear and angular damping.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);

    // The body's own placement (the transform follows after the next step, or at once when set).
    Vector2 position() const;
    void setPosition(Vector2 p);
    // Degrees.
    float rotation() const;
    void setRotation(float degrees);

    // Forces act over the next step and are then cleared; impulses change the velocity at once.
    // Only dynamic bodies feel them.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the physics module.
    b2Body* body() const { return body_; }
    void Attach(Collider2D* collider);
    void Detach(Collider2D* collider);
    void ApplyMass();
    void PullTransform();
    void PushTransform();

private:
    void RememberTransform();
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    Vector2 syncedPosition_;
    float syncedAngle_ = 0;
};

}  // namespace engine
