#include "core/ui/DiagonalWipeImage.h"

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
    if (c.a <= 0) return;
    engine::Rect r = rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    engine::Vector3 corners[4];
    clipRect->GetWorldCorners(corners);
    std::vector<Vector2> clip;
    for (auto& corner : corners) clip.push_back(transform()->InverseTransformPoint(corner));
    std::vector<Vector2> visible =
        ClipConvex({{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}}, clip);
    if (visible.size() < 3) return;

    engine::Rect uv = sprite ? sprite->rect : engine::Rect{};
    float tw = sprite ? float(sprite->texture->width()) : 1, th = sprite ? float(sprite->texture->height()) : 1;
    std::vector<Vector2> points, uvs;
    auto add = [&](Vector2 p) {
        points.push_back(ctx.project(transform()->TransformPoint({p.x, p.y, 0})));
        float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
        uvs.push_back({(uv.x + fx * uv.width) / tw, (uv.y + fy * uv.height) / th});
    };
    for (size_t i = 1; i + 1 < visible.size(); ++i) {
        add(visible[0]);
        add(visible[i]);
        add(visible[i + 1]);
    }
    if (sprite)
        ctx.graphics->DrawTriangles(points, c, sprite->texture, uvs);
    else
        ctx.graphics->DrawTriangles(points, c);
}
