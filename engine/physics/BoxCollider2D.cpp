/*
 * Builds a four-cornered Box2D polygon from the size and offset, and rebuilds it when the size
 * changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include "engine/runtime/Log.h"

namespace engine {

void BoxCollider2D::setSize(Vector2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::CreateShapes() {
    // Written as a negation so that NaN sides are refused too.
    if (!(size_.x > 0 && size_.y > 0)) {
        Debug::LogError("BoxCollider2D on '" + name() + "' has no area; it gets no shape");
        return;
    }
    Vector2 h = size_ * 0.5f;
    Vector2 o = offset();
    Vector2 corners[4] = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}};
    b2Vec2 v[4];
    // ToBody writes two floats, filling x and y.
    for (int i = 0; i < 4; ++i) ToBody(corners[i], &v[i].x);
    b2PolygonShape shape;
    shape.Set(v, 4);
    AddShape(shape);
}

}  // namespace engine
