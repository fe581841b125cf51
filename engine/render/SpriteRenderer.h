// Draws a sprite at its object's transform: colour, flips, simple or sliced to a size.
#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    enum class DrawMode { Simple, Sliced } drawMode = DrawMode::Simple;
    Vector2 size{1, 1};  // world units, for sliced drawing

    void Draw(Graphics& g, const Camera& camera) override;
    Rect bounds() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }
};

// Nine quads of a sliced sprite over a rectangle, mapped by a point projection.
template <class Project>
void DrawSliced(Graphics& g, const Sprite& s, Rect r, float unitsPerPixel, Color color, Project project, bool grey = false);

}  // namespace engine

#include "engine/render/SlicedSprite.inl"
