/*
 * Draws filled polygons and polylines by carrying their points through the transform and the
 * camera into screen pixels, then handing them to Graphics. Widths in world units are scaled to
 * pixels on the way. The bounds of both renderers are boxes around the same points in world space,
 * which RenderSystem compares with a camera's view before it calls Draw.
 */
#include "engine/render/PolygonRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

namespace {
Rect BoundsOf(const std::vector<Vector2>& pts) {
    if (pts.empty()) return {};
    Vector2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A single point gives a box of zero width and height, which RenderSystem counts as in view.
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

void PolygonRenderer::Draw(Graphics& g, const Camera& camera) {
    if (points.size() < 3) return;
    // Triangulated again only when the points differ from the copy last used. The triangles stay
    // in local space, so moving the object or the camera leaves them valid.
    if (points != triangulated_) {
        triangulated_ = points;
        triangles_ = Graphics::FillTriangles(points);
    }
    auto toScreen = [&](Vector2 p) { return camera.WorldToScreenPoint(transform()->TransformPoint(p)); };
    std::vector<Vector2> screen(points.size());
    for (size_t i = 0; i < points.size(); ++i) screen[i] = toScreen(points[i]);
    if (g.software()) {
        g.FillPolygon(screen, color);
    } else {
        std::vector<Vector2> tris(triangles_.size());
        for (size_t i = 0; i < triangles_.size(); ++i) tris[i] = toScreen(triangles_[i]);
        g.FillPolygon(screen, color, &tris);
    }
    if (outlineWidth > 0 && outlineColor.a > 0) {
        // Pixels per world unit at this depth: 720 pixels over a half height of 5 give 72, so a
        // 0.1 outline is 7.2 pixels wide.
        float ppu = camera.pixelHeight() / (2 * camera.HalfHeightAt(transform()->position().z));
        g.DrawPolyline(screen, outlineWidth * ppu, outlineColor, true);
    }
}

Rect PolygonRenderer::bounds() const {
    std::vector<Vector2> w;
    for (auto& p : points) w.push_back(transform()->TransformPoint(p));
    return BoundsOf(w);
}

Vector3 LineRenderer::WorldPoint(size_t i) const { return useWorldSpace ? points[i] : transform()->TransformPoint(points[i]); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) out.push_back(WorldPoint(i));
    return out;
}

void LineRenderer::Draw(Graphics& g, const Camera& camera) {
    if (points.size() < 2) return;
    std::vector<Vector2> screen;
    for (size_t i = 0; i < points.size(); ++i) screen.push_back(camera.WorldToScreenPoint(WorldPoint(i)));
    // The first point's depth sets one width for the whole line.
    float ppu = camera.pixelHeight() / (2 * camera.HalfHeightAt(WorldPoint(0).z));
    g.DrawPolyline(screen, width * ppu, color, loop);
}

Rect LineRenderer::bounds() const {
    std::vector<Vector2> w;
    for (size_t i = 0; i < points.size(); ++i) w.push_back(WorldPoint(i));
    return BoundsOf(w);
}

}  // namespace engine
