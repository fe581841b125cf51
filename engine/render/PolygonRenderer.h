// A filled polygon in its object's space (hill profiles, simple art), with an optional outline.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class PolygonRenderer : public Renderer {
public:
    std::vector<Vector2> points;  // local space, either winding
    Color color = Color::white();
    Color outlineColor = Color::clear();
    float outlineWidth = 0;  // world units

    void Draw(Graphics& g, const Camera& camera) override;
    Rect bounds() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PolygonRenderer>(*this); }

private:
    std::vector<Vector2> triangulated_;
    std::vector<Vector2> triangles_;  // local space
};

// A polyline of a width in world units (a line along a surface, markings).
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> points;
    bool useWorldSpace = false;
    bool loop = false;
    float width = 0.1f;
    Color color = Color::white();

    void Draw(Graphics& g, const Camera& camera) override;
    Rect bounds() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LineRenderer>(*this); }
    Vector3 WorldPoint(size_t i) const;
    // The points in world space, as they are drawn.
    std::vector<Vector3> WorldPositions() const;
    int positionCount() const { return static_cast<int>(points.size()); }
    void setPositionCount(int count) { points.resize(static_cast<size_t>(std::max(0, count))); }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
    }
};

}  // namespace engine
