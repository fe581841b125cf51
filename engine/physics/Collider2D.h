// Base of the 2D colliders: material, trigger flag and layer (the object's), attached to the
// nearest Rigidbody2D on its object or above it, or standing as static geometry of its own.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    float density() const { return density_; }
    void setDensity(float density);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    // Colliders sharing a negative group never touch each other (the limbs of one ragdoll).
    int group() const { return group_; }
    void setGroup(int group);

    int layer() const;
    // Null for static geometry without a body.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the physics module.
    std::uint64_t id() const { return id_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    b2Body* body() const;
    void Attach();
    void Detach();
    // Rebuilds the shapes after a change of size, points or placement.
    void Rebuild();
    // Before a step: static geometry follows its transform, a changed layer is filtered again.
    void PullTransform();

protected:
    // Derived colliders add their shapes, built from points of their own local space.
    virtual void CreateShapes() = 0;
    // A point of the collider's local space (offset included by the caller) in the body's frame.
    void ToBody(Vector2 local, float out[2]) const;
    float ScaleFactor() const;
    void AddShape(const b2Shape& shape);

private:
    std::uint64_t id_;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static geometry without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    bool attached_ = false;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    Vector2 offset_;
    int group_ = 0;
    int cachedLayer_ = 0;
    Vector2 syncedPosition_;
    float syncedAngle_ = 0;
};

}  // namespace engine
