// Scrolls a content rectangle inside a viewport by dragging and the wheel: horizontal and/or vertical,
// inertia, elastic or clamped edges, normalised positions (0 bottom/left, 1 top/right).
#pragma once
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

// Holds the settings and drag state of one scroll view, where pointer events and LateUpdate move
// the content gradually and the position setters jump to a place. The velocity is shared by these
// paths: a drag with inertia builds it up, LateUpdate uses it after release, and StopMovement
// clears it. The horizontal and vertical accessors lead to one pair of methods that take an axis,
// 0 for x and 1 for y.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    // While this is null, drags, the wheel and LateUpdate move nothing, and normalised positions
    // read 0.
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // its own rectangle when null
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Larger values make the spring back from an edge slower.
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20;
    // In units of the content's anchored position per second.
    Vector2 velocity;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    // The axes are set one after the other, so onValueChanged can fire twice, first with the old
    // vertical position.
    void setNormalizedPosition(Vector2 p) {
        setHorizontalNormalizedPosition(p.x);
        setVerticalNormalizedPosition(p.y);
    }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollRect>(*this); }

private:
    RectTransform* view() const;
    // Content and view bounds in the view's space.
    void Bounds(Rect& contentBounds, Rect& viewBounds) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float v, int axis);
    void SetContentPosition(Vector2 p);
    float ScreenToView() const;
    bool dragging_ = false;
    Vector2 prevPosition_;
    // Pointer position on screen and content position when the drag began; OnDrag adds the scaled
    // pointer travel to the latter.
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace engine
