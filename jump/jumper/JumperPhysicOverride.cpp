/*
 * Steers the jumper's body by hand in two states, the in-run and the ride after landing, and
 * leaves it alone in the others. FixedUpdate sets the velocity, while Update pulls the position
 * back onto the surface below. The split lets the velocity code ignore height, since the pinning
 * supplies it. The ride ends by stopping the body and telling the controller that the crowd is
 * reached.
 */
#include "jump/jumper/JumperPhysicOverride.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/room/CameraController.h"
#include "jump/hill/JumpLayers.h"
#include "jump/jumper/JumperController.h"

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
}  // namespace

void JumperPhysicOverride::Start() {
    rgBody = GetComponent<engine::Rigidbody2D>();
    collier = GetComponent<engine::Collider2D>();
    controller = GetComponent<JumperController>();
    JumpLayers::Register();
    skiHillMask = engine::LayerMask::GetMask({JumpLayers::inrunName});
    slopeMask = engine::LayerMask::GetMask({JumpLayers::slopeName});
    crowd = engine::GameObject::Find("Crowd");
    // Read once, so the ride aims at where the crowd stood at the start even if it moves later.
    if (crowd) crowdPosition = crowd->transform()->position();
}

void JumperPhysicOverride::Update() {
    if (!controller) return;
    if (controller->jumperState == JumperState::OnInroad)
        PinToSurface(skiHillMask);
    else if (controller->jumperState == JumperState::Landed)
        PinToSurface(slopeMask);
}

// The skis stay on the surface; only a small part of where the body's velocity took them is kept.
void JumperPhysicOverride::PinToSurface(int mask) {
    Vector2 position = Flat(transform()->position());
    Vector2 down = Flat(transform()->TransformDirection({0, -1, 0}));
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(position, down, rayLenght, mask);
    // With no surface within rayLenght the position is left as the velocity made it.
    if (!hit) return;
    // At a frame time of 0.02 the factor is 0.01, so 1% of the offset from the surface remains.
    Vector2 pinned = hit.point + (position - hit.point) * (engine::Time::deltaTime() * 0.5f);
    transform()->setPosition({pinned.x, pinned.y, 0});
}

void JumperPhysicOverride::FixedUpdate() {
    if (!controller || !rgBody) return;
    if (controller->jumperState == JumperState::OnInroad)
        OverrideJumperPhysics();
    else if (controller->jumperState == JumperState::Landed)
        OverridePhysicsOnRideToCrowd();
}

void JumperPhysicOverride::OverrideJumperPhysics() {
    float step = engine::Time::deltaTime();
    Vector2 gravity = engine::Physics2D::gravity();
    Vector2 position = Flat(transform()->position());
    Vector2 down = Flat(transform()->TransformDirection({0, -1, 0}));
    Vector2 velocity = rgBody->velocity();
    if (!engine::Physics2D::Raycast(position, down, rayLenght, skiHillMask)) {
        // Kinematic: nothing else pulls it down.
        rgBody->setVelocity(velocity + gravity * 2 * step);
        return;
    }
    float theta = transform()->eulerZ() * engine::Mathf::Deg2Rad;
    float mu = collier ? collier->friction() : 0;
    // The body's mass cancels out; the friction adds to the pull down the slope.
    float a = physicsScale * 0.6f * (gravity.y * std::sin(theta) - gravity.y * std::cos(theta) * mu);
    rgBody->setVelocity({velocity.x + a * step, velocity.y});
}

void JumperPhysicOverride::OverridePhysicsOnRideToCrowd() {
    // With nothing to ride towards, the ride counts as finished at once.
    if (!crowd) {
        engine::Debug::Log("No crowd");
        OnCrowdReached();
        return;
    }
    float step = engine::Time::deltaTime();
    float dx = crowdPosition.x - transform()->position().x;
    if (dx <= minDistanceStartZoomInCamera)
        if (auto* camera = engine::FindObjectOfType<CameraController>()) camera->SetPlayerZoomInPlayerAnimation();
    // The distance is signed, so overshooting the crowd also ends the ride.
    if (dx < 0.5f) {
        OnCrowdReached();
    } else if (std::fabs(dx) > slowingDistance) {
        Vector2 v = rgBody->velocity();
        v.x += 5 * step;
        // The x of maxVelocity limits the length of the whole vector; its y is not used.
        if (v.magnitude() > maxVelocity.x) v = v.normalized() * maxVelocity.x;
        rgBody->setVelocity(v);
        lastFrameVelocity = v;
    } else {
        // lastFrameVelocity is not updated in this zone, so speed falls linearly with distance:
        // with slowingDistance at 20, 10 units away means half of it.
        rgBody->setVelocity(lastFrameVelocity * std::fabs(dx) / slowingDistance);
    }
}

void JumperPhysicOverride::OnCrowdReached() {
    rgBody->setVelocity({0, 0});
    if (controller) controller->OnCrowdReach();
}
