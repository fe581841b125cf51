// The size of the drawing surface in pixels, set by the window or the headless display.
#pragma once

namespace engine {

struct Screen {
    static int width();
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
    static void SetSize(int width, int height);
};

}  // namespace engine
