// The running engine's 2D physics world over Box2D: steps in the frame loop's fixed steps, keeps
// bodies and transforms in step both ways, and delivers contact and trigger callbacks.
//
// Each step: pending joints are made, transforms moved by code teleport their bodies, the world
// steps, moving bodies write their transforms back, triggers of kinematic bodies are tested
// against static and kinematic colliders (Box2D makes no such contacts), then enter/exit callbacks
// go out in the order the contacts changed.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsCallbacks2D.h"
#include "engine/scene/Engine.h"

class b2World;
class b2Contact;

namespace engine {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

class PhysicsWorld2D final : public EngineSystem {
public:
    // The world of the running engine, made (and plugged into its loop) on first use. One engine
    // at a time: a new engine starts a new world.
    static PhysicsWorld2D& current();
    // Null when no world has been made for the running engine.
    static PhysicsWorld2D* existing();

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    Vector2 gravity() const;
    void setGravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const;

    int bodyCount() const;
    int jointCount() const;
    long long stepCount() const { return steps_; }

    void PhysicsStep(float dt) override;
    void SceneUnloading(const Scene&) override;

    // For the physics components.
    b2World& world() { return *world_; }
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void QueueJoint(HingeJoint2D* joint);
    void Forget(HingeJoint2D* joint);
    // The layer collision matrix changed: every fixture is filtered again.
    void Refilter();
    // Box2D's contact listener calls these.
    void ContactBegan(b2Contact* contact);
    void ContactEnded(b2Contact* contact);

private:
    struct Pair {
        Ref<Collider2D> a, b;  // a has the lower id
        int contacts = 0;      // Box2D contacts (one per chain edge)
        bool overlap = false;  // our own kinematic trigger test
        bool reported = false;
        bool trigger = false;
        bool dirty = false;
        Collision2D info;  // as seen from a
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    Pair& PairFor(Collider2D* a, Collider2D* b, Key& key);
    void MarkDirty(const Key& key, Pair& pair);
    void CreatePendingJoints();
    void TestKinematicTriggers();
    void DeliverCallbacks();

    std::unique_ptr<b2World> world_;
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Ref<HingeJoint2D>> pendingJoints_;
    std::map<Key, Pair> pairs_;
    std::vector<Key> dirty_;
    long long steps_ = 0;
};

}  // namespace engine
