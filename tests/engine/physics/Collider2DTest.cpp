/*
 * Runs small physics scenes in fixed steps of kStep and checks which contact messages arrive and
 * where bodies end up. MakeGround and MakeBox build the scenes, and a ContactRecorder on an object
 * lists the messages it hears, so the tests count entries by name. The main rule under test is
 * that one pair of touching colliders gives one enter and one exit, however many edges the ground
 * has. Each test makes its Engine before any object.
 */
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace engine;
using namespace testing_physics;

namespace {

// A "kinematic" jumper moved by its velocity, with a child trigger at its feet.
struct Rider {
    // trigger records what the feet hear and bodyHears what the parent object with the Rigidbody2D
    // hears, so the two can be compared.
    GameObject* body;
    ContactRecorder* trigger;
    ContactRecorder* bodyHears;
};

Rider MakeRider(Vector2 at, Vector2 velocity) {
    GameObject* o = GameObject::Create("Rider");
    o->transform()->setPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    // A kinematic body is not pulled by gravity, so the given velocity alone moves the rider and
    // its height stays the same.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setVelocity(velocity);
    o->AddComponent<BoxCollider2D>()->setSize({0.4f, 1.6f});
    GameObject* feet = GameObject::Create("Feet", o->transform());
    // The body box is 1.6 high and ends at -0.8. The feet, 0.2 high around -0.9, fill -1.0 to
    // -0.8, just below it.
    feet->transform()->setLocalPosition({0, -0.9f});
    auto* box = feet->AddComponent<BoxCollider2D>();
    box->setSize({1.0f, 0.2f});
    box->setIsTrigger(true);
    return {o, feet->AddComponent<ContactRecorder>(), o->AddComponent<ContactRecorder>()};
}

TEST(Collider2D, KinematicTriggerEnteringStaticSlopeFiresEnterOnce) {
    Engine engine;
    // A flat approach and a slope that rises across the rider's path at x = 5..15, in many edges.
    std::vector<Vector2> ground;
    // 21 points from (5, -4) to (15, 6) make 20 edges, each 0.5 wide. The feet are 1.0 wide and
    // meet several of them, so the enter must be counted for the collider and not for each edge.
    for (int i = 0; i <= 20; ++i) ground.push_back({5.0f + i * 0.5f, -4.0f + i * 0.5f});
    MakeGround("Slope", ground);
    Rider r = MakeRider({0, 0}, {10, 0});
    engine.RunFrames(60, kStep);  // the feet reach the slope at about x = 8
    EXPECT_EQ(r.trigger->Count("trigger-enter"), 1);
    ASSERT_FALSE(r.trigger->log.empty());
    EXPECT_EQ(r.trigger->log[0].other, "Slope");
    // The body's object hears its child's trigger too.
    EXPECT_EQ(r.bodyHears->Count("trigger-enter"), 1);
    // Lifted clear: one exit.
    r.body->transform()->setPosition({9, 10});
    engine.RunFrames(2, kStep);
    EXPECT_EQ(r.trigger->Count("trigger-exit"), 1);
    EXPECT_EQ(r.trigger->Count("trigger-enter"), 1);
}

TEST(Collider2D, SwitchingTheBodyTypeDoesNotRepeatTheEnter) {
    Engine engine;
    // The feet of a rider at height 0 reach down to exactly -1, so they touch this ground from the
    // start.
    MakeGround("Ground", {{-50, -1}, {50, -1}});
    Rider r = MakeRider({0, 0}, {5, 0});
    engine.RunFrames(3, kStep);
    ASSERT_EQ(r.trigger->Count("trigger-enter"), 1);
    auto* rb = r.body->GetComponent<Rigidbody2D>();
    rb->setIsKinematic(false);
    // A dynamic body would fall under gravity. With none, the feet stay at the ground, and an
    // extra enter or exit could only come from the switch.
    rb->setGravityScale(0);
    engine.RunFrames(3, kStep);
    rb->setIsKinematic(true);
    engine.RunFrames(3, kStep);
    EXPECT_EQ(r.trigger->Count("trigger-enter"), 1);
    EXPECT_EQ(r.trigger->Count("trigger-exit"), 0);
}

TEST(Collider2D, BodyLandingOnLongChainCollidesOnceAndRests) {
    Engine engine;
    std::vector<Vector2> ground;
    // 201 points make 200 edges of 0.5. The box is 2 wide and lands on several at once, which must
    // still be one collision.
    for (int i = 0; i <= 200; ++i) ground.push_back({-50.0f + i * 0.5f, 0});
    MakeGround("Ground", ground);
    GameObject* box = MakeBox("Box", {0.1f, 3}, {2, 1}, RigidbodyType2D::Dynamic);
    auto* heard = box->AddComponent<ContactRecorder>();
    engine.RunFrames(120, kStep);
    EXPECT_EQ(heard->Count("collision-enter"), 1);
    EXPECT_EQ(heard->Count("collision-exit"), 0);
    // Resting on height 0, a box 1 high has its centre at 0.5; the tolerance allows for the small
    // gap or overlap the solver leaves.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
}

TEST(Collider2D, CollisionMatrixLetsIgnoredLayersPass) {
    Engine engine;
    MakeGround("Ground", {{-10, 0}, {10, 0}}, 3);
    GameObject* ghost = MakeBox("Ghost", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    // The layer changes after the collider exists, so the filter has to follow the object's
    // current layer.
    ghost->layer = 4;
    GameObject* solid = MakeBox("Solid", {3, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    Physics2D::IgnoreLayerCollision(3, 4);
    engine.RunFrames(60, kStep);
    // The matrix is static and outlives this Engine, so the pair is switched back for later tests.
    Physics2D::IgnoreLayerCollision(3, 4, false);
    EXPECT_LT(ghost->transform()->position().y, -2);
    // The second box keeps its own layer and must land, which shows that the ground is still solid
    // for others.
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
}

TEST(Collider2D, FrictionIsReadAndSlowsSliding) {
    Engine engine;
    MakeGround("Ground", {{-100, 0}, {100, 0}});
    float slid[2];
    for (int i = 0; i < 2; ++i) {
        // At height 0.5 a box 1 high already stands on the ground, so it slides from the first
        // step without a fall.
        GameObject* box = MakeBox("Box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
        box->GetComponent<BoxCollider2D>()->setFriction(i == 0 ? 0.0f : 0.5f);
        EXPECT_EQ(box->GetComponent<BoxCollider2D>()->friction(), i == 0 ? 0.0f : 0.5f);
        box->GetComponent<Rigidbody2D>()->setVelocity({5, 0});
        engine.RunFrames(25, kStep);
        slid[i] = box->transform()->position().x;
        // The old box has to be gone before the next is made at the same place, or the two would
        // push each other. The extra frame lets the removal happen.
        Destroy(box);
        engine.RunFrame(kStep);
    }
    // Without friction the speed of 5 is kept, and 25 steps of 0.02 seconds cover 2.5.
    EXPECT_NEAR(slid[0], 2.5f, 0.1f);
    EXPECT_LT(slid[1], slid[0] - 0.5f);
}

TEST(Collider2D, DisabledColliderLeavesWithAnExit) {
    Engine engine;
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->setSize({4, 4});
    box->setIsTrigger(true);
    GameObject* ball = GameObject::Create("Ball");
    // Without gravity the ball stays inside the zone, so the messages below come from switching
    // the zone and not from movement.
    ball->AddComponent<Rigidbody2D>()->setGravityScale(0);
    ball->AddComponent<CircleCollider2D>();
    auto* heard = ball->AddComponent<ContactRecorder>();
    engine.RunFrames(2, kStep);
    EXPECT_EQ(heard->Count("trigger-enter"), 1);
    // Nothing moves apart here, yet the ball must hear an exit, or it would go on believing that
    // it is inside.
    zone->SetActive(false);
    engine.RunFrames(2, kStep);
    EXPECT_EQ(heard->Count("trigger-exit"), 1);
    zone->SetActive(true);
    engine.RunFrames(2, kStep);
    // The count runs over the whole test: one enter at the start and one after the zone came back.
    EXPECT_EQ(heard->Count("trigger-enter"), 2);
}

}  // namespace
