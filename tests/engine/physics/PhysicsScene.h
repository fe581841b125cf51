// A headless engine on a fixed 50 Hz clock with helpers to build bodies and ground.
#pragma once
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsCallbacks2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace testing_physics {

using namespace engine;

constexpr double kStep = 0.02;

inline GameObject* MakeBox(const char* name, Vector2 at, Vector2 size, RigidbodyType2D type) {
    GameObject* o = GameObject::Create(name);
    o->transform()->setPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->setBodyType(type);
    o->AddComponent<BoxCollider2D>()->setSize(size);
    return o;
}

// Ground from right to left so its solid side faces up.
inline EdgeCollider2D* MakeGround(const char* name, std::vector<Vector2> leftToRight, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->layer = layer;
    std::vector<Vector2> pts(leftToRight.rbegin(), leftToRight.rend());
    auto* edge = o->AddComponent<EdgeCollider2D>();
    edge->SetPoints(pts);
    return edge;
}

// Counts the callbacks its object hears, with the other collider's object name.
struct ContactRecorder : Component, PhysicsCallbacks2D {
    struct Entry {
        std::string kind;
        std::string other;
        long long step;
    };
    std::vector<Entry> log;
    void Note(const char* kind, Collider2D& other) {
        log.push_back({kind, other.gameObject()->name(), PhysicsWorld2D::current().stepCount()});
    }
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("collision-enter", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision-exit", *c.collider); }
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : log) n += e.kind == kind;
        return n;
    }
};

}  // namespace testing_physics
