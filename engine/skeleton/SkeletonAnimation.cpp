/*
 * Runs a skeleton and its animation state as one component and turns the posed slots into draw
 * items. Both objects are created and dropped together, so a check of skeleton_ covers state_ too.
 * Each frame goes through Advance, and GetDrawItems then reads the pose it left.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        Debug::LogError("SkeletonAnimation on '" + name() + "' has no skeleton data");
        skeleton_.reset();
        state_.reset();
        return;
    }
    // Calling this again replaces both objects, so pointers from skeleton(), state() or their
    // bones must be fetched anew.
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime()); }

void SkeletonAnimation::Advance(float dt) {
    if (!skeleton_) return;
    state_->Update(dt * timeScale);
    state_->Apply(*skeleton_);
    // Apply resets the bones each frame, so code that adjusts a local pose has to do it here, each
    // time, to reach the world pass below.
    UpdateLocal.Invoke(*this);
    skeleton_->UpdateWorldTransform();
    UpdateWorld.Invoke(*this);
    UpdateComplete.Invoke(*this);
}

Vector3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    Vector2 p = bone.worldPosition();
    return transform()->TransformPoint({p.x, p.y, 0});
}

float SkeletonAnimation::BoneWorldRotation(const Bone& bone) const {
    return transform()->eulerZ() + bone.worldRotationX();
}

void SkeletonAnimation::GetDrawItems(std::vector<SkeletonDrawItem>& out, Space space) const {
    out.clear();
    if (!skeleton_) return;
    const Color tint = skeleton_->color;
    for (const Slot* slot : skeleton_->drawOrder()) {
        const Attachment* a = slot->attachment;
        if (!a) continue;
        SkeletonDrawItem item;
        item.slot = slot;
        item.attachment = a;
        const Color& s = slot->color;
        // The factors multiply: a tint alpha of 0.5 on a slot alpha of 0.5 gives 0.25 for an
        // opaque attachment.
        item.color = {tint.r * s.r * a->color.r, tint.g * s.g * a->color.g, tint.b * s.b * a->color.b,
                      tint.a * s.a * a->color.a};
        // A copy, since the points are changed below and the attachment is shared.
        std::vector<Vector2> local = a->polygon;
        item.quad = local.empty();
        if (item.quad) {
            float hw = a->width / 2, hh = a->height / 2;
            local = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        }
        float r = a->rotation * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        for (Vector2& p : local) {
            // Scale, rotation, then offset. Corner (1, 0.5) with scaleX 2 becomes (2, 0.5), turned
            // by 90 degrees (-0.5, 2), and with x = 10 it ends at (9.5, 2) in the bone's space.
            Vector2 q{p.x * a->scaleX, p.y * a->scaleY};
            q = {q.x * cs - q.y * sn + a->x, q.x * sn + q.y * cs + a->y};
            Vector2 w = slot->bone().LocalToWorld(q);
            if (space == Space::Scene) w = transform()->TransformPoint({w.x, w.y, 0});
            item.points.push_back(w);
        }
        out.push_back(std::move(item));
    }
}

}  // namespace engine
