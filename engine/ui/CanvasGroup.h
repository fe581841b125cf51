// Opacity, interactivity and raycast blocking for a widget subtree, combined with enclosing groups.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state at an object: product of alphas, and of every flag, up to a group that ignores its parents.
    static float AlphaAt(const Component* c);
    static bool InteractableAt(const Component* c);
    static bool BlocksRaycastsAt(const Component* c);
};

}  // namespace engine
