// A region of a bitmap with a pivot, a size in world units (pixels per unit) and slicing borders.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Bitmap> texture;
    Rect rect;                      // pixels inside the texture, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};      // normalised inside rect
    float pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels, for sliced drawing
    bool placeholder = false;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Bitmap> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    // Extent in world units around the pivot.
    Rect bounds() const {
        float w = rect.width / pixelsPerUnit, h = rect.height / pixelsPerUnit;
        return {-pivot.x * w, -pivot.y * h, w, h};
    }
    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

inline std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Bitmap> texture, Rect rect, Vector2 pivot, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    return s;
}

}  // namespace engine
