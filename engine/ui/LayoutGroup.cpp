/*
 * Measures children and places them in a row or column. CalculateLayoutInput sums or compares the
 * children's sizes into total_, and SetLayout refreshes those totals for its axis before sharing
 * out the real size. Both use rectChildren and SizesOf, so measuring and placing agree on which
 * children count and how large they are. Positions run from the left or top edge of the group.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* rt = t ? t->AsRect() : nullptr;
        if (!rt || !t->gameObject()->activeSelf()) continue;
        // A disabled LayoutElement has no say here, so its child stays in the layout.
        if (auto* le = t->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* c, int axis, float pos, float size) {
    if (axis == 0) {
        c->anchorMin.x = c->anchorMax.x = 0;
        c->sizeDelta.x = size;
    } else {
        c->anchorMin.y = c->anchorMax.y = 1;
        c->sizeDelta.y = size;
    }
    // Comes after the size is written, because the position is worked out from sizeDelta.
    SetChildPositionAlongAxis(c, axis, pos);
}

// pos is the distance from the group's left or top edge to the child's near edge. With pos 10,
// size 100 and pivot 0.5, anchoredPosition is 60 along x and -60 along y, as y points up.
void LayoutGroup::SetChildPositionAlongAxis(RectTransform* c, int axis, float pos) {
    float size = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
    if (axis == 0) {
        c->anchorMin.x = c->anchorMax.x = 0;
        c->anchoredPosition.x = pos + size * c->pivot.x;
    } else {
        c->anchorMin.y = c->anchorMax.y = 1;
        c->anchoredPosition.y = -pos - size * (1 - c->pivot.y);
    }
}

namespace {
struct ChildSizes {
    float min, pref, flex;
};

// A child whose size is not controlled offers its current size as both minimum and preferred, so
// it cannot shrink. Forced expansion gives it a flexible share of at least 1.
ChildSizes SizesOf(RectTransform* c, int axis, bool control, bool expand) {
    ChildSizes s;
    if (control) {
        s = {LayoutUtility::GetMinSize(c, axis), LayoutUtility::GetPreferredSize(c, axis), LayoutUtility::GetFlexibleSize(c, axis)};
    } else {
        float now = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
        s = {now, now, 0};
    }
    if (expand) s.flex = std::max(s.flex, 1.0f);
    return s;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    // True when this axis is the stacking direction: y for a vertical group, x for a horizontal
    // one.
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    float tmin = pad, tpref = pad, tflex = 0;
    auto children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        ChildSizes s = SizesOf(children[i], axis, control, expand);
        // Sizes add up along the stack, but across it the largest child decides. Children of 50
        // and 80 with spacing 10 and padding 20 need 160 along and 100 across.
        if (along) {
            tmin += s.min + (i ? spacing : 0);
            tpref += s.pref + (i ? spacing : 0);
            tflex += s.flex;
        } else {
            tmin = std::max(tmin, s.min + pad);
            tpref = std::max(tpref, s.pref + pad);
            tflex = std::max(tflex, s.flex);
        }
    }
    total_[axis][0] = tmin;
    total_[axis][1] = std::max(tmin, tpref);
    total_[axis][2] = tflex;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* self = rect();
    if (!self) return;
    CalculateLayoutInput(axis);
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float size = self->rect().size().x;
    if (axis == 1) size = self->rect().size().y;
    float startPad = float(axis == 0 ? padding.left : padding.top);
    float inner = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
    // Fraction of free space before the content along this axis (0 start, 1 end).
    float align = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    auto children = rectChildren();
    // Changes the placing order only; the totals do not depend on it.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (!along) {
        for (RectTransform* c : children) {
            ChildSizes s = SizesOf(c, axis, control, expand);
            // With 200 inside, minimum 50 and preferred 120, a child gets 120, or the full 200 if
            // it is flexible. With 30 inside it keeps 50 and overflows.
            float childSize = control ? std::clamp(inner, s.min, s.flex > 0 ? std::max(s.min, inner) : s.pref)
                                      : (axis == 0 ? c->sizeDelta.x : c->sizeDelta.y);
            float pos = startPad + (inner - childSize) * align;
            if (control)
                SetChildAlongAxis(c, axis, pos, childSize);
            else
                SetChildPositionAlongAxis(c, axis, pos);
        }
        return;
    }
    float tmin = total_[axis][0], tpref = total_[axis][1], tflex = total_[axis][2];
    float pos = startPad;
    float surplus = size - tpref;
    float minToPref = 1, flexShare = 0;
    // Extra room goes to flexible children in proportion: a surplus of 100 over flex 1 and 3 adds
    // 25 and 75. With no flex, the whole block shifts by the alignment.
    if (surplus > 0) {
        if (tflex > 0)
            flexShare = surplus / tflex;
        else
            pos += surplus * align;
    } else if (tpref > tmin) {
        // Too little room moves the children from preferred towards minimum at the same rate: size
        // 200 between totals of 100 and 300 gives 0.5. Below the minimum total this is 0, and the
        // children overflow.
        minToPref = Mathf::Clamp01((size - tmin) / (tpref - tmin));
    }
    for (RectTransform* c : children) {
        ChildSizes s = SizesOf(c, axis, control, expand);
        // This is the slot reserved for the child. An uncontrolled child keeps its own size and is
        // aligned inside the slot, and the next child starts after the slot.
        float childSize = Mathf::LerpUnclamped(s.min, s.pref, minToPref) + s.flex * flexShare;
        if (control)
            SetChildAlongAxis(c, axis, pos, childSize);
        else
            SetChildPositionAlongAxis(c, axis, pos + (childSize - (axis == 0 ? c->sizeDelta.x : c->sizeDelta.y)) * align);
        pos += childSize + spacing;
    }
}

}  // namespace engine
