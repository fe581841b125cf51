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
    // A window's place on the desktop, in desktop points.
    struct WindowRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const WindowRect&) const = default;
    };
    // The frame size the settings ask for ("display.width", "display.height"); 0 for a window
    // means the largest 16:9 window that fits the desktop.
    static int ConfiguredWidth();
    static int ConfiguredHeight();
    // The largest window of the aspect (width over height) whose frame, borders included, fits
    // the usable area, centred in it; never smaller than 1 x 1.
    static WindowRect FitWindow(WindowRect usable, int borderTop, int borderLeft, int borderBottom, int borderRight,
                                float aspect);

    ~Display() override;
    // A resizable window of a size, or fitted to the desktop's usable area when the size is 0;
    // null (and a log line) when no video device can be opened.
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
