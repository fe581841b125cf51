#include "core/ui/DiagonalWipeImage.h"

#include <cmath>
#include <vector>

namespace {
using engine::Vector2;

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The part of a convex polygon on the inner side of each edge of a convex clip polygon.
std::vector<Vector2> ClipConvex(std::vector<Vector2> subject, const std::vector<Vector2>& clip) {
    float winding = 0;
    for (size_t i = 0; i < clip.size(); ++i) winding += Cross(clip[i], clip[(i + 1) % clip.size()], clip[(i + 2) % clip.size()]);
    float side = winding >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        Vector2 a = clip[i], b = clip[(i + 1) % clip.size()];
        std::vector<Vector2> out;
        for (size_t j = 0; j < subject.size(); ++j) {
            Vector2 p = subject[j], q = subject[(j + 1) % subject.size()];
            float dp = side * Cross(a, b, p), dq = side * Cross(a, b, q);
            if (dp >= 0) out.push_back(p);
            if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
        }
        subject = std::move(out);
    }
    return subject;
}
}  // namespace

void DiagonalWipeImage::Draw(engine::UIDrawContext& ctx) {
    if (!clipRect || !rectTransform()) {
        Image::Draw(ctx);
        return;
    }
    engine::Color c = Tinted(ctx);
    engine::Rect r = rectTransform()->rect();
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    // Everything in screen pixels: the picture, cut by the mask and by the screen itself (the
    // software renderer does not take triangles reaching past the target).
    Vector2 quad[4];
    Project(ctx, r, quad);
    engine::Vector3 corners[4];
    clipRect->GetWorldCorners(corners);
    std::vector<Vector2> mask;
    for (auto& corner : corners) mask.push_back(ctx.project(corner));
    float w = float(ctx.graphics->width()), h = float(ctx.graphics->height());
    std::vector<Vector2> visible = ClipConvex(ClipConvex({quad[0], quad[1], quad[2], quad[3]}, mask), {{0, 0}, {0, h}, {w, h}, {w, 0}});
    if (visible.size() < 3) return;

    // Picture fractions from the screen point, through the projected edges of the picture.
    Vector2 origin = quad[0], across = quad[3] - quad[0], up = quad[1] - quad[0];
    float det = across.x * up.y - across.y * up.x;
    if (std::fabs(det) < 1e-6f) return;
    engine::Rect uv = sprite ? sprite->rect : engine::Rect{};
    float tw = sprite ? float(sprite->texture->width()) : 1, th = sprite ? float(sprite->texture->height()) : 1;
    std::vector<Vector2> points, uvs;
    auto add = [&](Vector2 q) {
        Vector2 d = q - origin;
        float fx = engine::Mathf::Clamp01((d.x * up.y - d.y * up.x) / det);
        float fy = engine::Mathf::Clamp01((across.x * d.y - across.y * d.x) / det);
        points.push_back(q);
        uvs.push_back({(uv.x + fx * uv.width) / tw, (uv.y + fy * uv.height) / th});
    };
    // In tiles: the software renderer fails on very large textured triangles.
    constexpr float kTile = 256;
    for (float y = 0; y < h; y += kTile)
        for (float x = 0; x < w; x += kTile) {
            std::vector<Vector2> piece = ClipConvex(visible, {{x, y}, {x, y + kTile}, {x + kTile, y + kTile}, {x + kTile, y}});
            for (size_t i = 1; i + 1 < piece.size(); ++i) {
                if (std::fabs(Cross(piece[0], piece[i], piece[i + 1])) < 0.5f) continue;
                add(piece[0]);
                add(piece[i]);
                add(piece[i + 1]);
            }
        }
    if (sprite)
        ctx.graphics->DrawTriangles(points, c, sprite->texture, uvs);
    else
        ctx.graphics->DrawTriangles(points, c);
}
