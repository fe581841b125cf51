// A convex polygon collider of 3 to 8 points (more, or a degenerate outline, gets no shape).
#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    static constexpr int kMaxPoints = 8;
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void CreateShapes() override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
