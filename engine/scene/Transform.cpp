/*
 * Converts points, directions, rotation and scale between a transform's local space and the world
 * by walking the parent chain, and keeps the parent and children links in step. RectTransform
 * derives its x and y from anchors in the parent's rectangle, and the shared conversions pick that
 * up through the virtual localPosition or, in ToWorld, through AsRect. World setters turn the
 * value into parent space and store it locally. Transforms hold no world values, so a parent's
 * change shows in its descendants at the next read.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
float Normalize(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360 in a float, which would
    // break the [0, 360) range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
Vector3 RotateZ(Vector3 p, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

// The links are raw pointers and own nothing: the children live on as roots, and neither side
// keeps a pointer to this.
Transform::~Transform() {
    if (parent_) std::erase(parent_->children_, this);
    for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::setLocalEulerZ(float degrees) { localRotation_ = Normalize(degrees); }

// Scale, then rotation, then offset; FromParent undoes them in reverse. With scale 2, rotation 90
// and position (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Transform::ToParent(Vector3 p) const {
    return RotateZ(Vector3::Scale(p, localScale_), localRotation_) + localPosition();
}

Vector3 Transform::FromParent(Vector3 p) const {
    Vector3 q = RotateZ(p - localPosition(), -localRotation_);
    // An axis scaled to zero has no inverse; its coordinate comes back as 0 instead of infinity.
    auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
    return {q.x * inv(localScale_.x), q.y * inv(localScale_.y), q.z * inv(localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return ToWorld(*this)(local);
}

Transform::ToWorld::ToWorld(const Transform& start) {
    // A rect's place depends on its parent's rectangle, which depends on the grandparent's...: asked
    // level by level on the way up that costs the square of the depth. The chain's rectangles are
    // worked out once from the root down instead, by the same sums, so the point comes out the same.
    const Transform* chain[kMaxDepth];
    for (const Transform* t = &start; t; t = t->parent_) {
        if (depth_ == kMaxDepth) {
            // levels_ stays unset on this path, so operator() has to test deep_ before reading it.
            // A chain of exactly 64 levels still fits.
            deep_ = &start;
            return;
        }
        chain[depth_++] = t;
    }
    Rect above{0, 0, 0, 0};  // the rectangle of the level above; none above a plain transform
    for (int i = depth_ - 1; i >= 0; --i) {
        const Transform& t = *chain[i];
        const RectTransform* r = t.AsRect();
        // Taken before above is overwritten: the position is measured in the parent's rectangle,
        // not in this level's own.
        Vector3 at = r ? r->LocalPositionIn(above) : t.localPosition();
        above = r ? r->RectIn(above) : Rect{0, 0, 0, 0};
        float radians = t.localRotation_ * Mathf::Deg2Rad;
        Vector3 s = t.localScale_;
        levels_[i] = {s.x, s.y, s.z, std::cos(radians), std::sin(radians), at.x, at.y, at.z};
    }
}

Vector3 Transform::ToWorld::operator()(Vector3 local) const {
    if (deep_) {  // a level at a time
        // One level is applied here and the rest goes to the parent's TransformPoint, which builds
        // its own ToWorld; this repeats until 64 levels or fewer remain.
        Vector3 p = deep_->ToParent(local);
        return deep_->parent_ ? deep_->parent_->TransformPoint(p) : p;
    }
    Vector3 p = local;
    for (int i = 0; i < depth_; ++i) {
        const Level& l = levels_[i];
        Vector3 q = Vector3::Scale(p, {l.scaleX, l.scaleY, l.scaleZ});
        // As RotateZ turns it.
        p = Vector3{q.x * l.cos - q.y * l.sin, q.x * l.sin + q.y * l.cos, q.z} + Vector3{l.atX, l.atY, l.atZ};
    }
    return p;
}

// The recursion reaches the root first, so each level receives the point already in its parent's
// space.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return FromParent(p);
}

Vector3 Transform::TransformDirection(Vector3 local) const { return RotateZ(local, eulerZ()); }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return RotateZ(world, -eulerZ()); }

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = RotateZ(Vector3::Scale(local, localScale_), localRotation_);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void Transform::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

float Transform::eulerZ() const { return Normalize(localRotation_ + (parent_ ? parent_->eulerZ() : 0.0f)); }

// Under a parent at 350, asking for 10 stores -340 normalized to 20, and eulerZ reads 370 back as
// 10.
void Transform::setEulerZ(float degrees) { setLocalEulerZ(degrees - (parent_ ? parent_->eulerZ() : 0.0f)); }

// A plain product per axis: rotation between the levels is not taken into account.
Vector3 Transform::lossyScale() const {
    Vector3 s = parent_ ? parent_->lossyScale() : Vector3::one();
    return Vector3::Scale(s, localScale_);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so this also stops a transform from becoming its
    // own parent. A cycle would make the parent walks endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("SetParent: '" + name() + "' cannot become a child of its own descendant");
            return;
        }
    gameObject()->scene_ = gameObject()->scene();  // a detached object stays in its scene
    // Read while the old parent is still linked; after the relink these would give the placement
    // under the new one.
    Vector3 worldPos = position();
    float worldRot = eulerZ();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 3 under a parent of scale 2 gives local 1.5. A zero parent scale gives 0, so
        // the old world scale is lost on that axis.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        setEulerZ(worldRot);
        setPosition(worldPos);
    }
    // Runs after the relink so the object follows its new parent's state; a root has no parent to
    // switch it off.
    gameObject()->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("GetChild: index " + std::to_string(index) + " out of range under '" + name() + "'");
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // Clamped after the erase, so the index counts the other siblings only: with three children
    // the range is 0 to 2, and the 3 passed by SetAsLastSibling becomes 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Follows the first live match at each level and does not back up: if two children are named "a"
// and only the second has "b", "a/b" finds nothing. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (!c->gameObject()->isDestroying() && c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

std::unique_ptr<Component> Transform::Clone() const {
    return std::make_unique<Transform>(*this);
}

void Transform::CopyPlacementFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
}

void RectTransform::CopyPlacementFrom(const Transform& o) {
    Transform::CopyPlacementFrom(o);
    // A plain source has no layout to give, so the anchors, pivot, size and anchored position here
    // stay as they were.
    if (auto* r = o.AsRect()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        sizeDelta = r->sizeDelta;
        anchoredPosition = r->anchoredPosition;
    }
}

// Without a rect parent the rectangle is empty, which makes sizeDelta the whole size and
// anchoredPosition the local x and y.
Rect RectTransform::ParentRect() const {
    if (const Transform* p = parent())
        if (const RectTransform* r = p->AsRect()) return r->rect();
    return {0, 0, 0, 0};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& pr) const {
    float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector3 RectTransform::localPosition() const { return LocalPositionIn(ParentRect()); }

// The pivot picks a point between the anchors, and the anchored offset is added to it. Only z
// comes from localPosition_; its x and y are not used for a rect.
Vector3 RectTransform::LocalPositionIn(const Rect& pr) const {
    Vector2 a{Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x), Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
    Vector2 ref{pr.x + pr.width * a.x, pr.y + pr.height * a.y};
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition_.z};
}

// Shifts the anchored position by the distance still to go, leaving anchors, pivot and size alone.
void RectTransform::setLocalPosition(Vector3 p) {
    Vector3 now = localPosition();
    anchoredPosition += Vector2{p.x - now.x, p.y - now.y};
    localPosition_.z = p.z;
}

// Solves RectIn for sizeDelta: width 150 in a parent 200 wide with anchors 0 to 1 gives -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    if (axis == 0)
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.height, 0});
    out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

std::unique_ptr<Component> RectTransform::Clone() const {
    return std::make_unique<RectTransform>(*this);
}

}  // namespace engine
