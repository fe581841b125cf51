// Drawing onto the frame through an SDL renderer: textured quads, polygons, lines, circles, text lines,
// a rectangular clip, and reading the frame back. Coordinates are screen pixels, origin bottom-left.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

namespace engine {

class Graphics {
public:
    Graphics(SDL_Renderer* renderer, int width, int height);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

    void Clear(Color c);
    // Intersected with nothing: the caller keeps its own stack. Null switches clipping off.
    void SetClip(const Rect* r);
    const std::optional<Rect>& clip() const { return clip_; }

    // A quad with corners bottom-left, top-left, top-right, bottom-right; uv is the texture region in
    // pixels (origin bottom-left). grey draws the texture's grey-scale copy.
    void DrawQuad(const Vector2 corners[4], Color color, const std::shared_ptr<Bitmap>& texture = nullptr, Rect uv = {},
                  bool grey = false);
    // Triangles as vertex triplets; uvs (normalised, origin bottom-left) only with a texture.
    void DrawTriangles(const std::vector<Vector2>& vertices, Color color, const std::shared_ptr<Bitmap>& texture = nullptr,
                       const std::vector<Vector2>& uvs = {}, bool grey = false);
    // A simple polygon by its outline; `triangles`, when known, its triangulation for the renderers
    // that draw triangles (the software one fills the outline row by row).
    void FillPolygon(const std::vector<Vector2>& points, Color color, const std::vector<Vector2>* triangles = nullptr);
    bool software() const { return software_; }
    void FillRect(Rect r, Color color);
    void FillRoundedRect(Rect r, float radius, Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    void DrawPolyline(const std::vector<Vector2>& points, float width, Color color, bool closed = false);

    // A cached white rendering of one line of text.
    std::shared_ptr<Bitmap> TextLine(const std::string& utf8, int pixelSize, FontStyle style);

    // The frame as a bitmap, and as a PNG file.
    std::shared_ptr<Bitmap> ReadPixels();
    bool SaveScreenshot(const std::string& path);

    // Draws what the frame recorded since Clear, unless it is what the last frame drew (the target
    // still shows that); true when the frame changed and wants presenting.
    bool Flush();
    // The next frame is drawn whatever it holds (the window was uncovered or resized).
    void Invalidate();

    // Forgets textures of bitmaps that are gone or not drawn for a while (the pictures of a scene
    // left behind), and text lines not drawn for a while.
    void EndFrame();
    int trianglesThisFrame() const { return triangles_; }

    // The surface a software renderer draws into, asked for at each frame (a window's changes with its
    // size). With it, see-through plain fills are blended straight into its pixels, to the same bytes
    // SDL's blending gives but several pixels at a time.
    void SetSoftwareTarget(std::function<SDL_Surface*()> target) { softwareTarget_ = std::move(target); }
    // Off, SDL draws every command as asked, without kept scaled copies or blending of our own (the
    // pixels to compare with).
    void SetShortcuts(bool on) { shortcuts_ = on; }

    // Triangle indices of a simple polygon (either winding), by ear clipping.
    static std::vector<int> Triangulate(const std::vector<Vector2>& points);
    // Triangles (vertex triplets) filling a simple polygon. A polygon monotone along x or y (a hill
    // profile, a rounded panel) becomes one narrow strip per vertex step: a software rasteriser walks
    // each triangle's bounding box, and ear clipping makes frame-wide slivers of such outlines.
    static std::vector<Vector2> FillTriangles(const std::vector<Vector2>& points);

private:
    struct Entry {
        std::weak_ptr<Bitmap> bitmap;
        SDL_Texture* texture = nullptr;
        uint64_t key = 0;
        bool opaque = false;  // every pixel fully covering: drawn without blending
        long long lastUsed = 0;  // frame
        // Small source regions found all one colour or not (by x, y, w, h): a copy of a plain one (the
        // stretched middle of a panel) is a filled rectangle, which SDL blends far faster than a
        // stretched, tinted picture.
        std::map<std::array<int, 4>, std::optional<SDL_Color>> plainRegions = {};
    };
    std::optional<SDL_Color> PlainColour(Entry& e, const Bitmap& bmp, SDL_Rect src);
    Entry* TextureFor(const std::shared_ptr<Bitmap>& bmp, bool grey);
    // An axis-aligned textured quad as one scaled copy; false when it has to go as triangles.
    bool CopyQuad(Entry& e, const Vector2 corners[4], Color color, const std::shared_ptr<Bitmap>& texture, Rect uv);
    // What the frame asks of the renderer, kept until it is shown. Blending is asked for only where
    // something shows through: opaque drawing copies pixels.
    struct Command {
        enum Kind : uint8_t { kClear, kClip, kGeometry, kCopy, kFill, kOutline } kind;
        uint8_t blend = 0, flip = 0;
        uint64_t textureKey = 0;
        SDL_Texture* texture = nullptr;
        SDL_Color color{};
        SDL_Rect rect{}, target{};  // clip (w < 0: none), fill, or copy source and target
        std::vector<SDL_Vertex> vertices = {};
        SDL_Rect clipped{0, 0, -1, -1};  // the clip it is drawn under (w < 0: none)
        bool operator==(const Command& o) const;
    };
    // The pixels a command may touch, within its clip and the frame.
    SDL_Rect Bounds(const Command& c) const;
    // The regions where this frame differs from the last one, at most a few rectangles; empty when
    // the frame is better drawn whole.
    std::vector<SDL_Rect> Damage() const;
    // Draws the list; with an area, only within it (the rest of the target keeps the last frame).
    void Execute(const std::vector<Command>& list, const SDL_Rect* area = nullptr);
    // A plain-coloured outline on the software renderer, row by row: the pixels whose centres lie
    // inside, as one rectangle per run into runs_ (SDL's rasteriser walks the whole box of every one
    // of the triangulation's slivers).
    void FillOutline(const Command& c);
    struct Edge {
        float top, bottom, start, x, slope;  // x at the top, in the current row, per row down
    };
    std::vector<Edge> edges_, active_;
    std::vector<uint8_t> leftParity_;
    std::vector<SDL_Rect> runs_;
    std::vector<Command> commands_, previous_;
    std::function<SDL_Surface*()> softwareTarget_;
    bool shortcuts_ = true;
    // The target to blend plain fills into this pass, or null (SDL does it).
    SDL_Surface* BlendTarget() const;
    // A see-through plain fill of one rectangle within the clip, straight into the target.
    void BlendFill(SDL_Surface* target, SDL_Rect r, SDL_Color c, const SDL_Rect* clip);
    // An opaque plain fill, straight into the target.
    void CopyFill(SDL_Surface* target, SDL_Rect r, SDL_Color c, const SDL_Rect* clip);
    // Whether the command overwrites every pixel of the area.
    bool Covers(const Command& c, const SDL_Rect& area) const;
    SDL_Renderer* renderer_;
    int width_, height_;
    std::optional<Rect> clip_;
    uint32_t textureFormat_ = 0;
    bool software_ = false;

    std::unordered_map<uint64_t, Entry> textures_;  // id * 2 + grey
    // Copies drawn scaled, kept at their drawn size on the software renderer and drawn from there
    // with their tint as SDL would draw them (its scaled and tinted blends go pixel by pixel through
    // its generic path, and a scaled copy reaching past the frame through a scratch picture); tinted
    // ones at their own size, text lines among them (white pictures drawn in their colour), are
    // drawn so straight from their pictures.
    struct ScaledKey {
        uint64_t texture;
        int x, y, w, h, targetW, targetH;
        auto operator<=>(const ScaledKey&) const = default;
    };
    // An ARGB8888 picture whose pixels are taken from, and given back to, the process's pool.
    class PooledSurface {
    public:
        PooledSurface() = default;
        PooledSurface(int w, int h);
        ~PooledSurface() { Release(); }
        PooledSurface(PooledSurface&& o) noexcept { *this = std::move(o); }
        PooledSurface& operator=(PooledSurface&& o) noexcept;
        SDL_Surface* get() const { return surface_; }

    private:
        void Release();
        SDL_Surface* surface_ = nullptr;
        std::unique_ptr<uint32_t[]> pixels_;
        size_t capacity_ = 0;
    };
    struct ScaledEntry {
        PooledSurface pixels;
        long long lastUsed = 0;
    };
    std::map<ScaledKey, ScaledEntry> scaled_;
    // The sizes a picture was last asked for without a kept copy, and when.
    struct Missed {
        int w = 0, h = 0;
        long long frame = -1000;
    };
    std::unordered_map<uint64_t, std::array<Missed, 4>> missed_;
    long long scaledPixels_ = 0, largeScaledPixels_ = 0;
    // A scaled or tinted copy drawn by the game, as SDL would draw it; false when SDL has to.
    bool DrawOwn(SDL_Surface* target, const Command& c, const SDL_Rect* clip);
    // How a scaled copy is kept: the region of the texture, the size it is scaled to, and the part
    // of that the command copies.
    struct Sizing {
        SDL_Rect from;
        int w, h;
        SDL_Rect source;
    };
    Sizing SizingOf(const Command& c) const;
    // The command's picture, when its pixels are the texture's and hold the region.
    std::shared_ptr<Bitmap> PictureOf(const Command& c, const SDL_Rect& from) const;
    // A region of the scaled copy, sampled from the picture as SDL samples it, in the target's order.
    void Sample(const Bitmap& bmp, const Sizing& z, SDL_Rect region, uint32_t* out, int stride);
    std::vector<int> columns_;
    PooledSurface scratch_;
    // The copy at the command's scale, untinted (ARGB8888), or null (not kept).
    SDL_Surface* ScaledCopy(const Command& c, const Sizing& z);
    // Pixels to copy from: a kept copy (ARGB8888) or a picture (bytes R, G, B, A).
    struct Source {
        SDL_Surface* surface;  // the kept copy, if it is one
        const uint32_t* pixels;
        int stride;  // pixels a row
        bool rgba = false;
    };
    // The source's region `from` drawn at `to` (within the command's target) with the command's
    // tint, as SDL would draw the command.
    void DrawKept(SDL_Surface* target, const Source& source, SDL_Rect from, SDL_Rect to, const Command& c,
                  const SDL_Rect* clip);
    void DropScaled(const std::function<bool(const ScaledKey&, const ScaledEntry&)>& drop);
    struct TextKey {
        std::string text;
        int size;
        int style;
        auto operator<=>(const TextKey&) const = default;
    };
    struct TextEntry {
        std::shared_ptr<Bitmap> bitmap;
        long long lastUsed = 0;
    };
    std::map<TextKey, TextEntry> text_;
    long long frame_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
