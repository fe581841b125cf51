// A chain of edges through points of the object's local space, open or closed into a loop, for
// long outlines such as ground. Chains collide on one side only: the side to the right of the way
// from one point to the next, so ground laid from right to left (or a counter-clockwise loop) is
// solid from above (outside). The points stay readable as they were given.
#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    bool loop() const { return loop_; }
    // Points closer than a few millimetres to the previous one are passed over in the shape.
    void SetPoints(std::vector<Vector2> points, bool loop = false);

protected:
    void CreateShapes() override;

private:
    std::vector<Vector2> points_;
    bool loop_ = false;
};

}  // namespace engine
