/*
 * Turns a bone's local pose into a 2x2 matrix plus a position in skeleton space, and converts
 * points and angles between the spaces. UpdateWorldTransform stores the matrix, and the
 * conversions read the stored values. After a change to the local pose they therefore give old
 * answers until the parent chain and this bone are updated again.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

// Sets only the local pose; the world matrix stays identity until the first UpdateWorldTransform.
Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent) : data_(data), skeleton_(skeleton), parent_(parent) {
    SetToSetupPose();
}

void Bone::SetToSetupPose() {
    x = data_.x;
    y = data_.y;
    rotation = data_.rotation;
    scaleX = data_.scaleX;
    scaleY = data_.scaleY;
}

void Bone::ParentMatrix(float& a, float& b, float& c, float& d, float& px, float& py) const {
    if (parent_) {
        a = parent_->a_, b = parent_->b_, c = parent_->c_, d = parent_->d_;
        px = parent_->worldX_, py = parent_->worldY_;
    } else {
        // The root frame has scale and position but no rotation.
        a = skeleton_.scaleX, b = 0, c = 0, d = skeleton_.scaleY;
        px = skeleton_.x, py = skeleton_.y;
    }
}

void Bone::UpdateWorldTransform() {
    float pa, pb, pc, pd, px, py;
    ParentMatrix(pa, pb, pc, pd, px, py);
    float r = rotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // Local matrix: rotation times scale; world = parent * local.
    float la = cs * scaleX, lb = -sn * scaleY, lc = sn * scaleX, ld = cs * scaleY;
    // (a_, c_) is the bone's x axis in skeleton space and (b_, d_) its y axis. At 90 degrees and
    // unit scale under an identity parent they are (0, 1) and (-1, 0).
    a_ = pa * la + pb * lc;
    b_ = pa * lb + pb * ld;
    c_ = pc * la + pd * lc;
    d_ = pc * lb + pd * ld;
    // The position goes through the parent's matrix only; the bone's own rotation and scale do not
    // move its origin.
    worldX_ = pa * x + pb * y + px;
    worldY_ = pc * x + pd * y + py;
}

float Bone::worldRotationX() const { return std::atan2(c_, a_) * Mathf::Rad2Deg; }
// A length, so the sign is lost: scaleX = -1 reads as 1, with worldRotationX turned by 180
// degrees.
float Bone::worldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float Bone::worldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

Vector2 Bone::WorldToLocal(Vector2 world) const {
    float det = a_ * d_ - b_ * c_;
    // A bone scaled to zero on an axis has no inverse, so a default point is returned instead of
    // dividing by zero.
    if (det == 0) return {};
    float dx = world.x - worldX_, dy = world.y - worldY_;
    return {(dx * d_ - dy * b_) / det, (dy * a_ - dx * c_) / det};
}

Vector2 Bone::LocalToWorld(Vector2 local) const {
    return {local.x * a_ + local.y * b_ + worldX_, local.x * c_ + local.y * d_ + worldY_};
}

// Inverts the step that places x and y, so storing the result in them moves the bone's origin to
// that point at the next update.
Vector2 Bone::WorldToParent(Vector2 world) const {
    float pa, pb, pc, pd, px, py;
    ParentMatrix(pa, pb, pc, pd, px, py);
    float det = pa * pd - pb * pc;
    if (det == 0) return {};
    float dx = world.x - px, dy = world.y - py;
    return {(dx * pd - dy * pb) / det, (dy * pa - dx * pc) / det};
}

float Bone::WorldToLocalRotation(float worldDegrees) const {
    // The world direction taken into the parent's space gives the local rotation.
    float pa, pb, pc, pd, px, py;
    ParentMatrix(pa, pb, pc, pd, px, py);
    float r = worldDegrees * Mathf::Deg2Rad;
    float wx = std::cos(r), wy = std::sin(r);
    float det = pa * pd - pb * pc;
    // With a flattened parent the current rotation is kept.
    if (det == 0) return rotation;
    float lx = (wx * pd - wy * pb) / det, ly = (wy * pa - wx * pc) / det;
    // Under an unscaled parent turned by 30 degrees, a world angle of 90 gives 60. Results lie
    // within -180 to 180.
    return std::atan2(ly, lx) * Mathf::Rad2Deg;
}

float Bone::LocalToWorldRotation(float localDegrees) const {
    float pa, pb, pc, pd, px, py;
    ParentMatrix(pa, pb, pc, pd, px, py);
    float r = localDegrees * Mathf::Deg2Rad;
    float lx = std::cos(r), ly = std::sin(r);
    return std::atan2(pc * lx + pd * ly, pa * lx + pb * ly) * Mathf::Rad2Deg;
}

}  // namespace engine
