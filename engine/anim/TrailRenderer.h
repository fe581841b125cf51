// A trail left behind a moving object: world points that fade out after a time, with widths and
// colours along its length for a renderer to draw.
#pragma once
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Cloneable<TrailRenderer> {
public:
    struct Point {
        Vector3 position;
        double born;  // game time
    };
    float time = 1;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 1, endWidth = 0;  // at the head (newest) and the tail
    float widthMultiplier = 1;
    Gradient colorGradient;  // 0 at the head, 1 at the tail
    bool emitting = true;

    // Newest first.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Along the trail, 0 at the head and 1 at the tail.
    float WidthAt(float u) const { return (startWidth + (endWidth - startWidth) * u) * widthMultiplier; }
    Color ColorAt(float u) const { return colorGradient.Evaluate(u); }
    void Clear() { points_.clear(); }

    void LateUpdate() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
