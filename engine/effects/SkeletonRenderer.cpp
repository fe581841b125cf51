/*
 * Draws the posed attachments through a camera, in the order the animation lists them. Four-point
 * quads take a sprite when their region has one and a plain colour otherwise; other shapes are
 * filled with triangles. The triangle indices are kept per attachment, and only the screen points
 * are worked out again on each draw.
 */
#include "engine/effects/SkeletonRenderer.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SkeletonRenderer::Draw(Graphics& g, const Camera& camera) {
    auto* animation = GetComponent<SkeletonAnimation>();
    if (!animation || !animation->valid()) return;
    items_.clear();
    animation->GetDrawItems(items_, SkeletonAnimation::Space::Scene);
    // Skeleton points have only x and y, so the whole figure takes the depth of its object.
    float z = transform()->position().z;
    std::vector<Vector2> screen, tris;
    for (const SkeletonDrawItem& item : items_) {
        if (item.color.a <= 0 || item.points.empty()) continue;
        screen.clear();
        for (Vector2 p : item.points) screen.push_back(Vector2(camera.WorldToScreenPoint(Vector3{p.x, p.y, z})));
        if (item.quad && screen.size() == 4) {
            Vector2 c[4] = {screen[0], screen[3], screen[2], screen[1]};
            std::shared_ptr<Sprite> sprite;
            if (!item.attachment->region.empty()) sprite = SpriteLibrary::Load(item.attachment->region);
            if (sprite && sprite->texture)
                g.DrawQuad(c, item.color, sprite->texture, sprite->rect);
            else
                g.DrawQuad(c, item.color);
            continue;
        }
        auto found = triangles_.find(item.attachment);
        if (found == triangles_.end()) found = triangles_.emplace(item.attachment, Graphics::Triangulate(item.points)).first;
        tris.clear();
        // An index past the current points is left out, in case an attachment now has fewer than
        // when it was triangulated.
        for (int i : found->second)
            if (i < static_cast<int>(screen.size())) tris.push_back(screen[static_cast<size_t>(i)]);
        g.DrawTriangles(tris, item.color);
    }
}

Rect SkeletonRenderer::bounds() const {
    // Generous: a jumper's limbs stay within a few metres of its object.
    Vector3 p = transform()->position();
    // An object at (10, 2) gets x from 7 to 13 and y from -1 to 5, whatever the pose.
    return {p.x - 3, p.y - 3, 6, 6};
}

}  // namespace engine
