/*
 * Owns a Box2D body and keeps it in step with the object's transform. Settings are stored in the
 * component and also passed to the body if there is one, so they can be set before Awake. The
 * synced position and angle record the last state both sides agreed on: PullTransform, run before
 * the world step, treats a difference as a move by game code, and PushTransform writes the
 * simulated pose back afterwards. The mass is set explicitly and has to be applied again whenever
 * Box2D recomputes it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// The body is made even if the component is disabled, so colliders and joints have something to
// hold to; it stays out of the simulation until OnEnable. Colliders whose nearest body is another
// one further down are left alone.
void Rigidbody2D::Awake() {
    auto& world = PhysicsWorld2D::current();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    Vector3 p = transform()->position();
    def.position.Set(p.x, p.y);
    def.angle = transform()->eulerZ() * Mathf::Deg2Rad;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = fixedRotation_;
    def.enabled = false;  // until OnEnable
    body_ = world.world().CreateBody(&def);
    RememberTransform();
    world.Add(this);
    // Colliders that stood as static geometry below us move onto this body.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->attachedRigidbody() != this && c->GetComponentInParent<Rigidbody2D>() == this) c->Rebuild();
    ApplyMass();
}

void Rigidbody2D::OnEnable() {
    if (body_) body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    // Box2D drops the contacts of a disabled body, so its touching pairs end and their exits go
    // out with the next delivery.
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (!body_) return;
    // Runs over a copy, so the list may shrink while colliders detach. They let go before
    // DestroyBody, which frees the body's remaining fixtures.
    for (Collider2D* c : std::vector(colliders_)) c->Detach();
    colliders_.clear();
    if (auto* world = PhysicsWorld2D::existing()) {
        world->Remove(this);
        world->world().DestroyBody(body_);
    }
    // Cleared before colliders are attached again below.
    body_ = nullptr;
    // Colliders that outlive the body stand on their own (or on a body further up).
    if (!gameObject()->isDestroying())
        for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
            if (c->isActiveAndEnabled()) c->Attach();
}

void Rigidbody2D::Attach(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) colliders_.push_back(collider);
}

void Rigidbody2D::Detach(Collider2D* collider) { std::erase(colliders_, collider); }

// Gives the body exactly mass_ while keeping the mass distribution of its shapes. Box2D reports
// inertia about the body's origin, so the part due to the offset centre is taken off, the rest
// scaled, and the offset part added for the new mass. With mass 2, inertia 10 and centre (1, 0), a
// mass_ of 6 gives (10 - 2) * 3 + 6 = 30.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        float aboutCentre = (md.I - md.mass * c2) * (mass_ / md.mass);
        md.I = aboutCentre + mass_ * c2;
    } else {
        // Without mass from shapes the body becomes a point mass at its origin; zero inertia means
        // torques do not turn it.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    // SetType makes Box2D recompute the mass from the shapes, which would lose mass_.
    ApplyMass();
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::setMass(float mass) {
    // Zero, negative and NaN values become a tiny positive mass, as a dynamic body needs one.
    mass_ = mass > 0 ? mass : 1e-4f;
    ApplyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    // Changing the rotation lock also recomputes the mass in Box2D, so mass_ is applied again.
    ApplyMass();
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform()->position();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (!body_) return;
    body_->SetTransform({p.x, p.y}, body_->GetAngle());
    // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    Vector3 old = transform()->position();
    transform()->setPosition({p.x, p.y, old.z});
    // Marks the new pose as agreed, so the next PullTransform does not take it for a move by game
    // code.
    RememberTransform();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->eulerZ(); }

void Rigidbody2D::setRotation(float degrees) {
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    transform()->setEulerZ(degrees);
    RememberTransform();
}

// An impulse changes the velocity at once; a force is gathered and acts over the next step, so a
// steady push has to be added for each step. Both wake the body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// Reads the values back from the transform instead of storing what was written, so the exact
// comparison in PullTransform is not upset by rounding in the setters.
void Rigidbody2D::RememberTransform() {
    syncedPosition_ = transform()->position();
    syncedAngle_ = transform()->eulerZ();
}

void Rigidbody2D::PullTransform() {
    if (!body_) return;
    Vector2 p = transform()->position();
    float a = transform()->eulerZ();
    if (p == syncedPosition_ && a == syncedAngle_) return;
    // Moved by code since the last step: the body is placed there.
    float angle = a == syncedAngle_ ? body_->GetAngle() : a * Mathf::Deg2Rad;
    // If only the position was changed, the body keeps its own angle and is spared a trip through
    // degrees. Velocities are left as they are.
    body_->SetTransform({p.x, p.y}, angle);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    syncedPosition_ = p;
    syncedAngle_ = a;
}

void Rigidbody2D::PushTransform() {
    // Static bodies are not moved by the simulation and disabled ones take no part in it, so their
    // transforms stay under the control of game code.
    if (!body_ || type_ == RigidbodyType2D::Static || !body_->IsEnabled()) return;
    b2Vec2 p = body_->GetPosition();
    Transform* t = transform();
    // Box2D knows no depth, so z is carried over from the transform.
    t->setPosition({p.x, p.y, t->position().z});
    t->setEulerZ(body_->GetAngle() * Mathf::Rad2Deg);
    RememberTransform();
}

}  // namespace engine
