// Base of everything drawn: sorting (layer, order, distance), world bounds, visibility, and the
// screen-overlay hook that canvases use to draw over the world.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Sorting layers from back to front; unknown names sort as "Default".
    static void SetSortingLayers(std::vector<std::string> names);
    static int SortingLayerIndex(const std::string& name);

    // World-space drawing through a camera.
    virtual void Draw(Graphics& /*g*/, const Camera& /*camera*/) {}
    // Axis-aligned world bounds.
    virtual Rect bounds() const { return {}; }
    // Drawn over the world after every camera, in rising overlayOrder (screen-space canvases).
    virtual bool isScreenOverlay() const { return false; }
    virtual int overlayOrder() const { return 0; }
    virtual void DrawOverlay(Graphics& /*g*/) {}
    // False for parts drawn by an enclosing renderer (a canvas inside a canvas).
    virtual bool isStandalone() const { return true; }
    // The bounds met the view of some camera in the last frame drawn; when frames are not drawn
    // (headless), asked of the cameras now.
    bool isVisible() const;

protected:
    friend class RenderSystem;
    bool visible_ = false;
};

// World corners of a local rectangle projected to screen pixels.
void ProjectQuad(const Camera& camera, const Transform& t, Rect local, Vector2 out[4]);

}  // namespace engine
