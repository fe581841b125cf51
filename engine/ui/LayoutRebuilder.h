// Runs layout over a widget tree: sizes are gathered bottom-up and applied top-down, widths before
// heights (wrapped text knows its width before it tells its height).
#pragma once
#include "engine/scene/Transform.h"

namespace engine {

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Layout runs before every draw and every pointer pass; a marked rectangle is laid out then.
    static void MarkLayoutForRebuild(RectTransform*) {}
};

// The sizes a rectangle offers its layout group: the largest of its layout components, overridden by a LayoutElement.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);  // at least the minimum
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

}  // namespace engine
