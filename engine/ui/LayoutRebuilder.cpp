/*
 * Lists the active objects that carry a layout group or an enabled size fitter, parents first,
 * then runs two passes over that list for x and again for y. The first pass goes backwards, so
 * nested groups have their totals ready when an outer group asks for them. The second goes
 * forwards, so a parent has its size before its children are placed in it. The size queries read
 * what the components report at that moment.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
enum Kind { Min, Preferred, Flexible };

// Takes the largest answer of the enabled components, never below 0, then lets a LayoutElement
// replace it, even with a smaller one. If a component reports 80, an override of 50 gives 50,
// while a negative one such as -1 leaves 80.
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

// An active object that lays out itself or its children, in tree order (a parent before its children).
struct Node {
    RectTransform* rect;
    ContentSizeFitter* fitter;
    std::vector<LayoutGroup*> groups;
};

// One walk finds them; the passes over both axes then go over this list alone.
void Collect(Transform* t, std::vector<Node>& out) {
    GameObject* o = t->gameObject();
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!o->activeInHierarchy()) return;
    auto* f = o->GetComponent<ContentSizeFitter>();
    std::vector<LayoutGroup*> groups = o->GetComponents<LayoutGroup>();
    // A disabled fitter is stored as null, while disabled groups stay in the list and are skipped
    // by each pass.
    if ((f && f->enabled()) || !groups.empty()) out.push_back({o->rectTransform(), f && f->enabled() ? f : nullptr, std::move(groups)});
    for (Transform* c : t->children()) Collect(c, out);
}

void Apply(const Node& n, int axis) {
    // The fitter goes first, because the groups then place children inside the size it has just
    // set.
    if (n.fitter && n.rect) {
        auto mode = axis ? n.fitter->verticalFit : n.fitter->horizontalFit;
        if (mode != ContentSizeFitter::FitMode::Unconstrained)
            n.rect->SetSizeWithCurrentAnchors(axis, mode == ContentSizeFitter::FitMode::MinSize
                                                        ? Get(n.rect, axis, Min)
                                                        : LayoutUtility::GetPreferredSize(n.rect, axis));
    }
    for (LayoutGroup* g : n.groups)
        if (g->enabled()) g->SetLayout(axis);
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Get(rt, axis, Min); }
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    // A minimum of 100 with a preferred size of 60 gives 100.
    return std::max(Get(rt, axis, Min), Get(rt, axis, Preferred));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return Get(rt, axis, Flexible); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<Node> nodes;
    Collect(root, nodes);
    for (int axis = 0; axis < 2; ++axis) {
        // Children's sizes before their parents', then each parent places its children.
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
            for (LayoutGroup* g : n->groups)
                if (g->enabled()) g->CalculateLayoutInput(axis);
        for (const Node& n : nodes) Apply(n, axis);
    }
}

}  // namespace engine
