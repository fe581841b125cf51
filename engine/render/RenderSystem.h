// Draws each frame: every camera's world renderers in sorting order (layer, order, then far to near),
// then screen overlays (canvases) in their order; screenshots of the finished frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Engine.h"

namespace engine {

class Display;
class Graphics;
class Bitmap;
class Renderer;

class RenderSystem : public EngineSystem {
public:
    // display may be null: nothing is drawn, visibility is still tracked.
    explicit RenderSystem(Display* display);
    ~RenderSystem() override;
    // The render system made last and still alive, or null.
    static RenderSystem* active();
    void Render() override;
    void EndFrame() override;
    // Pictures only the old scene showed go (a few kept for a scene come back to); their textures
    // follow at the end of the frame.
    void SceneLoaded(const Scene&) override;
    // Headless runs that only want pictures now and then skip drawing the other frames.
    bool drawOnlyForScreenshots = false;
    // Written after the next drawn frame.
    void RequestScreenshot(const std::string& path) { screenshot_ = path; }
    // Written now from the last drawn frame; false when there is no frame or the file cannot be written.
    bool SaveScreenshot(const std::string& path);
    Graphics* graphics();
    // Draws the present state of the scenes now, without showing it, and returns the picture;
    // null without a display.
    std::shared_ptr<Bitmap> CaptureFrame();
    // Raised before anything is drawn (layout passes hook here).
    static Event<>& beforeRender();
    // Whether the last frame sorted its renderers into seen and unseen (only drawn frames do).
    bool culledLastFrame() const { return culled_; }
    // Whether a renderer's bounds meet the view of an enabled camera now.
    static bool InView(const Renderer& r);
    // Whether the last rendered frame differed from the one before it (and so was presented).
    bool lastFrameChanged() const { return lastFrameChanged_; }

private:
    // False when there is nothing to draw on (or drawing is skipped).
    bool DrawFrame(bool draw = true);
    Display* display_;
    RenderSystem* previous_ = nullptr;
    std::string screenshot_;
    bool lastFrameChanged_ = true;
    bool culled_ = false;
};

}  // namespace engine
