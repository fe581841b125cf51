/*
 * Turns the points into a Box2D chain, dropping neighbours that fall too close together in the
 * body's frame. points_ itself keeps them.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "engine/runtime/Log.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    Rebuild();
}

void EdgeCollider2D::CreateShapes() {
    std::vector<b2Vec2> v;
    v.reserve(points_.size());
    for (Vector2 p : points_) {
        b2Vec2 q;
        ToBody(p + offset(), &q.x);
        // Box2D asserts on points closer than its slop.
        if (!v.empty() && b2DistanceSquared(v.back(), q) <= b2_linearSlop * b2_linearSlop) continue;
        v.push_back(q);
    }
    // A loop closes itself, so a repeated first point is dropped: a square given as five points
    // keeps four.
    if (loop_ && v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= b2_linearSlop * b2_linearSlop) v.pop_back();
    size_t need = loop_ ? 3 : 2;
    if (v.size() < need) {
        Debug::LogError("EdgeCollider2D on '" + name() + "' needs at least " + std::to_string(need) +
                        " distinct points; it gets no shape");
        return;
    }
    b2ChainShape shape;
    int n = static_cast<int>(v.size());
    if (loop_) {
        shape.CreateLoop(v.data(), n);
    } else {
        // The ends continue straight on, so nothing catches on them.
        b2Vec2 before = v[0] + (v[0] - v[1]);
        // For points (0, 0) and (1, 0), the ghost points are (-1, 0) and (2, 0).
        b2Vec2 after = v[n - 1] + (v[n - 1] - v[n - 2]);
        shape.CreateChain(v.data(), n, before, after);
    }
    // Creating the fixture clones the shape, so the local chain may go afterwards.
    AddShape(shape);
}

}  // namespace engine
