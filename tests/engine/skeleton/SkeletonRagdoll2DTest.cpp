#include "engine/skeleton/SkeletonRagdoll2D.h"

#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

// Restores the skeleton the way a reset does: root kinematic, placed, blended out, removed.
struct Restorer : Component {
    bool done = false;
    Routine Restore(SkeletonRagdoll2D* ragdoll, Vector3 at) {
        ragdoll->RootRigidbody()->setIsKinematic(true);
        ragdoll->SetSkeletonPosition(at);
        co_await ragdoll->SmoothMix(0, 0.1f);
        ragdoll->Remove();
        done = true;
    }
};

TEST(SkeletonRagdoll2D, FallsOntoGroundBlendsOutAndLeavesNothingBehind) {
    Engine engine;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<EdgeCollider2D>()->SetPoints({{20, 0}, {-20, 0}});
    auto& world = PhysicsWorld2D::current();
    int bodiesBefore = world.bodyCount();

    GameObject* o = GameObject::Create("Jumper");
    o->transform()->setPosition({0, 3});
    auto* sa = o->AddComponent<SkeletonAnimation>();
    sa->Initialize(testing_skeleton::MakeSkeletonData());
    auto* ragdoll = o->AddComponent<SkeletonRagdoll2D>();
    ragdoll->startingBoneName = "hip";
    engine.RunFrame(1.0 / 60);
    ragdoll->Apply();
    ASSERT_TRUE(ragdoll->isActive());
    ASSERT_TRUE(ragdoll->RootRigidbody());
    EXPECT_EQ(world.bodyCount(), bodiesBefore + 5);  // hip, torso, head, leg, foot
    ragdoll->RootRigidbody()->setVelocity({2, -1});
    // The limbs are found below the skeleton's object by path.
    Transform* head = o->transform()->Find("RagdollRoot/head");
    ASSERT_TRUE(head);

    engine.RunFrames(240, 1.0 / 60);
    EXPECT_EQ(world.jointCount(), 4);
    // Every limb rests on the ground, none below it; the skeleton's bones follow the bodies.
    for (const char* bone : {"hip", "torso", "head", "leg", "foot"}) {
        Rigidbody2D* rb = ragdoll->GetRigidbody(bone);
        ASSERT_TRUE(rb) << bone;
        EXPECT_GT(rb->position().y, -0.01f) << bone;
        EXPECT_LT(rb->position().y, 0.5f) << bone;
    }
    Bone* headBone = sa->skeleton()->FindBone("head");
    Vector3 shown = sa->BoneWorldPosition(*headBone);
    EXPECT_NEAR(shown.x, head->position().x, 1e-3);
    EXPECT_NEAR(shown.y, head->position().y, 1e-3);

    auto* restorer = o->AddComponent<Restorer>();
    restorer->StartCoroutine(restorer->Restore(ragdoll, {5, 3, 0}));
    engine.RunFrames(10, 1.0 / 60);
    EXPECT_TRUE(restorer->done);
    EXPECT_FALSE(ragdoll->isActive());
    EXPECT_EQ(o->transform()->Find("RagdollRoot"), nullptr);
    EXPECT_EQ(world.bodyCount(), bodiesBefore);
    EXPECT_EQ(world.jointCount(), 0);
    // The animation poses the skeleton again, at the new place.
    EXPECT_NEAR(sa->BoneWorldPosition(*headBone).x, 5, 1e-4);
    EXPECT_NEAR(sa->BoneWorldPosition(*headBone).y, 5.1f, 1e-4);
}

}  // namespace
