// Breaks text into lines for a width (spaces, "\n", and between Japanese characters) and measures it,
// at a font size in layout units drawn at a pixel scale.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

struct TextLayout {
    struct Line {
        std::string text;
        float width = 0;
    };
    std::vector<Line> lines;
    int fontSize = 0;
    float lineHeight = 0;  // one line, in layout units
    float lineSpacing = 1;
    float width() const;
    float height() const;

    // maxWidth below 0: no wrapping. scale: pixels per layout unit (text is measured as drawn).
    static TextLayout Make(const std::string& text, int fontSize, FontStyle style, float maxWidth, float lineSpacing = 1,
                           float scale = 1);
    static int PixelSize(int fontSize, float scale);
};

}  // namespace engine
