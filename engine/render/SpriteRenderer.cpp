/*
 * Draws a sprite as one projected quad, or hands it to DrawSliced with a function that takes local
 * points through the transform and then the camera. bounds() builds the world box from the same
 * pivot and size, without needing a camera.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::Draw(Graphics& g, const Camera& camera) {
    if (!sprite || !sprite->texture) return;
    const Transform& t = *transform();
    auto project = [&](Vector2 p) { return Vector2(camera.WorldToScreenPoint(t.TransformPoint(p))); };
    if (drawMode == DrawMode::Sliced) {
        Rect r{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
        DrawSliced(g, *sprite, r, 1.0f / sprite->pixelsPerUnit, color, project);
        return;
    }
    Rect b = sprite->bounds();
    Vector2 c[4];
    ProjectQuad(camera, t, b, c);
    // Swapping corners mirrors the picture while the quad stays in place. The sliced path has
    // already returned, so flips do not affect it.
    if (flipX) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    if (flipY) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    }
    g.DrawQuad(c, color, sprite->texture, sprite->rect);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Rect b = drawMode == DrawMode::Sliced ? Rect{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y}
                                          : sprite->bounds();
    // The box starts inside out so the first corner sets both ends. All four corners are tested
    // because under rotation any of them can be the outermost.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 p : {b.min(), b.max(), Vector2{b.x, b.y + b.height}, Vector2{b.x + b.width, b.y}}) {
        Vector2 w = transform()->TransformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
