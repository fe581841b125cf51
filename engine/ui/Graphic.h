// Base of drawn canvas widgets: colour, raycast target, material, and the drawing context a canvas passes down.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/Graphics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Material.h"

namespace engine {

class Canvas;

// What a canvas hands to each graphic while drawing: where points land on screen, inherited opacity and clip.
struct UIDrawContext {
    Graphics* graphics = nullptr;
    std::function<Vector2(Vector3)> project;  // world point -> screen pixel
    float alpha = 1;
    std::optional<Rect> clip;
};

// A widget that takes part in layout: minimum, preferred and flexible size per axis (0 x, 1 y).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minSize(int /*axis*/) const { return 0; }
    virtual float preferredSize(int /*axis*/) const { return 0; }
    virtual float flexibleSize(int /*axis*/) const { return -1; }
};

class Graphic : public Component, public ILayoutElement {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;
    // Multiplied with color when drawn: selectables tint through it, so their own colour stays as set.
    Color tint = Color::white();

    RectTransform* rectTransform() const { return transform() ? transform()->AsRect() : nullptr; }
    Canvas* canvas() const;
    virtual void Draw(UIDrawContext& ctx) = 0;
    // Screen point inside the rectangle (world canvases map the point first).
    virtual bool Raycast(Vector2 localPoint) const;
    void CrossFadeColor(Color target) { tint = target; }
    void SetAlpha(float a) { color.a = a; }
    // Layout and redraw happen every frame; these keep the familiar calls.
    void SetAllDirty() {}
    void SetVerticesDirty() {}

protected:
    // Corners of a local rectangle on screen: bottom-left, top-left, top-right, bottom-right.
    void Project(const UIDrawContext& ctx, Rect local, Vector2 out[4]) const;
    void Project(const UIDrawContext& ctx, const Transform::ToWorld& toWorld, Rect local, Vector2 out[4]) const;
    // Screen pixels per local unit along x.
    float PixelScale(const UIDrawContext& ctx, const Transform::ToWorld& toWorld) const;
    Color Tinted(const UIDrawContext& ctx) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * ctx.alpha};
    }
};

}  // namespace engine
