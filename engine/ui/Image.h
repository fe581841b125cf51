// A sprite (or a plain colour) in a rectangle: simple, sliced or filled (horizontal, vertical, radial),
// preserve aspect, native size, and a grey-scale material.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool preserveAspect = false;

    // The rectangle takes the sprite's size in pixels.
    void SetNativeSize();
    void Draw(UIDrawContext& ctx) override;
    float preferredSize(int axis) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    Rect DrawRect() const;
    void DrawFilled(UIDrawContext& ctx, const Transform::ToWorld& toWorld, Rect r, Color c, bool grey);
};

}  // namespace engine
