// A bone of a running skeleton: its local pose (set by animations and code) and its world pose.
// "World" here is the skeleton's own space, the local space of the object that shows it;
// SkeletonAnimation turns it into scene coordinates.
#pragma once
#include <string>

#include "engine/runtime/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    const BoneData& data() const { return data_; }
    const std::string& name() const { return data_.name; }
    Bone* parent() const { return parent_; }

    // Local pose, relative to the parent.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    void SetToSetupPose();

    // World pose from the parent's (parents are updated before their children).
    void UpdateWorldTransform();
    Vector2 worldPosition() const { return {worldX_, worldY_}; }
    float worldRotationX() const;  // degrees
    float worldScaleX() const;
    float worldScaleY() const;

    // Points between the skeleton's space and this bone's own space.
    Vector2 WorldToLocal(Vector2 world) const;
    Vector2 LocalToWorld(Vector2 local) const;
    // The local rotation that gives this bone a world rotation, and back.
    float WorldToLocalRotation(float worldDegrees) const;
    float LocalToWorldRotation(float localDegrees) const;
    // A skeleton-space point in the space this bone's x and y are measured in (its parent's).
    Vector2 WorldToParent(Vector2 world) const;

private:
    // The parent's world matrix (the skeleton's root frame for the root).
    void ParentMatrix(float& a, float& b, float& c, float& d, float& px, float& py) const;
    const BoneData& data_;
    Skeleton& skeleton_;
    Bone* parent_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

}  // namespace engine
