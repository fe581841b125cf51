// Shows a skeleton on its scene object: each frame advances the animation state, poses the bones,
// calls the pose callbacks and computes the world pose; offers the renderer what to draw. Works
// the same in the world and under a canvas (the renderer tells them apart by the RectTransform).
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// One attachment to draw, back to front.
struct SkeletonDrawItem {
    const Slot* slot = nullptr;
    const Attachment* attachment = nullptr;
    // The quad (bottom-left, bottom-right, top-right, top-left; texture (0,0) at bottom-left) or
    // the polygon's points.
    std::vector<Vector2> points;
    bool quad = true;
    Color color;  // skeleton tint x slot colour x attachment colour
};

class SkeletonAnimation : public Component {
public:
    // Builds the skeleton and its animation state; null data leaves the component empty (and logs).
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    float timeScale = 1;

    // After the animations set the local pose, before the world pose is computed.
    Event<SkeletonAnimation&> UpdateLocal;
    // After the world pose (the ragdoll poses the bones here).
    Event<SkeletonAnimation&> UpdateWorld;
    // When the frame's pose is final.
    Event<SkeletonAnimation&> UpdateComplete;

    // Advances by dt seconds and poses the skeleton (Update does this with the frame's time).
    void Advance(float dt);
    void Update() override;

    // A bone's pose in scene coordinates, through this object's transform.
    Vector3 BoneWorldPosition(const Bone& bone) const;
    float BoneWorldRotation(const Bone& bone) const;

    enum class Space { Skeleton, Scene };
    // What the renderer draws, in draw order; in the object's local space or in scene coordinates.
    void GetDrawItems(std::vector<SkeletonDrawItem>& out, Space space = Space::Skeleton) const;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
