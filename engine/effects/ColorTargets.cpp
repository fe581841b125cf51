#include "engine/effects/ColorTargets.h"

#include "engine/anim/ColorTarget.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// One adapter per kind over the component's own colour field; callers use it at once.
template <class T>
ColorTarget* Adapt(Component* c) {
    struct Adapter : ColorTarget {
        T* target = nullptr;
        Color color() const override { return target->color; }
        void setColor(Color k) override { target->color = k; }
    };
    static Adapter adapter;
    auto* t = dynamic_cast<T*>(c);
    if (!t) return nullptr;
    adapter.target = t;
    return &adapter;
}

}  // namespace

void RegisterColorTargets() {
    AddColorTargetProvider(&Adapt<Graphic>);
    AddColorTargetProvider(&Adapt<SpriteRenderer>);
    AddColorTargetProvider(&Adapt<PolygonRenderer>);
    AddColorTargetProvider(&Adapt<LineRenderer>);
}

}  // namespace engine
