// Lays out the active children of its object: in a row or a column (padding, spacing, child alignment,
// control and force-expand of child sizes); the grid variant lives in GridLayoutGroup.
#pragma once
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Children taking part: active, with a rectangle, not marked to ignore layout.
    std::vector<RectTransform*> rectChildren() const;
    // Input pass (sizes this group asks for) and placing pass, per axis (0 x, 1 y).
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
    float minSize(int axis) const override { return total_[axis][0]; }
    float preferredSize(int axis) const override { return total_[axis][1]; }
    float flexibleSize(int axis) const override { return total_[axis][2]; }

protected:
    RectTransform* rect() const { return transform() ? transform()->AsRect() : nullptr; }
    // Places a child along an axis: its anchors go to the top-left corner.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos);
    float total_[2][3] = {};  // axis, {min, preferred, flexible}
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

}  // namespace engine
