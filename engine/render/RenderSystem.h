// Draws each frame: every camera's world renderers in sorting order (layer, order, then far to near),
// then screen overlays (canvases) in their order; screenshots of the finished frame.
#pragma once
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Engine.h"

namespace engine {

class Display;
class Graphics;

class RenderSystem : public EngineSystem {
public:
    // display may be null: nothing is drawn, visibility is still tracked.
    explicit RenderSystem(Display* display) : display_(display) {}
    void Render() override;
    void EndFrame() override;
    // Written after the next drawn frame.
    void RequestScreenshot(const std::string& path) { screenshot_ = path; }
    // Written now from the last drawn frame; false when there is no frame or the file cannot be written.
    bool SaveScreenshot(const std::string& path);
    Graphics* graphics();
    // Raised before anything is drawn (layout passes hook here).
    static Event<>& beforeRender();

private:
    Display* display_;
    std::string screenshot_;
};

}  // namespace engine
