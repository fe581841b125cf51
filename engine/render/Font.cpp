/*
 * Turns UTF-8 text into widths, heights and white bitmaps through SDL_ttf. A string is first given
 * a face by its characters and style; the face's file is read once, and fonts are opened from
 * those bytes at each size. Drawing takes fonts from a cache of recent sizes, while measuring
 * prefers one resizable font per face and remembers widths. These caches are globals without a
 * lock, so calls must not overlap between threads. When a face cannot be had, measuring falls back
 * to estimates and drawing gives null.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {

namespace {
Setting<std::string> g_latinFont("ui.font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
Setting<std::string> g_latinBoldFont("ui.font.bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
Setting<std::string> g_cjkFont("ui.font.cjk", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");

struct Key {
    int face;  // 0 latin, 1 latin bold, 2 cjk
    int size;
    auto operator<=>(const Key&) const = default;
};
// Each font file is read once; a face is opened from those bytes per pixel size. Text is drawn at
// many sizes (best fit, zooming panels), so only the most recently used sizes stay open.
constexpr size_t kOpenSizes = 32;
struct OpenFace {
    TTF_Font* font;
    unsigned long long lastUse;
};
// The map holds the fonts used for drawing, by face and size. SDL_ttf goes on reading from the
// file bytes while a font is open, so those strings must neither change nor be freed before their
// fonts are closed.
struct FontCache : std::map<Key, OpenFace> {
    std::string files[3];  // empty until read (an empty file fails)
    TTF_Font* measuring[3] = {};
    // Means something only while the measuring font of the same face is open.
    int measuringSize[3] = {};
    unsigned long long tick = 0;
    void CloseMeasuring() {
        for (TTF_Font*& f : measuring) {
            if (f) TTF_CloseFont(f);
            // Cleared so that closing again, as the destructor does after CloseAll, is harmless.
            f = nullptr;
        }
    }
    ~FontCache() {
        // A destructor's body runs before its members are destroyed, so the fonts are closed while
        // their bytes still exist; the library is shut down last.
        for (auto& [k, f] : *this) TTF_CloseFont(f.font);
        CloseMeasuring();
        if (TTF_WasInit()) TTF_Quit();
    }
};
FontCache g_fonts;
// Once set, a face is not tried again and its error is logged once; CloseAll leaves this as it is.
bool g_failed[3] = {};

// Widths of the strings measured lately: wrapping and best fit measure the same lines again and again.
constexpr size_t kMeasuredMost = 20000;
// Keyed by size, style and text: "12 abc" for normal and "12b abc" for bold.
std::unordered_map<std::string, float> g_widths;

// CJK punctuation and kana, ideographs, compatibility ideographs, and half and full width forms.
// Hangul syllables, from U+AC00, fall outside.
bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

std::string FacePath(int face) {
    return face == 0 ? g_latinFont.Get() : face == 1 ? g_latinBoldFont.Get() : g_cjkFont.Get();
}

// The face's file, read once; none when the face cannot be had (said once).
const std::string* FaceFile(int face) {
    if (g_failed[face]) return nullptr;
    // The library starts with the first face needed. If it cannot, no face can work, so all three
    // are given up.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("cannot start the font engine: ") + TTF_GetError());
        g_failed[0] = g_failed[1] = g_failed[2] = true;
        return nullptr;
    }
    if (g_fonts.files[face].empty()) {
        std::string path = FacePath(face);
        std::optional<std::string> bytes = FileSystem::Read(path);
        if (!bytes || bytes->empty()) {
            Debug::LogError("cannot open font " + path);
            g_failed[face] = true;
            return nullptr;
        }
        g_fonts.files[face] = std::move(*bytes);
    }
    return &g_fonts.files[face];
}

TTF_Font* OpenAt(int face, int size) {
    const std::string* file = FaceFile(face);
    if (!file) return nullptr;
    // The 1 hands the stream to SDL_ttf to close; the bytes under it are not copied and stay in
    // the cache.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, size);
    if (!f) {
        Debug::LogError("cannot open font " + FacePath(face) + ": " + TTF_GetError());
        g_failed[face] = true;
    }
    return f;
}

// The font returned belongs to the cache, and a later call for another size may close it, so it
// must be used at once and not kept.
TTF_Font* Open(int face, int size) {
    // Sizes past the ends share an entry: 600 is served by the font of 512.
    size = std::clamp(size, 1, 512);
    Key k{face, size};
    if (auto it = g_fonts.find(k); it != g_fonts.end()) {
        it->second.lastUse = ++g_fonts.tick;
        return it->second.font;
    }
    // Opened before anything is evicted, so a failure does not cost a font that works.
    TTF_Font* f = OpenAt(face, size);
    if (!f) return nullptr;
    // With 32 open, a 33rd size closes the one whose last use has the lowest tick.
    if (g_fonts.size() >= kOpenSizes) {
        auto oldest = std::min_element(g_fonts.begin(), g_fonts.end(),
                                       [](auto& l, auto& r) { return l.second.lastUse < r.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        g_fonts.erase(oldest);
    }
    g_fonts[k] = {f, ++g_fonts.tick};
    return f;
}

// A size open already, or the face's measuring font set to it: best fit tries many sizes it never
// draws, and setting a face's size costs far less than opening the face again.
TTF_Font* Measuring(int face, int size) {
    size = std::clamp(size, 1, 512);
    if (auto it = g_fonts.find(Key{face, size}); it != g_fonts.end()) {
        it->second.lastUse = ++g_fonts.tick;
        return it->second.font;
    }
    TTF_Font*& f = g_fonts.measuring[face];
    int& at = g_fonts.measuringSize[face];
    if (!f) {
        f = OpenAt(face, size);
        at = size;
    } else if (at != size && TTF_SetFontSize(f, size) == 0) {
        at = size;
    }
    // If the size could not be set, the font is still at its old one and would measure wrongly, so
    // the drawing cache supplies one instead.
    return f && at == size ? f : Open(face, size);
}

// The CJK face has no bold file: it is drawn bold by style.
TTF_Font* For(std::string_view text, int size, FontStyle style, TTF_Font* (*open)(int, int) = Open) {
    // One CJK character is enough to send the whole string, Latin letters included, to that face.
    if (Font::NeedsCjkFace(text)) {
        TTF_Font* f = open(2, size);
        // Set on each call, normal too, because both styles share this font and the last one would
        // linger.
        if (f) TTF_SetFontStyle(f, style == FontStyle::Bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        return f;
    }
    return open(style == FontStyle::Bold ? 1 : 0, size);
}
}  // namespace

// The lead byte gives the length and its low bits start the value: C3 A9 is two bytes, 3 from the
// first and 0x29 from the second, giving U+00E9. Needs i to be inside the string.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end uses up one byte only, so
    // decoding picks up again at the next byte and loops over it still end.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += len;
    return cp;
}

// Each malformed byte counts as one, in step with the offsets below.
size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) NextCodePoint(s, i);
    return n;
}

// In "aéb" the index 2 is at byte 3, as é takes two.
size_t CodePointOffset(std::string_view s, size_t n) {
    size_t i = 0;
    while (n-- > 0 && i < s.size()) NextCodePoint(s, i);
    return i;
}

bool Font::NeedsCjkFace(std::string_view s) {
    for (size_t i = 0; i < s.size();)
        if (IsCjk(NextCodePoint(s, i))) return true;
    return false;
}

// Really opens the Latin face at size 16 and keeps it cached; it says nothing of the bold or CJK
// files.
bool Font::Available() { return Open(0, 16) != nullptr; }

float Font::MeasureWidth(std::string_view text, int size, FontStyle style) {
    if (text.empty()) return 0;
    std::string key = std::to_string(size) + (style == FontStyle::Bold ? "b " : " ");
    key += text;
    if (auto it = g_widths.find(key); it != g_widths.end()) return it->second;
    TTF_Font* f = For(text, size, style, Measuring);
    // Five characters at size 20 are taken as 55 wide. The estimate is not remembered.
    if (!f) return 0.55f * size * CodePointCount(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    // Emptied as a whole when full, which needs no record of use; lines still in play are simply
    // measured again.
    if (g_widths.size() >= kMeasuredMost) g_widths.clear();
    g_widths.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

float Font::LineHeight(int size, bool cjk) {
    TTF_Font* f = Measuring(cjk ? 2 : 0, size);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 1.17f * size;
}

float Font::GlyphHeight(std::string_view text, int size) {
    TTF_Font* f = For(text, size, FontStyle::Normal);
    if (!f) return static_cast<float>(size);
    // Both start at the baseline, so the span includes it: glyphs reaching 9 above and 4 below
    // give 13, and a lone high mark is measured down from its top to the baseline.
    int top = 0, bottom = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        int minx, maxx, miny, maxy, adv;
        if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv) == 0) {
            top = std::max(top, maxy);
            bottom = std::min(bottom, miny);
        }
    }
    return static_cast<float>(top - bottom);
}

std::shared_ptr<Bitmap> Font::RenderLine(std::string_view text, int size, FontStyle style) {
    if (text.empty()) return nullptr;
    TTF_Font* f = For(text, size, style);
    if (!f) return nullptr;
    // White leaves the colour to the tint given when the bitmap is drawn.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    // Brings the pixels into the order a Bitmap holds, bytes R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto bmp = std::make_shared<Bitmap>(rgba->w, rgba->h);
    // Row by row, since a surface may pad its rows while the bitmap's are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bmp->pixels() + size_t(y) * rgba->w, static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return bmp;
}

// Fonts are closed before their bytes are cleared. The library stays started, so the next call
// reads the files again, from whatever paths the settings then hold.
void Font::CloseAll() {
    for (auto& [k, f] : g_fonts) TTF_CloseFont(f.font);
    g_fonts.clear();
    g_fonts.CloseMeasuring();
    for (std::string& file : g_fonts.files) file.clear();
    g_widths.clear();
}

}  // namespace engine
