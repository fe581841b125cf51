/*
 * Projects world points to the screen and draws them as circles, or as ribbons made of two
 * triangles per segment. Both renderers read another component of their own object and draw
 * nothing without it. Widths are world lengths, turned into pixels at the depth of a point just
 * before drawing. The bounds stay in world units and grow from the object's position to take in
 * the points.
 */
#include "engine/effects/ParticleRenderer.h"

#include <cmath>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A view 10 units high at depth z on 1080 pixels gives 108 pixels per unit.
float PixelsPerUnit(const Camera& camera, float z) { return camera.pixelHeight() / (2 * camera.HalfHeightAt(z)); }

// The box round an origin and points, each grown by its margin.
template <class Points, class Get>
Rect BoundsAround(Vector3 origin, const Points& points, Get get) {
    // Both corners start at the origin, so it is inside the box however far off the points are.
    // Origin (0, 0) and a point at (3, 1) with margin 1 give x from 0 to 4 and y from 0 to 2.
    Vector2 lo{origin.x, origin.y}, hi = lo;
    for (const auto& p : points) {
        auto [w, margin] = get(p);
        lo = {std::min(lo.x, w.x - margin), std::min(lo.y, w.y - margin)};
        hi = {std::max(hi.x, w.x + margin), std::max(hi.y, w.y + margin)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

namespace {
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A particle's ribbon: from the particle back along its path, narrowing to nothing at the tail.
void DrawParticleTrail(Graphics& g, const Camera& camera, const ParticleSystem& system, const Particle& p,
                       std::vector<Vector2>& tri) {
    const ParticleTrailModule& module = system.trails;
    int n = p.trailCount;
    if (n < 1) return;
    Vector3 head = system.WorldPosition(p);
    float ppu = PixelsPerUnit(camera, head.z);
    Vector2 prev = Vector2(camera.WorldToScreenPoint(head));
    float halfWidth = 0.5f * p.size * module.widthOverTrail * ppu;
    for (int i = 0; i < n; ++i) {
        Vector2 next = Vector2(camera.WorldToScreenPoint(system.ToWorld(p.trail[static_cast<size_t>(i)].position)));
        Vector2 d = next - prev;
        float len = d.magnitude();
        // prev stays where it is here, so steps under half a pixel add up until they are long
        // enough to draw. This also keeps the division by len away from zero.
        if (len < 0.5f) continue;
        // The head comes before the n stored points, so there are n segments: with n = 4 the first
        // spans 0 to 0.25 and the last ends at 1, where the width is 0.
        float u0 = static_cast<float>(i) / static_cast<float>(n), u1 = static_cast<float>(i + 1) / static_cast<float>(n);
        Vector2 normal{-d.y / len, d.x / len};
        float w0 = halfWidth * (1 - u0), w1 = halfWidth * (1 - u1);
        Color c = Times(p.color, module.colorOverTrail.Evaluate((u0 + u1) * 0.5f));
        if (c.a > 0.01f) {
            tri = {prev + normal * w0, prev - normal * w0, next + normal * w1, next + normal * w1, prev - normal * w0, next - normal * w1};
            g.DrawTriangles(tri, c);
        }
        prev = next;
    }
}
}  // namespace

void ParticleRenderer::Draw(Graphics& g, const Camera& camera) {
    auto* system = GetComponent<ParticleSystem>();
    if (!system) return;
    std::vector<Vector2> tri;
    // Trails are drawn before any dot, so the dots lie over them.
    if (system->trails.enabled)
        for (const Particle& p : system->particles()) DrawParticleTrail(g, camera, *system, p, tri);
    for (const Particle& p : system->particles()) {
        Vector3 w = system->WorldPosition(p);
        float radius = 0.5f * p.size * PixelsPerUnit(camera, w.z);
        if (radius < 0.3f || p.color.a <= 0.01f) continue;
        g.FillCircle(Vector2(camera.WorldToScreenPoint(w)), radius, p.color);
    }
}

Rect ParticleRenderer::bounds() const {
    auto* system = GetComponent<ParticleSystem>();
    Vector3 o = transform()->position();
    if (!system || system->particles().empty()) return {o.x, o.y, 0.01f, 0.01f};
    // The margin is the particle's whole size, twice the radius of its dot.
    return BoundsAround(o, system->particles(),
                        [system](const Particle& p) { return std::pair{system->WorldPosition(p), p.size}; });
}

void TrailDrawer::Draw(Graphics& g, const Camera& camera) {
    auto* trail = GetComponent<TrailRenderer>();
    if (!trail) return;
    const auto& points = trail->points();
    size_t n = points.size();
    if (n < 2) return;
    std::vector<Vector2> tri;
    for (size_t i = 0; i + 1 < n; ++i) {
        // Here the n points are the whole ribbon, which makes n - 1 segments: with 5 points the
        // first spans 0 to 0.25.
        float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        Vector3 a = points[i].position, b = points[i + 1].position;
        Vector2 sa = Vector2(camera.WorldToScreenPoint(a)), sb = Vector2(camera.WorldToScreenPoint(b));
        Vector2 d = sb - sa;
        float len = d.magnitude();
        // Unlike in the particle trails, each segment reads both of its ends afresh, so a skipped
        // one does not lengthen the next.
        if (len < 0.01f) continue;
        Vector2 normal{-d.y / len, d.x / len};
        float ppu = PixelsPerUnit(camera, a.z);
        float w0 = 0.5f * trail->WidthAt(u0) * ppu, w1 = 0.5f * trail->WidthAt(u1) * ppu;
        // One flat colour per segment, taken at its middle; more points give a smoother fade.
        Color c = trail->ColorAt((u0 + u1) * 0.5f);
        tri = {sa + normal * w0, sa - normal * w0, sb + normal * w1, sb + normal * w1, sa - normal * w0, sb - normal * w1};
        g.DrawTriangles(tri, c);
    }
}

Rect TrailDrawer::bounds() const {
    auto* trail = GetComponent<TrailRenderer>();
    Vector3 o = transform()->position();
    if (!trail || trail->points().empty()) return {o.x, o.y, 0.01f, 0.01f};
    // Half the ribbon lies on each side of a point, so a margin of 1 has room for widths up to 2
    // units.
    return BoundsAround(o, trail->points(), [](const TrailRenderer::Point& p) { return std::pair{p.position, 1.0f}; });
}

}  // namespace engine
