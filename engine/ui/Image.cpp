/*
 * Draws a sprite or plain colour as a quad, a sliced sprite or a partly filled shape, and reports
 * its natural size to layout. Draw settles the tinted colour, the grey amount and the rectangle,
 * then runs one or two passes over the same shape. DrawFilled builds triangles in local space
 * first and projects them at the end together with their texture coordinates.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include "engine/render/SpriteRenderer.h"

namespace engine {

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    // Sizes are scaled to 100 pixels per unit: a sprite 200 wide at 200 pixels per unit becomes
    // 100 wide. Zero or negative values count as 100.
    float k = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f);
    // With both anchors equal, sizeDelta is the size itself and not an addition to the parent's
    // span.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite->rect.width * k, sprite->rect.height * k};
}

float Image::preferredSize(int axis) const {
    if (!sprite || type == Type::Sliced) return 0;
    float k = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f);
    return (axis == 0 ? sprite->rect.width : sprite->rect.height) * k;
}

// Needs a rectTransform, which Draw checks first.
Rect Image::DrawRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
    float spriteAspect = sprite->rect.width / sprite->rect.height;
    // Fits the sprite inside and splits the leftover by the pivot: a square sprite in a 200 by 100
    // rectangle is 100 wide and, at pivot 0.5, starts 50 in.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * rectTransform()->pivot.x, r.y, w, r.height};
    }
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * rectTransform()->pivot.y, r.width, h};
}

void Image::Draw(UIDrawContext& ctx) {
    if (!rectTransform()) return;
    Color c = Tinted(ctx);
    if (c.a <= 0) return;
    float grey = material ? Mathf::Clamp01(material->greyAmount()) : 0;
    Rect r = DrawRect();
    Transform::ToWorld toWorld(*transform());
    auto pass = [&](Color col, bool g) {
        if (type == Type::Filled) {
            DrawFilled(ctx, toWorld, r, col, g);
        } else if (type == Type::Sliced && sprite && sprite->hasBorder()) {
            float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
            DrawSliced(*ctx.graphics, *sprite, r, 100.0f / ppu, col, [&](Vector2 p) { return ctx.project(toWorld(p)); }, g);
        } else {
            Vector2 q[4];
            Project(ctx, toWorld, r, q);
            ctx.graphics->DrawQuad(q, col, sprite ? sprite->texture : nullptr, sprite ? sprite->rect : Rect{}, g);
        }
    };
    if (grey < 1) pass(c, false);
    // Partial grey is blended by drawing a grey copy over the coloured one: at 0.25 the copy has a
    // quarter of the alpha. Full grey skips the coloured pass.
    if (grey > 0 && sprite) pass(grey < 1 ? Color{c.r, c.g, c.b, c.a * grey} : c, true);
    if (grey > 0 && !sprite) {
        // Without a texture to turn grey, the colour itself is reduced to its weighted brightness;
        // pure red gives 0.299.
        float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        pass({l, l, l, c.a * grey}, false);
    }
}

void Image::DrawFilled(UIDrawContext& ctx, const Transform::ToWorld& toWorld, Rect r, Color c, bool grey) {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    Rect uv = sprite ? sprite->rect : Rect{};
    float tw = sprite ? float(sprite->texture->width()) : 1, th = sprite ? float(sprite->texture->height()) : 1;
    // Measured against the full rectangle, not the filled part, so filling uncovers the picture
    // instead of squeezing it.
    auto uvOf = [&](Vector2 p) {
        float fx = r.width > 0 ? (p.x - r.x) / r.width : 0, fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
        return Vector2{(uv.x + fx * uv.width) / tw, (uv.y + fy * uv.height) / th};
    };
    std::vector<Vector2> local;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod == FillMethod::Horizontal) {
            f.width = r.width * amount;
            // Origin 1 grows from the far end: 0.25 of a width of 200 is a strip of 50 that starts
            // at 150.
            if (fillOrigin == 1) f.x = r.x + r.width - f.width;
        } else {
            f.height = r.height * amount;
            if (fillOrigin == 1) f.y = r.y + r.height - f.height;
        }
        Vector2 a{f.x, f.y}, b{f.x, f.y + f.height}, cc{f.x + f.width, f.y + f.height}, d{f.x + f.width, f.y};
        local = {a, b, cc, a, cc, d};
    } else {
        Vector2 center = r.center();
        float hw = r.width / 2, hh = r.height / 2;
        float origin = std::array<float, 4>{-90, 0, 90, 180}[std::clamp(fillOrigin, 0, 3)];
        // Angles run counter-clockwise from the right, so a clockwise fill has a negative sweep.
        float sweep = 360 * amount * (fillClockwise ? -1 : 1);
        std::vector<float> angles;
        // Steps of at most 5 degrees: a quarter fill sweeps 90 degrees in 18 steps.
        int steps = std::max(2, int(std::ceil(std::fabs(sweep) / 5)));
        for (int k = 0; k <= steps; ++k) angles.push_back(origin + sweep * k / steps);
        // Corners of the rectangle are kept exactly.
        float cornerAngle = std::atan2(hh, hw) * Mathf::Rad2Deg;
        // Without an angle at each corner inside the sweep, the triangle across it would cut it
        // off. The turns are needed because origin plus sweep can run from -450 to 540 degrees.
        for (float base : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle})
            for (float turn : {-720.0f, -360.0f, 0.0f, 360.0f}) {
                float a = base + turn;
                if ((a - origin) * (sweep < 0 ? -1 : 1) > 0 && std::fabs(a - origin) < std::fabs(sweep)) angles.push_back(a);
            }
        std::sort(angles.begin(), angles.end());
        auto edge = [&](float deg) {
            Vector2 d{std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad)};
            // The distance from the centre to the nearer side along d. The huge value rules out a
            // side that runs parallel to the direction.
            float k = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f, std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f);
            return center + d * k;
        };
        // Sorted angles make neighbours adjacent, so each pair forms one triangle with the centre.
        for (size_t i = 0; i + 1 < angles.size(); ++i) local.insert(local.end(), {center, edge(angles[i]), edge(angles[i + 1])});
    }
    std::vector<Vector2> screen, uvs;
    for (auto& p : local) {
        screen.push_back(ctx.project(toWorld(p)));
        uvs.push_back(uvOf(p));
    }
    ctx.graphics->DrawTriangles(screen, c, sprite ? sprite->texture : nullptr, uvs, grey);
}

}  // namespace engine
