// Position, z rotation and scale of an object, and its place in the hierarchy.
#pragma once
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Transform : public Component {
public:
    Transform() = default;
    // Copies the local placement only; the copy has no parent and no children.
    Transform(const Transform& o)
        : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // The rect transform this is, or none: cheaper than a cast where layouts walk up the tree.
    virtual RectTransform* AsRect() { return nullptr; }
    virtual const RectTransform* AsRect() const { return nullptr; }
    // worldPositionStays keeps the world position, rotation and scale across the move.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // Path of names below this transform ("a/b"); active and inactive children alike.
    Transform* Find(std::string_view path) const;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vector3 p) { localPosition_ = p; }
    // Z rotation in degrees, read back in [0, 360).
    float localEulerZ() const { return localRotation_; }
    void setLocalEulerZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void setPosition(Vector3 p);
    float eulerZ() const;
    void setEulerZ(float degrees);
    Vector3 lossyScale() const;
    void Translate(Vector3 delta) { setPosition(position() + delta); }
    void Rotate(float degrees) { setLocalEulerZ(localRotation_ + degrees); }

    Vector3 TransformPoint(Vector3 local) const;
    // The chain's placements worked out once, to carry many points of one transform to the world,
    // each exactly as TransformPoint carries it (a nine-sliced picture has sixteen corners).
    class ToWorld {
    public:
        explicit ToWorld(const Transform& t);
        Vector3 operator()(Vector3 local) const;

    private:
        static constexpr int kMaxDepth = 64;
        struct Level {  // plain floats: a chain is set up without clearing room for the deepest one
            float scaleX, scaleY, scaleZ, cos, sin, atX, atY, atZ;
        };
        Level levels_[kMaxDepth];
        int depth_ = 0;
        const Transform* deep_ = nullptr;  // a chain deeper than that goes point by point
    };
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;  // rotation and scale
    Vector2 right() const { return TransformDirection({1, 0, 0}); }
    Vector2 up() const { return TransformDirection({0, 1, 0}); }

    std::unique_ptr<Component> Clone() const override;
    // Copies local position, rotation and scale (and a rect's layout) from another transform.
    virtual void CopyPlacementFrom(const Transform& o);

protected:
    friend class GameObject;
    friend class Engine;
    // Local point to parent space.
    Vector3 ToParent(Vector3 p) const;
    Vector3 FromParent(Vector3 p) const;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};

private:
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// A transform laid out against its parent's rectangle: anchors, pivot, size delta, anchored position.
class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{};

    // The rectangle in local space (pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis whatever the anchors (0 = horizontal, 1 = vertical).
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors to the corners of the parent with zero offsets.
    void Stretch();

    RectTransform* AsRect() override { return this; }
    const RectTransform* AsRect() const override { return this; }
    Vector3 localPosition() const override;
    void setLocalPosition(Vector3 p) override;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    std::unique_ptr<Component> Clone() const override;
    void CopyPlacementFrom(const Transform& o) override;

    // The rectangle and the local position within a given parent rectangle.
    Rect RectIn(const Rect& parentRect) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;

private:
    Rect ParentRect() const;
};

}  // namespace engine
