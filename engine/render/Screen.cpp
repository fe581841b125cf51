/*
 * Keeps one surface size for the whole program; SetSize ignores a pair unless both values are
 * positive.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
    if (w > 0 && h > 0) {
        g_width = w;
        g_height = h;
    }
}

}  // namespace engine
