/*
 * Plays one scripted scene twice from scratch and boils the motion of its bodies down to a 64-bit
 * hash. The two runs must agree with each other, which shows that nothing carries over from one
 * Engine to the next, and with a recorded value, which shows that the simulation itself is
 * unchanged. Body order, start values and frame length all feed the hash, so editing the script
 * changes the recorded number too.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsScene.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;
using namespace testing_physics;

namespace {

// Mixes the float's bit pattern into h in the FNV-1a manner, one byte at a time from the lowest,
// so a difference in the last bit of a coordinate already changes the result. The shifts make the
// byte order the same on any host.
std::uint64_t Hash(std::uint64_t h, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}

// A scripted scene: boxes, balls and a hinged chain tumbling down a bumpy slope, and a kinematic
// rider with a trigger; the hash covers every transform after every frame.
std::uint64_t RunScriptedScene() {
    Engine engine;
    std::vector<Vector2> slope;
    // The ground falls 0.5 for every 0.8 across, with a sine bump on top: point 10 is at x=8, y =
    // -5 + 0.3 * sin(7), about -4.8.
    for (int i = 0; i <= 100; ++i) slope.push_back({i * 0.8f, -i * 0.5f + 0.3f * std::sin(i * 0.7f)});
    MakeGround("Slope", slope);
    std::vector<GameObject*> movers;
    for (int i = 0; i < 6; ++i) {
        GameObject* box = MakeBox("Box", {2.0f + i * 1.5f, 3.0f + i * 0.4f}, {0.6f, 0.4f}, RigidbodyType2D::Dynamic);
        box->GetComponent<Rigidbody2D>()->setMass(1 + i);
        movers.push_back(box);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->setPosition({4.0f + i * 3, 6});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->setRadius(0.3f);
        movers.push_back(ball);
    }
    GameObject* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        GameObject* link = MakeBox("Link", {10.0f + i * 0.5f, 4}, {0.5f, 0.1f}, RigidbodyType2D::Dynamic);
        // The first link has nothing to hang on, so four links get three hinges. Links are 0.5
        // apart and 0.5 long, so the anchor at -0.25 lands on the previous link's end: 10.5 - 0.25
        // = 10 + 0.25.
        if (previous) {
            auto* hinge = link->AddComponent<HingeJoint2D>();
            hinge->connectedBody = previous->GetComponent<Rigidbody2D>();
            hinge->anchor = {-0.25f, 0};
            hinge->setUseLimits(true);
            hinge->setLimits({-45, 45});
        }
        previous = link;
        movers.push_back(link);
    }
    GameObject* rider = MakeBox("Rider", {0, 2}, {0.4f, 1.6f}, RigidbodyType2D::Kinematic);
    rider->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    auto* heard = rider->AddComponent<ContactRecorder>();
    movers.push_back(rider);

    std::uint64_t h = 1469598103934665603ull;
    for (int frame = 0; frame < 300; ++frame) {
        rider->GetComponent<Rigidbody2D>()->setVelocity({6, -3.5f});
        engine.RunFrame(1.0 / 60);
        for (GameObject* o : movers) {
            Vector3 p = o->transform()->position();
            h = Hash(Hash(Hash(h, p.x), p.y), o->transform()->eulerZ());
        }
    }
    // Only the number of callbacks the rider heard goes in, not their kind or order.
    return Hash(h, float(heard->log.size()));
}

TEST(PhysicsWorld2D, ScriptedSceneGivesTheRecordedTransforms) {
    std::uint64_t first = RunScriptedScene();
    EXPECT_EQ(RunScriptedScene(), first);
    // Recorded on the reference build; a change here means the physics changed feel.
    EXPECT_EQ(first, 2694201529989825344ull) << "hash " << first;
}

}  // namespace
