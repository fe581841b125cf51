/*
 * Ties a collider's fixtures to a Box2D body, either that of a Rigidbody2D found on or above its
 * object or a static body of its own. Attach picks the body, lets the derived class build its
 * shapes through ToBody and AddShape, then registers with the world; Detach takes it all back.
 * Material setters change live fixtures in place, while a new offset goes through Rebuild.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <atomic>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Collider2D::Collider2D() : id_(NextId()) {}
Collider2D::~Collider2D() = default;

int Collider2D::layer() const { return gameObject() ? gameObject()->layer : 0; }

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_; }

b2Body* Collider2D::body() const { return ownBody_ ? ownBody_ : (rigidbody_ ? rigidbody_->body() : nullptr); }

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }

void Collider2D::Attach() {
    if (attached_ || !isActiveAndEnabled()) return;
    auto& world = PhysicsWorld2D::current();
    Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
    // A Rigidbody2D that has no body yet counts as none, and the collider gets a static body.
    if (rb && rb->body()) {
        rigidbody_ = rb;
        rb->Attach(this);
    } else {
        rigidbody_ = nullptr;
        b2BodyDef def;
        def.type = b2_staticBody;
        Vector3 p = transform()->position();
        def.position.Set(p.x, p.y);
        def.angle = transform()->eulerZ() * Mathf::Deg2Rad;
        ownBody_ = world.world().CreateBody(&def);
        syncedPosition_ = p;
        syncedAngle_ = transform()->eulerZ();
    }
    attached_ = true;
    cachedLayer_ = layer();
    // The body must be chosen by now, since ToBody and AddShape both use it. Mass comes after,
    // once the fixtures exist.
    CreateShapes();
    world.Add(this);
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::Detach() {
    if (!attached_) return;
    attached_ = false;
    auto* world = PhysicsWorld2D::existing();
    // Fetched before ownBody_ and rigidbody_ are cleared, as body() reads both.
    b2Body* b = body();
    if (b)
        for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_ && world) world->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    if (world) world->Remove(this);
    if (rigidbody_) {
        rigidbody_->Detach(this);
        // The remaining fixtures now make up the mass; a body about to go away is left alone.
        if (!rigidbody_->isDestroying()) rigidbody_->ApplyMass();
    }
    rigidbody_ = nullptr;
}

void Collider2D::Rebuild() {
    // A detached collider keeps the new values and uses them at its next Attach.
    if (!attached_) return;
    Detach();
    Attach();
}

void Collider2D::PullTransform() {
    if (cachedLayer_ != layer()) {
        cachedLayer_ = layer();
        for (b2Fixture* f : fixtures_) f->Refilter();
    }
    // On a Rigidbody2D the shapes move with its body, so only static geometry is placed here.
    if (!ownBody_) return;
    Vector2 p = transform()->position();
    float a = transform()->eulerZ();
    if (p == syncedPosition_ && a == syncedAngle_) return;
    ownBody_->SetTransform({p.x, p.y}, a * Mathf::Deg2Rad);
    syncedPosition_ = p;
    syncedAngle_ = a;
}

void Collider2D::ToBody(Vector2 local, float out[2]) const {
    // Going through world space bakes in scale and any offset from the body. With object and body
    // at (3, 0), unrotated and unscaled, local (0.5, 0) becomes world (3.5, 0) and then (0.5, 0)
    // again.
    Vector3 w = transform()->TransformPoint({local.x, local.y, 0});
    b2Vec2 p = b2MulT(body()->GetTransform(), b2Vec2(w.x, w.y));
    out[0] = p.x;
    out[1] = p.y;
}

float Collider2D::ScaleFactor() const {
    Vector3 s = transform()->lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

void Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body()->CreateFixture(&def));
}

void Collider2D::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
    // Contacts mix the friction when they begin; existing ones take the new value too.
    if (b2Body* b = body())
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetFriction();
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
    if (b2Body* b = body())
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetRestitution();
}

void Collider2D::setDensity(float density) {
    density_ = std::max(0.0f, density);
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    // Box2D does not recompute mass when a fixture's density changes.
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::setGroup(int group) {
    group_ = group;
    for (b2Fixture* f : fixtures_) f->Refilter();
}

}  // namespace engine
