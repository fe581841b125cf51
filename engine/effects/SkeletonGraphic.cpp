/*
 * Fetches the posed attachments, takes their points through the object's transform and the canvas
 * projection, and draws them as quads or triangles. Nothing is drawn without a valid skeleton or
 * when the tint is fully transparent. items_ is refilled on each draw, while triangles_ lasts from
 * frame to frame.
 */
#include "engine/effects/SkeletonGraphic.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SkeletonGraphic::Draw(UIDrawContext& ctx) {
    auto* anim = animation();
    if (!anim || !anim->valid() || !ctx.graphics) return;
    Color shade = Tinted(ctx);
    if (shade.a <= 0) return;
    items_.clear();
    anim->GetDrawItems(items_, SkeletonAnimation::Space::Skeleton);
    const Transform& t = *transform();
    std::vector<Vector2> screen, tris;
    for (const SkeletonDrawItem& item : items_) {
        Color c{item.color.r * shade.r, item.color.g * shade.g, item.color.b * shade.b, item.color.a * shade.a};
        if (c.a <= 0 || item.points.empty()) continue;
        screen.clear();
        for (Vector2 p : item.points) screen.push_back(ctx.project(t.TransformPoint({p.x, p.y, 0})));
        if (item.quad && screen.size() == 4) {
            // Same first corner, but the other way round.
            Vector2 corners[4] = {screen[0], screen[3], screen[2], screen[1]};
            std::shared_ptr<Sprite> sprite;
            if (!item.attachment->region.empty()) sprite = SpriteLibrary::Load(item.attachment->region);
            if (sprite && sprite->texture)
                ctx.graphics->DrawQuad(corners, c, sprite->texture, sprite->rect);
            else
                ctx.graphics->DrawQuad(corners, c);
            continue;
        }
        auto found = triangles_.find(item.attachment);
        // Triangulated once, from the points of the attachment's first draw. Later poses reuse the
        // indices, so the order of the points has to stay the same.
        if (found == triangles_.end()) found = triangles_.emplace(item.attachment, Graphics::Triangulate(item.points)).first;
        tris.clear();
        for (int i : found->second)
            if (i < static_cast<int>(screen.size())) tris.push_back(screen[static_cast<size_t>(i)]);
        ctx.graphics->DrawTriangles(tris, c);
    }
}

}  // namespace engine
