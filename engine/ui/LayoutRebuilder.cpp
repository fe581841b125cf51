#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
enum Kind { Min, Preferred, Flexible };

float Get(const RectTransform* rt, int axis, Kind kind) {
    if (!rt) return 0;
    float v = 0;
    for (auto& c : rt->gameObject()->components()) {
        if (!c->enabled() || c->isDestroying()) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        float x = kind == Min ? e->minSize(axis) : kind == Preferred ? e->preferredSize(axis) : e->flexibleSize(axis);
        v = std::max(v, x);
    }
    if (auto* le = rt->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
        float o = kind == Min ? (axis ? le->minHeight : le->minWidth)
                  : kind == Preferred ? (axis ? le->preferredHeight : le->preferredWidth)
                                      : (axis ? le->flexibleHeight : le->flexibleWidth);
        if (o >= 0) v = o;
    }
    return v;
}

void Inputs(Transform* t, int axis) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    for (Transform* c : t->children()) Inputs(c, axis);
    for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
        if (g->enabled()) g->CalculateLayoutInput(axis);
}

void Apply(Transform* t, int axis) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    auto* rt = o->rectTransform();
    if (auto* f = o->GetComponent<ContentSizeFitter>(); f && f->enabled() && rt) {
        auto mode = axis ? f->verticalFit : f->horizontalFit;
        if (mode != ContentSizeFitter::FitMode::Unconstrained)
            rt->SetSizeWithCurrentAnchors(axis, mode == ContentSizeFitter::FitMode::MinSize ? Get(rt, axis, Min)
                                                                                            : LayoutUtility::GetPreferredSize(rt, axis));
    }
    for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout(axis);
    for (Transform* c : t->children()) Apply(c, axis);
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Get(rt, axis, Min); }
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    return std::max(Get(rt, axis, Min), Get(rt, axis, Preferred));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return Get(rt, axis, Flexible); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    for (int axis = 0; axis < 2; ++axis) {
        Inputs(root, axis);
        Apply(root, axis);
    }
}

}  // namespace engine
