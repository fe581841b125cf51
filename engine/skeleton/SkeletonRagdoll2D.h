// Hands a skeleton over to physics: one body per bone (a box along the bone) joined to its
// parent's body by a hinge with limits, colliding with the world but not with itself. The bodies
// live on objects named after their bones under a child "RagdollRoot" of the skeleton's object.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class Bone;
class Rigidbody2D;
class SkeletonAnimation;

class SkeletonRagdoll2D : public Component {
public:
    static constexpr const char* kRootName = "RagdollRoot";

    // Settings read by Apply.
    std::string startingBoneName;            // empty: the root bone
    std::vector<std::string> stopBoneNames;  // these bones and those below them stay animated
    float thickness = 0.125f;                // of each limb's box
    float rotationLimit = 20;                // degrees either way from the pose at Apply
    float rootMass = 20;
    float massFalloffFactor = 0.4f;  // each level below the root weighs this much of its parent
    float gravityScale = 1;
    float friction = 0.4f;
    int colliderLayer = 0;
    // 1 shows the ragdoll's pose, 0 the animation's.
    float mix = 1;

    // Switches the skeleton to the ragdoll (again from the current pose when already active).
    void Apply();
    // Removes the bodies; the animation poses the skeleton again.
    void Remove();
    bool isActive() const { return active_; }
    Rigidbody2D* RootRigidbody() const;
    Rigidbody2D* GetRigidbody(const std::string& boneName) const;
    // Moves the skeleton's object to a scene position and leaves the bodies where they are.
    void SetSkeletonPosition(Vector3 worldPosition);
    // Eases mix to a target over seconds of game time; co_await it from a routine.
    Routine SmoothMix(float target, float duration);

    void OnDestroy() override;

private:
    void Pose(SkeletonAnimation& animation);
    SkeletonAnimation* animation_ = nullptr;
    Ref<GameObject> root_;
    std::map<const Bone*, Ref<Rigidbody2D>> bodies_;
    Ref<Rigidbody2D> rootBody_;
    int listener_ = 0;
    bool active_ = false;
};

}  // namespace engine
