// A small skeleton for the tests: root -> hip -> (torso -> head), (leg -> foot), with two slots.
#pragma once
#include <memory>

#include "engine/skeleton/SkeletonData.h"

namespace testing_skeleton {

// Builds new data on each call, so a test can change its copy without touching another's. Bone
// offsets and angles are relative to the parent: the foot's world angle is 90 + 180 + 90 = 360,
// along +x, at (0, 0.1). Many tests hard-code numbers derived from these values.
inline std::shared_ptr<engine::SkeletonData> MakeSkeletonData() {
    using namespace engine;
    auto d = std::make_shared<SkeletonData>();
    d->name = "test";
    d->AddBone("root", "");
    d->AddBone("hip", "root", 0, 1, 90, 0.5f);  // pointing up
    d->AddBone("torso", "hip", 0.5f, 0, 0, 0.6f);
    d->AddBone("head", "torso", 0.6f, 0, 0, 0.25f);
    d->AddBone("leg", "hip", 0, 0, 180, 0.9f);  // pointing down
    d->AddBone("foot", "leg", 0.9f, 0, 90, 0.3f);
    d->AddSlot("body", "torso", "07/b_torso");
    d->AddSlot("c_l_ski", "foot", "05/c_l_ski", {1, 0, 0, 1});
    // Centred at 0.3 with width 0.6, the quad runs from 0 to 0.6, just the torso's length.
    d->AddAttachment("body", {"07/b_torso", "torso07", 0.3f, 0, 0, 1, 1, 0.6f, 0.3f, {}, {}});
    d->AddAttachment("body", {"12/b_torso", "torso12", 0.3f, 0, 0, 1, 1, 0.6f, 0.3f, {}, {}});
    d->AddAttachment("c_l_ski", {"05/c_l_ski", "ski05", 0.15f, 0, 0, 1, 1, 2.0f, 0.1f, {}, {}});
    d->AddEvent({"step", 3, 0.5f, "left"});
    Animation a("A", *d);
    // The torso's setup rotation is 0, so the key values are also its local rotation: 20 at 0.5 s.
    a.Rotate("torso", {{0, 0}, {1, 40}});
    a.Fire(0, "step");
    a.Fire(0.5f, "step");
    d->AddAnimation(std::move(a));
    Animation b("B", *d);
    b.Rotate("torso", {{0, -20}, {0.5f, -20}});
    b.Attachments("body", {{0.25f, "12/b_torso"}});
    b.Colors("c_l_ski", {{0, {1, 1, 1, 1}}, {0.5f, {0, 0, 1, 1}}});
    d->AddAnimation(std::move(b));
    return d;
}

}  // namespace testing_skeleton
