/*
 * Shared geometry for drawn widgets: finding the canvas above, hit testing the rectangle, and
 * mapping local corners through world space to screen pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 p) const {
    auto* rt = rectTransform();
    return rt && rt->rect().Contains(p);
}

// Builds the transform for a single call; callers that project several times can build it once and
// use the other overload.
void Graphic::Project(const UIDrawContext& ctx, Rect r, Vector2 out[4]) const {
    Project(ctx, Transform::ToWorld(*transform()), r, out);
}

void Graphic::Project(const UIDrawContext& ctx, const Transform::ToWorld& toWorld, Rect r, Vector2 out[4]) const {
    Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = ctx.project(toWorld(local[i]));
}

// Projects two points one local unit apart; if they land 2 pixels apart, the scale is 2.
float Graphic::PixelScale(const UIDrawContext& ctx, const Transform::ToWorld& toWorld) const {
    return Vector2::Distance(ctx.project(toWorld({0, 0, 0})), ctx.project(toWorld({1, 0, 0})));
}

}  // namespace engine
