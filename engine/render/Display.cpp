/*
 * Puts finished frames either in an SDL window or on an offscreen surface, and feeds SDL's events
 * to the engine and the input system. Both openers build a renderer first and then a Graphics on
 * top of it, which records drawing and is told where the software renderer's pixels live. Each
 * frame of a window starts by draining the event queue through one handler, which converts
 * positions to frame pixels with y up and timestamps to game time. Resizing passes through a
 * single method, so Graphics and Screen agree on the frame size. The headless form handles no
 * events and presents nothing.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {

namespace {
constexpr int kFirstTouchFinger = 10;  // below are the mouse's fingers

// The setting is a static inside the function, so it is built on the first call rather than at
// program start.
const Setting<std::string>& RendererSetting() {
    static Setting<std::string> s("display.renderer", "auto",
                                  [](const std::string& v) { return v == "auto" || v == "software" || v == "accelerated"; });
    return s;
}

// 0 leaves the size to the desktop fit; otherwise 320 to 8192 inclusive, so 200 is refused.
bool FrameSize(const int& v) { return v == 0 || (v >= 320 && v <= 8192); }

const Setting<int>& WidthSetting() {
    static Setting<int> s("display.width", 0, FrameSize);
    return s;
}

const Setting<int>& HeightSetting() {
    static Setting<int> s("display.height", 0, FrameSize);
    return s;
}

// Without a graphics card an OpenGL renderer is a slow software one of its own (and slow to make):
// the software renderer copying straight into the window is faster then.
bool WantsSoftware() {
    // An explicit choice wins on every platform; the probe below runs only for "auto".
    std::string choice = RendererSetting().Get();
    if (choice != "auto") return choice == "software";
#if defined(__linux__)
    // With an error code a missing /dev/dri does not throw: the iterator is at its end at once and
    // the answer is software. A render node such as renderD128 means a graphics card.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}
}  // namespace

int Display::ConfiguredWidth() { return WidthSetting().Get(); }
int Display::ConfiguredHeight() { return HeightSetting().Get(); }

// Takes the full width first and falls back to the full height when that is too tall. With 1920 x
// 1040 usable from 0, 0, a 30 point top border and 16:9, the width asks for a height of 1080 but
// 1010 are free, so the window is 1796 x 1010 at 62, 30. The position returned is that of the
// content, inside the borders.
Display::WindowRect Display::FitWindow(WindowRect usable, int borderTop, int borderLeft, int borderBottom,
                                       int borderRight, float aspect) {
    // Borders wider than the usable area would give a negative room; 1 keeps the sums below
    // meaningful.
    int roomW = std::max(1, usable.width - borderLeft - borderRight);
    int roomH = std::max(1, usable.height - borderTop - borderBottom);
    if (aspect <= 0) aspect = 16.0f / 9.0f;
    int w = roomW, h = static_cast<int>(std::lround(roomW / aspect));
    if (h > roomH) {
        h = roomH;
        w = std::min(roomW, static_cast<int>(std::lround(roomH * aspect)));
    }
    // Rounding under an extreme aspect can give 0: 100 points wide at an aspect of 1000 is a
    // height of 0.1.
    w = std::max(1, w);
    h = std::max(1, h);
    int frameW = w + borderLeft + borderRight, frameH = h + borderTop + borderBottom;
    return {usable.x + std::max(0, (usable.width - frameW) / 2) + borderLeft,
            usable.y + std::max(0, (usable.height - frameH) / 2) + borderTop, w, h};
}

// The order matters: Graphics destroys its textures, which belong to the renderer, and the
// renderer draws into the window or surface, so each goes before what it depends on. The window
// pointer is not cleared and afterwards still tells that this display started the video subsystem.
Display::~Display() {
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Display> Display::OpenHeadless(int width, int height) {
    std::unique_ptr<Display> d(new Display());
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (d->surface_) d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    // Catches a failed surface as well, since the renderer is then never made; the destructor
    // frees whatever exists.
    if (!d->renderer_) {
        Debug::LogError(std::string("cannot make an offscreen frame: ") + SDL_GetError());
        return nullptr;
    }
    d->graphics_ = std::make_unique<Graphics>(d->renderer_, width, height);
    // The surface is captured as a plain pointer; it stays valid because the destructor releases
    // Graphics before the surface.
    d->graphics_->SetSoftwareTarget([surface = d->surface_] { return surface; });
    Screen::SetSize(width, height);
    return d;
}

std::unique_ptr<Display> Display::OpenWindow(const std::string& title, int width, int height, InputSystem* input) {
    std::unique_ptr<Display> d(new Display());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // Touch screens report fingers themselves; the mouse is turned into touches by the input system.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // One missing dimension is enough: 1000 x 0 is fitted as a whole and the 1000 is not kept.
    bool fitted = width <= 0 || height <= 0;
    if (fitted) width = 1280, height = 720;  // replaced below once the borders are known
    // A window to be fitted starts hidden, so its provisional size is not seen before the move.
    // Its borders can be asked for only once it exists.
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fitted ? SDL_WINDOW_HIDDEN : 0));
    if (!d->window_) {
        Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
        // The destructor quits video only when there is a window, so this path has to do it
        // itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (fitted) {
        // Inside the desktop's usable area (no task bar or panel over it), on the display it opened on.
        int index = std::max(0, SDL_GetWindowDisplayIndex(d->window_));
        SDL_Rect area{};
        // When the desktop gives no usable area, the window keeps 1280 x 720.
        if (SDL_GetDisplayUsableBounds(index, &area) == 0 && area.w > 0 && area.h > 0) {
            int top = 0, left = 0, bottom = 0, right = 0;
            SDL_GetWindowBordersSize(d->window_, &top, &left, &bottom, &right);  // 0s where unknown
            WindowRect r = FitWindow({area.x, area.y, area.w, area.h}, top, left, bottom, right, 16.0f / 9.0f);
            SDL_SetWindowSize(d->window_, r.width, r.height);
            SDL_SetWindowPosition(d->window_, r.x, r.y);
            width = r.width, height = r.height;
        }
        SDL_ShowWindow(d->window_);
    }
    if (WantsSoftware()) {
        // Keeps SDL from routing the window's surface through an accelerated renderer. It must be
        // set before that surface is first made.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    // Reached when software was not wanted or could not be made. The last resort is software
    // again, this time without the hint when acceleration was preferred.
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (SDL_RendererInfo info; d->renderer_ && SDL_GetRendererInfo(d->renderer_, &info) == 0)
        Debug::Log(std::string("drawing with the ") + info.name + " renderer");
    if (!d->renderer_) {
        Debug::LogError(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    d->input_ = input;
    d->graphics_ = std::make_unique<Graphics>(d->renderer_, width, height);
    // The software renderer draws into the window's own frame (made anew when its size changes).
    d->graphics_->SetSoftwareTarget([window = d->window_] { return SDL_GetWindowSurface(window); });
    // Graphics was built with the size in window points; this replaces it with the renderer's real
    // output in pixels, which is larger on a high-density screen.
    d->Resized();
    // SDL sends SDL_TEXTINPUT only while text input is on.
    SDL_StartTextInput();
    return d;
}

void Display::Resized() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A window without any area keeps the last good size.
    if (w <= 0 || h <= 0) return;
    graphics_->SetSize(w, h);
    Screen::SetSize(w, h);
}

void Display::Present() {
    // Shows what has already been executed; commands still recorded in Graphics need its Flush
    // first.
    if (window_) SDL_RenderPresent(renderer_);
}

void Display::BeginFrame() {
    // A headless display leaves SDL's queue alone, and the handler needs a window to scale
    // positions.
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void Display::Handle(const SDL_Event& e) {
    Engine& engine = Engine::current();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window points to frame pixels (high-density screens have more pixels than points), y up.
    auto toScreen = [&](float x, float y) {
        // In an 800 x 600 point window with a 1600 x 1200 frame, the point 400, 150 becomes 800,
        // 900.
        return Vector2{x * graphics_->width() / float(ww), graphics_->height() - y * graphics_->height() / float(wh)};
    };
    // SDL stamps events in real milliseconds; the game wants them on its own clock. An event that
    // waited longer than the last frame is taken as coming at the start of this one.
    auto gameTime = [](Uint32 timestamp) {
        // At a time scale of 1, with the clock at 10.0 s and a last frame of 16 ms, an event 5 ms
        // old lands at 9.995 and one 40 ms old at 9.984.
        double age = static_cast<double>(SDL_GetTicks() - timestamp) / 1000.0;
        double now = Time::time();
        return std::max(now - Time::unscaledDeltaTime() * Time::timeScale(), now - age * Time::timeScale());
    };
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Releases may go to another window from here on, so what is held is cancelled
                    // before the engine hears of the lost focus.
                    if (input_) input_->CancelAll();
                    engine.SetApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    engine.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also reports a restore when a maximised window returns to its normal
                    // size; only one that follows a minimise may lift the pause.
                    if (minimized_) engine.SetApplicationPaused(false);
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Resized();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window's contents may be gone, and Graphics skips a frame equal to the
                    // last one. Forgetting that one forces a full redraw.
                    graphics_->Invalidate();
                    break;
            }
            break;
        default:
            break;
    }
    // Quitting, focus and resizing above work without an input system; all below needs one.
    if (!input_) return;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL's mouse events made from touches are dropped, since the same fingers arrive as
            // finger events.
            if (e.motion.which != SDL_TOUCH_MOUSEID) input_->MouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            // The position goes first, so that the press or release happens where the pointer is
            // now. Buttons other than the main three only move it.
            input_->MouseMove(toScreen(float(e.button.x), float(e.button.y)));
            if (b >= 0) input_->MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, gameTime(e.button.timestamp));
            break;
        }
        case SDL_MOUSEWHEEL:
            input_->Scroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_KEYDOWN:
            // The cast carries SDL's key symbol over unchanged, so KeyCode must number keys as SDL
            // does.
            if (!e.key.repeat) input_->KeyDown(static_cast<KeyCode>(e.key.keysym.sym), gameTime(e.key.timestamp));
            // Held editing keys repeat as fresh presses so text fields can act on them.
            else if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT ||
                     e.key.keysym.sym == SDLK_DELETE) {
                input_->KeyUp(static_cast<KeyCode>(e.key.keysym.sym));
                input_->KeyDown(static_cast<KeyCode>(e.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            input_->KeyUp(static_cast<KeyCode>(e.key.keysym.sym), gameTime(e.key.timestamp));
            break;
        case SDL_TEXTINPUT:
            input_->TextTyped(e.text.text);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            long long key = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && !fingerIds_.count(key)) {
                // Finds the lowest free id from 10 up. With fingers on 10 and 11, lifting the
                // first frees 10 and the next finger down gets it, so ids stay small while SDL's
                // own may be any number.
                int id = kFirstTouchFinger;
                for (bool used = true; used; ++id) {
                    used = false;
                    for (auto& [k, v] : fingerIds_) used |= v == id;
                    if (!used) break;
                }
                fingerIds_[key] = id;
            }
            auto it = fingerIds_.find(key);
            // Motion or release of a finger whose press was not seen has no id and is ignored.
            if (it == fingerIds_.end()) break;
            // SDL gives finger positions as fractions of the window from the top left, so the
            // frame size scales them directly and y is turned over.
            Vector2 p{e.tfinger.x * graphics_->width(), (1 - e.tfinger.y) * graphics_->height()};
            if (e.type == SDL_FINGERDOWN) input_->PointerDown(it->second, p, gameTime(e.tfinger.timestamp));
            if (e.type == SDL_FINGERMOTION) input_->PointerMove(it->second, p);
            if (e.type == SDL_FINGERUP) {
                input_->PointerUp(it->second, gameTime(e.tfinger.timestamp));
                // Erased only after the release is passed on, since the iterator supplies the id.
                fingerIds_.erase(it);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
