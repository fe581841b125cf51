/*
 * Turns a list of points into one Box2D polygon. The outline is checked first, because Box2D would
 * assert on bad input; a rejected outline is logged and leaves the collider without a shape.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/runtime/Log.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider2D::CreateShapes() {
    int n = static_cast<int>(points_.size());
    // No points is treated as "not set yet" and is not logged.
    if (n == 0) return;
    if (n < 3 || n > kMaxPoints) {
        Debug::LogError("PolygonCollider2D on '" + name() + "' needs 3 to 8 points, has " + std::to_string(n));
        return;
    }
    b2Vec2 v[kMaxPoints];
    for (int i = 0; i < n; ++i) ToBody(points_[i] + offset(), &v[i].x);
    // Box2D welds close points and needs a hull with area; check before it asserts.
    float area2 = 0;
    // Sums to twice the signed area: a unit square gives 2 or -2 depending on its winding, points
    // on a line give 0. The later check uses the absolute value, so either winding passes.
    for (int i = 0; i < n; ++i) area2 += b2Cross(v[i], v[(i + 1) % n]);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < 0.25f * b2_linearSlop * b2_linearSlop) area2 = 0;
    if (std::fabs(area2) < 1e-6f) {
        Debug::LogError("PolygonCollider2D on '" + name() + "' is degenerate; it gets no shape");
        return;
    }
    b2PolygonShape shape;
    shape.Set(v, n);
    AddShape(shape);
}

}  // namespace engine
