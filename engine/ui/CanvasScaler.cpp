/*
 * Works out a canvas's scale from the screen size, and also holds CanvasGroup's combined-state
 * queries, which climb from a component through its parents.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float CanvasScaler::ScaleFor(int w, int h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return scaleFactor;
    // The smaller ratio wins: 1920 by 1440 against 1280 by 720 gives 1.5 and 2, so 1.5.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w / referenceResolution.x, h / referenceResolution.y);
    // Blended in log space so that matching halfway treats doubling and halving alike.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    // At halfway, a doubled width and a halved height give logs of 1 and -1, which cancel to a
    // scale of 1.
    return std::pow(2.0f, Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

namespace {
// Disabled groups are skipped. An ignoring group still counts, as do the others on its object,
// before the climb stops. A null component visits nothing, leaving the callers' starting values.
template <class Fn>
void WalkGroups(const Component* c, Fn fn) {
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            stop |= g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const Component* c) {
    float a = 1;
    WalkGroups(c, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}
bool CanvasGroup::InteractableAt(const Component* c) {
    bool v = true;
    WalkGroups(c, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}
bool CanvasGroup::BlocksRaycastsAt(const Component* c) {
    bool v = true;
    WalkGroups(c, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

}  // namespace engine
