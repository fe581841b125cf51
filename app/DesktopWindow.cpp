/*
 * Opens an SDL window with a renderer, and on each frame turns quit and focus events into calls on
 * the engine, then clears and presents. Open must succeed before Render is called.
 */
#include "app/DesktopWindow.h"

#include <SDL.h>

#include "engine/runtime/Log.h"

namespace app {

// Goes in reverse order of creation. The checks also cover an Open that was never called or that
// stopped halfway.
DesktopWindow::~DesktopWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Debug::LogError(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    // Falls back to software drawing where no accelerated renderer can be made. If both fail, the
    // window stays for the destructor to close.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    return renderer_ != nullptr;
}

void DesktopWindow::BeginFrame() {
    SDL_Event e;
    // Drains the whole queue, so events do not pile up from frame to frame.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) engine::Engine::current().Quit();
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Engine::current().SetApplicationFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Engine::current().SetApplicationFocus(false);
        }
    }
}

void DesktopWindow::Render() {
    SDL_SetRenderDrawColor(renderer_, 120, 170, 220, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

}  // namespace app
