// Contact and trigger callbacks: a component that derives from this interface hears the contacts
// of the colliders on its object (and, for a body's object, of the colliders attached to that body).
#pragma once
#include "engine/runtime/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

// A solid contact as seen from one side: collider is the other one, otherCollider our own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Vector2 point;             // first contact point at the moment the contact began
    Vector2 normal;            // from the other collider towards ours
    Vector2 relativeVelocity;  // the other body's velocity minus ours
    Rigidbody2D* rigidbody() const;
    GameObject* gameObject() const;
};

// Delivered after each physics step, enter once per pair of colliders and exit once when the last
// touching part of the pair separates. Disabled components hear them too (so they can re-enable
// themselves); inactive objects do not.
class PhysicsCallbacks2D {
public:
    virtual ~PhysicsCallbacks2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
