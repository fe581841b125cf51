/*
 * Drives single bodies through fixed steps of 0.02 s and compares velocity, position and body
 * count with values worked out by hand. Frames are as long as a physics step, so RunFrames(n)
 * stands for n steps while the time scale is 1. The tests also cover what passes between a body
 * and its transform, in both directions, and what remains when a component or object is destroyed.
 */
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace engine;
using namespace testing_physics;

namespace {

// Pushes its body with a constant force every physics step.
struct ConstantForce : Component {
    // Set after AddComponent and before the first frame; FixedUpdate then adds it anew for each
    // step.
    Vector2 force;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

TEST(Rigidbody2D, FlightUnderGravityAndForceIsSemiImplicitEuler) {
    Engine engine;
    GameObject* o = MakeBox("Jumper", {0, 100}, {0.5f, 1.8f}, RigidbodyType2D::Dynamic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setMass(65);
    rb->setFixedRotation(true);
    rb->setVelocity({25, 2});
    o->AddComponent<ConstantForce>()->force = {-87, 200};

    // v += (g + F/m) dt, then x += v dt, in single precision as the world computes it.
    float x = 0, y = 100, vx = 25, vy = 2;
    const float h = 0.02f, g = -9.81f, m = 65, invM = 1 / m;
    for (int i = 0; i < 100; ++i) {
        engine.RunFrame(kStep);
        // Velocity changes first and the new velocity moves the position; the other order would
        // drift away from the world's result. In the first step vy goes from 2 to 2 + 0.02 *
        // (-9.81 + 200 / 65), about 1.865, and y rises by 0.02 * 1.865, about 0.037.
        vx += h * invM * (m * 0 + -87.0f);
        vy += h * invM * (m * g + 200.0f);
        x += h * vx;
        y += h * vy;
        // Checked at each step and stopped at the first mismatch, so the message names the step
        // where the two part.
        ASSERT_NEAR(rb->velocity().x, vx, 1e-5) << "step " << i;
        ASSERT_NEAR(rb->velocity().y, vy, 1e-5) << "step " << i;
    }
    EXPECT_NEAR(rb->position().x, x, 1e-5);
    EXPECT_NEAR(rb->position().y, y, 1e-5);
    // The transform follows the body.
    EXPECT_EQ(o->transform()->position().x, rb->position().x);
    EXPECT_EQ(PhysicsWorld2D::current().stepCount(), 100);
}

TEST(Rigidbody2D, SwitchingDynamicKinematicDynamicKeepsVelocity) {
    Engine engine;
    GameObject* o = MakeBox("Body", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setVelocity({12, 3});
    rb->setIsKinematic(true);
    EXPECT_EQ(rb->velocity(), Vector2(12, 3));
    // Kinematic: no gravity and no forces, the velocity carries it.
    rb->AddForce({1000, 1000});
    engine.RunFrames(10, kStep);
    EXPECT_NEAR(rb->velocity().x, 12, 1e-6);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-6);
    // Ten steps of 0.02 s at 12 units per second make 2.4.
    EXPECT_NEAR(o->transform()->position().x, 12 * 0.2, 1e-4);
    rb->setIsKinematic(false);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    // The force added while the body was kinematic must not have been stored up and let loose by
    // the switch.
    EXPECT_NEAR(rb->velocity().x, 12, 1e-6);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-6);
    engine.RunFrame(kStep);
    // One step of gravity takes off 0.1962, leaving about 2.804.
    EXPECT_NEAR(rb->velocity().y, 3 - 9.81 * 0.02, 1e-5);
}

TEST(Rigidbody2D, MassIsWhatIsSetWhateverTheColliderSize) {
    Engine engine;
    // The areas are 0.01 and 12, so a mass worked out from the shape would give very different
    // speeds. With the mass set to 2, an impulse of 10 gives 5 for both.
    for (Vector2 size : {Vector2{0.1f, 0.1f}, Vector2{4, 3}}) {
        GameObject* o = MakeBox("Body", {0, 0}, size, RigidbodyType2D::Dynamic);
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->setMass(2);
        rb->AddForce({10, 0}, ForceMode2D::Impulse);
        // No frame has run: an impulse changes the velocity at once.
        EXPECT_NEAR(rb->velocity().x, 5, 1e-5);
        // A collider added later keeps the mass too.
        o->AddComponent<CircleCollider2D>()->setRadius(2);
        // Impulses add to the velocity the body already has; without this reset the second one
        // would give 10.
        rb->setVelocity({});
        rb->AddForce({10, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().x, 5, 1e-5);
    }
}

TEST(Rigidbody2D, TimeScaleZeroStopsTheSteps) {
    Engine engine;
    GameObject* o = MakeBox("Body", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    engine.RunFrames(3, kStep);
    float y = o->transform()->position().y;
    long long steps = PhysicsWorld2D::current().stepCount();
    // Frames go on running but take no physics steps, so the height must stay exactly equal, not
    // just near.
    Time::setTimeScale(0);
    engine.RunFrames(30, kStep);
    EXPECT_EQ(PhysicsWorld2D::current().stepCount(), steps);
    EXPECT_EQ(o->transform()->position().y, y);
    Time::setTimeScale(1);
    engine.RunFrame(kStep);
    EXPECT_LT(o->transform()->position().y, y);
}

TEST(Rigidbody2D, TransformSetByCodePlacesTheBody) {
    Engine engine;
    GameObject* o = MakeBox("Body", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    engine.RunFrame(kStep);
    o->transform()->setPosition({50, 5});
    o->transform()->setEulerZ(349);
    engine.RunFrame(kStep);
    // The step after the move starts from the new place and keeps the velocity: 50 + 1 * 0.02.
    EXPECT_NEAR(rb->position().x, 50.02f, 1e-4);
    EXPECT_NEAR(rb->position().y, 5, 1e-5);
    // The angle comes back as 349, not as the equal turn of -11.
    EXPECT_NEAR(o->transform()->eulerZ(), 349, 1e-3);
    rb->setPosition({-3, 1});
    // In this direction no frame is needed: placing the body moves the transform at once.
    EXPECT_EQ(Vector2(o->transform()->position()), Vector2(-3, 1));
}

TEST(Rigidbody2D, DestroyedBodiesLeaveTheWorld) {
    Engine engine;
    GameObject* a = MakeBox("A", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    MakeGround("Ground", {{-10, -1}, {10, -1}});
    auto& world = PhysicsWorld2D::current();
    // The box's body and one for the ground, whose collider has no Rigidbody2D.
    EXPECT_EQ(world.bodyCount(), 2);
    // Without its body the box stands as static geometry of its own.
    Destroy(a->GetComponent<Rigidbody2D>());
    engine.RunFrame(kStep);
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_EQ(a->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    Destroy(a);
    engine.RunFrame(kStep);
    EXPECT_EQ(world.bodyCount(), 1);
}

}  // namespace
