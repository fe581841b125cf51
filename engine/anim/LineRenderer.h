// A line through given points (marker lines, guides), in world or local space, for a renderer to draw.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class LineRenderer : public Cloneable<LineRenderer> {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    void SetPosition(int index, Vector3 p);
    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }
    // The points in world space, as a renderer draws them.
    std::vector<Vector3> WorldPositions() const;
    float WidthAt(float u) const { return startWidth + (endWidth - startWidth) * u; }
    Color ColorAt(float u) const { return Color::Lerp(startColor, endColor, u); }
};

}  // namespace engine
