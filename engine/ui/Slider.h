// A value between a minimum and maximum set by pressing or dragging along the widget; shows a fill and a handle.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Adds a numeric value and its range to the press, hover and transition behaviour of Selectable.
// Changes made through the public setters go through Set, whose flag tells a notifying change from
// a silent one. Pointer presses and drags have their own overrides, as does LateUpdate.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    // The input is clamped before it is mapped: in a range of 10 to 20, 0.25 gives 12.5 and 3
    // gives 20.
    void setNormalizedValue(float v) { setValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v))); }

    void OnPointerDown(PointerEventData& e) override;
    // Empty because a drag needs no preparation here, but the interface's pure method must be
    // defined.
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }

private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
