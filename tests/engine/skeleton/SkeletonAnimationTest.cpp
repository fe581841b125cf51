/*
 * Checks how a playing skeleton combines animation, code overrides and drawing. Each test makes an
 * Engine first, adds a SkeletonAnimation to a new object, initialises it with the shared test
 * skeleton and then steps frames by hand. A frame plays the animation, runs the UpdateLocal
 * listeners and computes the world pose, in that order. The checks then read bones, slots or draw
 * items.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

TEST(SkeletonAnimation, PoseCallbackRunsAfterTheAnimationAndBeforeTheWorldPose) {
    Engine engine;
    GameObject* o = GameObject::Create("Jumper");
    auto* sa = o->AddComponent<SkeletonAnimation>();
    sa->Initialize(testing_skeleton::MakeSkeletonData());
    sa->state()->SetAnimation(0, "A", true);
    std::vector<float> animated;
    // The listener records the rotation it finds before overwriting it. Finding the animated value
    // and not the -90 of the frame before shows that the animation writes the torso anew.
    sa->UpdateLocal.Add([&](SkeletonAnimation& s) {
        Bone* torso = s.skeleton()->FindBone("torso");
        animated.push_back(torso->rotation);
        torso->rotation = -90;  // code overrides the animation for this frame
    });
    engine.RunFrames(30, 1.0 / 60);
    // Animation A turns the torso from 0 to 40 degrees in one second, so 30 frames of 1/60 s reach
    // 0.5 s and 20 degrees.
    EXPECT_NEAR(animated.back(), 20, 0.01);
    // The head's world pose follows the override: the torso points along +x now.
    Bone* head = sa->skeleton()->FindBone("head");
    // Hip 90 plus torso -90 gives world angle 0, so the head lies 0.6 to the right of the torso's
    // origin at (0, 1.5).
    EXPECT_NEAR(head->worldPosition().x, 0.6f, 1e-4);
    EXPECT_NEAR(head->worldPosition().y, 1.5f, 1e-4);
    // Paused time freezes the animation.
    Time::setTimeScale(0);
    engine.RunFrames(10, 1.0 / 60);
    EXPECT_NEAR(animated.back(), 20, 0.01);
}

TEST(SkeletonAnimation, SlotsAttachmentsAndColoursStayAsCodeSetsThem) {
    Engine engine;
    GameObject* o = GameObject::Create("Jumper");
    auto* sa = o->AddComponent<SkeletonAnimation>();
    sa->Initialize(testing_skeleton::MakeSkeletonData());
    Skeleton* s = sa->skeleton();
    EXPECT_TRUE(s->HasAttachment("body", "12/b_torso"));
    EXPECT_FALSE(s->HasAttachment("body", "05/c_l_ski"));  // held by another slot
    EXPECT_FALSE(s->HasAttachment("missing", "12/b_torso"));
    EXPECT_TRUE(s->SetAttachment("body", "12/b_torso"));
    EXPECT_FALSE(s->SetAttachment("body", "99/b_torso"));
    EXPECT_TRUE(s->SetAttachment("c_l_ski", ""));
    EXPECT_EQ(s->FindSlot("missing"), nullptr);
    s->FindSlot("body")->color = {0, 0, 0, 1};
    sa->state()->SetAnimation(0, "A", true);
    // Animation A keys only the torso's rotation and two events, so playing it must leave
    // attachments and colours alone.
    engine.RunFrames(5, 1.0 / 60);
    EXPECT_EQ(s->FindSlot("body")->attachment->name, "12/b_torso");
    EXPECT_EQ(s->FindSlot("c_l_ski")->attachment, nullptr);
    EXPECT_EQ(s->FindSlot("body")->color, Color::black());
}

TEST(SkeletonAnimation, DrawItemsFollowDrawOrderTintAndPlacement) {
    Engine engine;
    GameObject* o = GameObject::Create("Jumper");
    o->transform()->setPosition({10, 0});
    auto* sa = o->AddComponent<SkeletonAnimation>();
    sa->Initialize(testing_skeleton::MakeSkeletonData());
    sa->skeleton()->color = {1, 1, 1, 0.5f};
    engine.RunFrame(1.0 / 60);
    std::vector<SkeletonDrawItem> items;
    sa->GetDrawItems(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].slot->name(), "body");
    EXPECT_EQ(items[1].attachment->region, "ski05");
    // The slot's (1, 0, 0, 1) times the skeleton's (1, 1, 1, 0.5), channel by channel.
    EXPECT_EQ(items[1].color, (Color{1, 0, 0, 0.5f}));
    // The torso points up from (0, 1.5); its quad is centred 0.3 along it, 0.6 long, 0.3 wide.
    ASSERT_EQ(items[0].points.size(), 4u);
    EXPECT_NEAR(items[0].points[0].x, 0.15f, 1e-5);
    EXPECT_NEAR(items[0].points[0].y, 1.5f, 1e-5);
    EXPECT_NEAR(items[0].points[2].x, -0.15f, 1e-5);
    EXPECT_NEAR(items[0].points[2].y, 2.1f, 1e-5);
    // Item 0 now holds scene coordinates, so the call refills the vector and does not append to
    // it. The object's x of 10 is added to 0.15.
    sa->GetDrawItems(items, SkeletonAnimation::Space::Scene);
    EXPECT_NEAR(items[0].points[0].x, 10.15f, 1e-5);
    EXPECT_NEAR(sa->BoneWorldPosition(*sa->skeleton()->FindBone("head")).x, 10, 1e-5);
}

}  // namespace
