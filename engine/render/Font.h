// Fonts for text: one face for Latin and Cyrillic scripts, one for Japanese, chosen per string;
// measuring (advances, line height) and drawing lines of text into bitmaps.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

struct _TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold };

class Font {
public:
    // The face that covers every character of the text.
    static bool NeedsCjkFace(std::string_view utf8);
    // Width in pixels of one line at a pixel size; line height (ascent to next line) likewise.
    static float MeasureWidth(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal);
    static float LineHeight(int pixelSize, bool cjk = false);
    // The tallest glyph of the text (ascent above baseline to lowest descent).
    static float GlyphHeight(std::string_view utf8, int pixelSize);
    // One line drawn white on transparent; null for empty text or when no font can be opened.
    static std::shared_ptr<Bitmap> RenderLine(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal);
    // False when the font files cannot be opened (the text then measures by an estimate and draws nothing).
    static bool Available();
    // Closes every open face (tests, shutdown).
    static void CloseAll();
};

// Decodes one code point from UTF-8, advancing i; invalid bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);
// Number of code points.
size_t CodePointCount(std::string_view s);
// Byte offset of the code point at index n (clamped to the end).
size_t CodePointOffset(std::string_view s, size_t n);

}  // namespace engine
