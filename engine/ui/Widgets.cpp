/*
 * Turns clicks and drags into widget state and shows that state through other objects. A toggle
 * changes in Set, which tells its group before it updates its graphic and listeners; the group
 * then calls back into Set on its other members that are on. A slider turns a pointer position
 * into a fraction along its direction, and its value is shown by moving the anchors of its fill
 * and handle. Both refresh their visuals in LateUpdate as well.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (Toggle* t : toggles)
        if (t != on && t->isOn()) t->setIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles)
        if (t->isOn()) return true;
    return false;
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaving the old list first keeps this toggle from being listed twice when it joins the same
    // group again; null only leaves.
    if (group) std::erase(group->toggles, this);
    group = g;
    if (g) g->toggles.push_back(this);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    // The last toggle on in a group that must keep one stays on.
    if (!value && group && !group->allowSwitchOff && notify) {
        // SetIsOnWithoutNotify(false) skips this check, so it can leave the group with none on.
        bool other = false;
        for (Toggle* t : group->toggles) other |= t != this && t->isOn();
        if (!other) return;
    }
    // Stored before the group is told: the others switch off through the check above, which lets
    // them go because it finds this one already on.
    isOn_ = value;
    if (value && group) group->NotifyToggleOn(this);
    if (graphic) graphic->setEnabled(value);
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // isOn_ starts true and Set returns early on an equal value, so a graphic that disagrees is
    // corrected here.
    if (graphic && graphic->enabled() != isOn_) graphic->setEnabled(isOn_);
}

float Slider::normalizedValue() const { return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_); }

void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::FromPointer(Vector2 screen) {
    auto* rt = gameObject()->rectTransform();
    Canvas* c = GetComponentInParent<Canvas>();
    if (!rt || !c) return;
    Vector2 local = rt->InverseTransformPoint(c->rootCanvas()->ScreenToCanvasWorld(screen));
    Rect r = rt->rect();
    // With r.x at -50, width 200 and local.x at 0, t is 0.25 left to right and 0.75 right to left.
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight: t = (local.x - r.x) / r.width; break;
        case Direction::RightToLeft: t = 1 - (local.x - r.x) / r.width; break;
        case Direction::BottomToTop: t = (local.y - r.y) / r.height; break;
        case Direction::TopToBottom: t = 1 - (local.y - r.y) / r.height; break;
    }
    setNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // At t = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed, with the handle at
    // 0.3 or 0.7.
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto place = [&](RectTransform* r, float lo, float hi) {
        if (!r) return;
        Vector2 mn = r->anchorMin, mx = r->anchorMax;
        (axis == 0 ? mn.x : mn.y) = lo;
        (axis == 0 ? mx.x : mx.y) = hi;
        r->anchorMin = mn;
        r->anchorMax = mx;
    };
    if (reverse)
        place(fillRect, 1 - t, 1);
    else
        place(fillRect, 0, t);
    float h = reverse ? 1 - t : t;
    place(handleRect, h, h);
}

}  // namespace engine
