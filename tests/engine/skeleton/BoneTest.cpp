#include "engine/skeleton/Bone.h"

#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(Bone, WorldPoseOfAChainMatchesHandComputation) {
    Skeleton s(testing_skeleton::MakeSkeletonData());
    Bone* hip = s.FindBone("hip");
    Bone* torso = s.FindBone("torso");
    Bone* head = s.FindBone("head");
    // hip at (0,1) pointing up; torso 0.5 along it; head 0.6 further.
    ExpectNear(hip->worldPosition(), {0, 1});
    ExpectNear(torso->worldPosition(), {0, 1.5f});
    ExpectNear(head->worldPosition(), {0, 2.1f});
    EXPECT_NEAR(head->worldRotationX(), 90, 1e-4);
    // Bend the torso 30 degrees: the head moves on a circle around the torso's origin.
    torso->rotation = 30;
    s.UpdateWorldTransform();
    float a = 120 * Mathf::Deg2Rad;
    ExpectNear(head->worldPosition(), {0.6f * std::cos(a), 1.5f + 0.6f * std::sin(a)});
    EXPECT_NEAR(head->worldRotationX(), 120, 1e-4);
    // The skeleton's root frame scales and moves everything.
    s.x = 2;
    s.scaleX = s.scaleY = 2;
    s.UpdateWorldTransform();
    ExpectNear(torso->worldPosition(), {2, 3});
}

TEST(Bone, WorldAndLocalConversionsRoundTrip) {
    Skeleton s(testing_skeleton::MakeSkeletonData());
    Bone* foot = s.FindBone("foot");
    s.FindBone("leg")->rotation = 200;
    s.FindBone("leg")->scaleX = 1.5f;
    s.UpdateWorldTransform();
    Vector2 world{0.7f, -0.4f};
    ExpectNear(foot->LocalToWorld(foot->WorldToLocal(world)), world);
    ExpectNear(foot->LocalToWorld({0, 0}), foot->worldPosition());
    // The local rotation that yields the bone's own world rotation is its local rotation.
    EXPECT_NEAR(foot->WorldToLocalRotation(foot->worldRotationX()), foot->rotation, 1e-3);
    EXPECT_NEAR(foot->LocalToWorldRotation(foot->rotation), foot->worldRotationX(), 1e-3);
    // Setting the converted rotation gives the asked world rotation.
    foot->rotation = foot->WorldToLocalRotation(-45);
    foot->UpdateWorldTransform();
    EXPECT_NEAR(foot->worldRotationX(), -45, 1e-3);
}

}  // namespace
