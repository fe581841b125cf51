/*
 * Swings a short arm under gravity on a hinge, first against a static body and then against the
 * world, and checks where it ends up and what the world still holds after a Destroy. The joint is
 * set up through its fields before the first frame, and connections and removals are read after
 * frames have run.
 */
#include "engine/physics/HingeJoint2D.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace engine;
using namespace testing_physics;

namespace {

TEST(HingeJoint2D, LimitsHoldAPendulumAndBodiesStayJoined) {
    Engine engine;
    GameObject* top = MakeBox("Top", {0, 0}, {1, 0.2f}, RigidbodyType2D::Static);
    GameObject* arm = MakeBox("Arm", {1, 0}, {1, 0.2f}, RigidbodyType2D::Dynamic);
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->connectedBody = top->GetComponent<Rigidbody2D>();
    // The anchor is in the arm's own space: 1 - 0.5 puts the pivot at (0.5, 0), where the arm's
    // left end meets the right end of the top box.
    hinge->anchor = {-0.5f, 0};
    hinge->setUseLimits(true);
    hinge->setLimits({-30, 30});
    EXPECT_FALSE(hinge->isConnected());
    engine.RunFrames(150, kStep);
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_NEAR(hinge->jointAngle(), -30, 1.0);
    // The arm hangs from the hinge point (0.5, 0) at 30 degrees below the horizontal.
    Vector2 p = arm->transform()->position();
    EXPECT_NEAR(p.x, 0.5f + 0.5f * std::cos(30 * Mathf::Deg2Rad), 0.02f);
    EXPECT_NEAR(p.y, -0.5f * std::sin(30 * Mathf::Deg2Rad), 0.02f);
    EXPECT_EQ(PhysicsWorld2D::current().jointCount(), 1);
    // Destroying the connected body takes the joint with it.
    Destroy(top);
    engine.RunFrame(kStep);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_EQ(PhysicsWorld2D::current().jointCount(), 0);
}

TEST(HingeJoint2D, WithoutConnectedBodyHoldsToTheWorld) {
    Engine engine;
    GameObject* arm = MakeBox("Arm", {1, 0}, {1, 0.2f}, RigidbodyType2D::Dynamic);
    arm->AddComponent<HingeJoint2D>()->anchor = {-0.5f, 0};
    engine.RunFrames(200, kStep);
    Vector2 p = arm->transform()->position();
    // With no limits the arm may still be swinging, so only its distance from the pivot is fixed.
    EXPECT_NEAR(Vector2::Distance(p, {0.5f, 0}), 0.5f, 0.02f);
    int bodies = PhysicsWorld2D::current().bodyCount();
    Destroy(arm);
    engine.RunFrame(kStep);
    // Two bodies go: the arm's own and the one that held the hinge to the world.
    EXPECT_EQ(PhysicsWorld2D::current().bodyCount(), bodies - 2);
}

}  // namespace
