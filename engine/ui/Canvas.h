// The root of a tree of widgets: drawn over the world in sorting order (screen space) or placed in the
// world; lays out, draws and hit-tests its subtree.
#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Graphic;

class Canvas : public Renderer {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float scaleFactor = 1;  // canvas units to pixels (set by a CanvasScaler when there is one)
    Camera* worldCamera = nullptr;  // for world space; the main camera when null

    void Awake() override;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The screen rectangle the canvas covers, in pixels.
    Rect pixelRect() const;
    // Lays out every root canvas now (sizes of text, layout groups and fitters are up to date after it).
    static void ForceUpdateCanvases();
    // Sizes the root rectangle from the screen and lays out the subtree.
    void UpdateCanvas();

    // A screen point to the world point on the canvas plane.
    Vector3 ScreenToCanvasWorld(Vector2 screen) const;
    // A world point on the canvas plane to a screen pixel.
    Vector2 WorldToScreenPoint(Vector3 world) const { return ProjectPoint(world); }
    // Graphics under a screen point that take raycasts, topmost first.
    void RaycastAll(Vector2 screen, std::vector<Graphic*>& out);

    // Renderer
    bool isScreenOverlay() const override { return renderMode != RenderMode::WorldSpace; }
    int overlayOrder() const override { return sortingOrder; }
    bool isStandalone() const override { return isRootCanvas(); }
    void DrawOverlay(Graphics& g) override;
    void Draw(Graphics& g, const Camera& camera) override;
    Rect bounds() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

private:
    Vector2 ProjectPoint(Vector3 world) const;
    void DrawWith(Graphics& g);
};

}  // namespace engine
