/*
 * Ties a Box2D revolute joint to the enabled state of a component. Enabling only queues the hinge
 * with the physics world, which later calls Create; disabling takes it off the queue and destroys
 * the joint. The limit settings are kept in the component as well as in the joint, so they can be
 * set before the joint exists and are used again by the next Create. Angles are degrees here and
 * radians in Box2D.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() = default;

void HingeJoint2D::OnEnable() { PhysicsWorld2D::current().QueueJoint(this); }

void HingeJoint2D::OnDisable() {
    if (auto* w = PhysicsWorld2D::existing()) w->Forget(this);
    DestroyJoint();
}

void HingeJoint2D::DestroyJoint() {
    auto* w = PhysicsWorld2D::existing();
    if (joint_ && w) w->world().DestroyJoint(joint_);
    // The anchor body can outlive the joint: when Box2D destroys the joint along with a body,
    // Forget() clears joint_ but leaves anchorBody_ for this call.
    if (anchorBody_ && w) w->world().DestroyBody(anchorBody_);
    joint_ = nullptr;
    anchorBody_ = nullptr;
}

void HingeJoint2D::Create() {
    DestroyJoint();
    auto& world = PhysicsWorld2D::current();
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own || !own->body()) {
        Debug::LogError("HingeJoint2D on '" + name() + "' needs a Rigidbody2D on its object");
        return;
    }
    b2Body* a = own->body();
    b2Body* b = nullptr;
    if (Rigidbody2D* other = connectedBody.get()) {
        b = other->body();
    } else {
        // Without a connected body the hinge holds to a point of the world.
        b2BodyDef def;
        // A default b2BodyDef is a static body at the origin without rotation, so its local space
        // equals world space.
        anchorBody_ = b = world.world().CreateBody(&def);
    }
    if (!b || b == a) {
        Debug::LogError("HingeJoint2D on '" + name() + "' has no other body to hold to");
        return;
    }
    b2Vec2 worldAnchor = a->GetWorldPoint({anchor.x, anchor.y});
    if (autoConfigureConnectedAnchor) {
        b2Vec2 local = b->GetLocalPoint(worldAnchor);
        connectedAnchor = {local.x, local.y};
    }
    b2RevoluteJointDef def;
    // Box2D measures the angle of B relative to A; ours is this body relative to the connected one.
    def.bodyA = b;
    def.bodyB = a;
    def.localAnchorA.Set(connectedAnchor.x, connectedAnchor.y);
    def.localAnchorB.Set(anchor.x, anchor.y);
    // The pose at creation counts as zero: with this body at 30 degrees and the other at 10 the
    // reference is 20, and turning this body to 45 reads as 15.
    def.referenceAngle = a->GetAngle() - b->GetAngle();
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits_;
    def.lowerAngle = limits_.min * Mathf::Deg2Rad;
    def.upperAngle = limits_.max * Mathf::Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = world.world().CreateJoint(&def);
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(use);
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    // Box2D asserts that lower <= upper, so a range given as 40 to -10 is stored as -10 to 40.
    if (limits.max < limits.min) std::swap(limits.min, limits.max);
    limits_ = limits;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->SetLimits(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad);
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace engine
