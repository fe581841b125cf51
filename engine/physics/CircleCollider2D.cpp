/*
 * Builds a Box2D circle and rebuilds it when the radius changes. A circle cannot stretch, so the
 * larger axis scale counts: radius 0.5 at scale (2, 3) gives 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include "engine/runtime/Log.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::CreateShapes() {
    float r = radius_ * ScaleFactor();
    if (!(r > 0)) {
        Debug::LogError("CircleCollider2D on '" + name() + "' has no radius; it gets no shape");
        return;
    }
    b2CircleShape shape;
    ToBody(offset(), &shape.m_p.x);
    shape.m_radius = r;
    AddShape(shape);
}

}  // namespace engine
