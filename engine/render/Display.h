// Where frames go: a desktop window (hardware renderer when there is one, software otherwise) or a
// headless offscreen surface that still rasterises, so screenshots work without a window.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class InputSystem;

class Display : public EngineSystem {
public:
    ~Display() override;
    // A window of a size; null (and a log line) when no video device can be opened.
    static std::unique_ptr<Display> OpenWindow(const std::string& title, int width, int height, InputSystem* input);
    // An offscreen frame of a size, drawn by the software renderer.
    static std::unique_ptr<Display> OpenHeadless(int width, int height);

    Graphics& graphics() { return *graphics_; }
    bool isWindow() const { return window_ != nullptr; }
    // Shows the drawn frame (windows only).
    void Present();
    // Window events: input, focus, minimising, resizing, quitting.
    void BeginFrame() override;

private:
    Display() = default;
    void Handle(const SDL_Event& e);
    void Resized();
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    InputSystem* input_ = nullptr;
    std::map<long long, int> fingerIds_;  // touch-screen fingers to our ids
    bool minimized_ = false;
};

}  // namespace engine
