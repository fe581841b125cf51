// The SDL2 window of the desktop build: pumps window events into the frame loop and presents frames.
#pragma once
#include <string>

#include "engine/scene/Engine.h"

struct SDL_Window;
struct SDL_Renderer;

namespace app {

class DesktopWindow : public engine::EngineSystem {
public:
    DesktopWindow() = default;
    ~DesktopWindow() override;
    bool Open(const std::string& title, int width, int height);
    void BeginFrame() override;
    void Render() override;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace app
