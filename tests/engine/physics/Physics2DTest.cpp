/*
 * Casts rays at small hand-built scenes and compares the collider, distance, point and normal with
 * values worked out by hand. The fixture names three layers that the tests turn into masks, and
 * MakeGround puts edge chains on them. Other tests cover triggers, malformed shapes and gravity
 * across a scene load. Settings such as queriesHitTriggers are static, so a test that changes one
 * has to put it back.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/runtime/Log.h"

using namespace engine;
using namespace testing_physics;

namespace {

struct Layers : ::testing::Test {
    void SetUp() override {
        LayerMask::SetLayerName(8, "Inrun");
        LayerMask::SetLayerName(9, "Slope");
        LayerMask::SetLayerName(10, "Props");
    }
    // Built with the fixture, so it exists before SetUp names the layers and through the whole
    // test body.
    Engine engine;
};

TEST_F(Layers, NamesMapToMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Slope"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Inrun");
    // An unknown name adds no bits, although NameToLayer gives -1 for it: the result is 256 | 512
    // = 768.
    EXPECT_EQ(LayerMask::GetMask({"Inrun", "Slope", "Nothing"}), (1 << 8) | (1 << 9));
}

TEST_F(Layers, RayHitsOnlyMaskedLayersAtTheClosestPoint) {
    // Three floors stacked under the origin: props at y=8, in-run at y=5, slope at y=0.
    MakeGround("Props", {{-10, 8}, {10, 8}}, 10);
    MakeGround("Inrun", {{-10, 5}, {10, 5}}, 8);
    MakeGround("Slope", {{-10, 0}, {10, 0}}, 9);
    int both = LayerMask::GetMask({"Inrun", "Slope"});
    // The ray starts at y=10, so each distance is 10 minus the floor's height. The length 9.99
    // stops just short of the slope 10 below, and a mask of 0 matches no layer.
    struct Case {
        int mask;
        float length;
        const char* hit;  // null: no hit
        float distance;
    } cases[] = {
        {both, 20, "Inrun", 5},
        {LayerMask::GetMask({"Slope"}), 20, "Slope", 10},
        {LayerMask::GetMask({"Slope"}), 9.99f, nullptr, 0},
        {Physics2D::AllLayers, 20, "Props", 2},
        {0, 20, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The direction is not of unit length, yet distances are in world units: the in-run at y=5
        // is 5 away, not 5/3.
        RaycastHit2D hit = Physics2D::Raycast({1, 10}, {0, -3}, c.length, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << c.hit;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
        EXPECT_EQ(hit.layer(), LayerMask::NameToLayer(c.hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-5);
        EXPECT_NEAR(hit.point.x, 1, 1e-5);
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-5);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5);
    }
}

TEST_F(Layers, RayOnASlopeGivesItsNormalAndDistance) {
    // A 45 degree slope through the origin, cast at straight down from (5, 10).
    MakeGround("Slope", {{-20, 20}, {20, -20}}, 9);
    // The slope is the line y = -x, so at x=5 the ray meets it at y=-5, 10 + 5 = 15 below its
    // start. The normal is (1, 1) scaled to length 1.
    RaycastHit2D hit = Physics2D::Raycast({5, 10}, {0, -1}, 100, LayerMask::GetMask({"Slope"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, -5, 1e-4);
    EXPECT_NEAR(hit.distance, 15, 1e-4);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-5);
}

TEST_F(Layers, RayStartingInsideAShapeDoesNotHitIt) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider2D>()->setSize({4, 4});
    MakeGround("Slope", {{-10, -5}, {10, -5}}, 9);
    // The ray starts at the box's centre and leaves through its bottom at y=-2 without a hit, so
    // the first hit is the ground at y=-5.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, -1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Slope");
    EXPECT_NEAR(hit.distance, 5, 1e-5);
    // From outside the box is hit.
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}, 20).collider->gameObject()->name(), "Box");
}

TEST_F(Layers, ChainsAreHitFromEitherSide) {
    MakeGround("Slope", {{-10, 0}, {10, 0}}, 9);
    // The normal points back to the side the ray came from, so the same chain gives 1 from above
    // and -1 from below.
    EXPECT_NEAR(Physics2D::Raycast({0, 1}, {0, -1}, 5).normal.y, 1, 1e-5);
    EXPECT_NEAR(Physics2D::Raycast({0, -1}, {0, 1}, 5).normal.y, -1, 1e-5);
}

TEST_F(Layers, RaysSeeTriggersUnlessAskedNot) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->setIsTrigger(true);
    EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}, 10));
    Physics2D::queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 10));
    // The flag outlives the test; left false, it would hide triggers from the tests that follow.
    Physics2D::queriesHitTriggers = true;
}

TEST_F(Layers, DegenerateInputGivesNoHitAndNoCrash) {
    MakeGround("Slope", {{-10, 0}, {10, 0}}, 9);
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {0, 0}, 5));
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {0, -1}, 0));
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {0, -1}, -3));
    EXPECT_TRUE(Physics2D::Raycast({0, 1}, {0, -1}));  // unlimited length
    LogCapture log;
    GameObject* bad = GameObject::Create("Bad");
    // Each shape here is degenerate in its own way: no width, a negative radius, three points on
    // one line, and two points almost on top of each other. Each is to log one error, and the
    // frames after that step the world with the components still on their object.
    bad->AddComponent<BoxCollider2D>()->setSize({0, 1});
    bad->AddComponent<CircleCollider2D>()->setRadius(-1);
    bad->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    bad->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}, {0, 0.001f}});
    EXPECT_EQ(log.ErrorCount(), 4);
    engine.RunFrames(2, kStep);
}

TEST_F(Layers, GravityIsPerSceneAndReadByCode) {
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    Physics2D::setGravity({0, 0});
    GameObject* o = MakeBox("Body", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    engine.RunFrames(5, kStep);
    EXPECT_EQ(o->transform()->position().y, 0);
    Engine::RegisterScene("Next", [] {});
    engine.LoadScene("Next");
    // No frame runs after LoadScene, so the default has to be back as soon as the call returns.
    EXPECT_EQ(Physics2D::gravity(), Physics2D::defaultGravity);
}

}  // namespace
