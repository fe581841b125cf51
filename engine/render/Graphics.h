// Drawing onto the frame through an SDL renderer: textured quads, polygons, lines, circles, text lines,
// a rectangular clip, and reading the frame back. Coordinates are screen pixels, origin bottom-left.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"

struct SDL_Renderer;
struct SDL_Texture;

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
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    void FillRect(Rect r, Color color);
    void FillRoundedRect(Rect r, float radius, Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    void DrawPolyline(const std::vector<Vector2>& points, float width, Color color, bool closed = false);

    // A cached white rendering of one line of text.
    std::shared_ptr<Bitmap> TextLine(const std::string& utf8, int pixelSize, FontStyle style);

    // The frame as a bitmap, and as a PNG file.
    std::shared_ptr<Bitmap> ReadPixels();
    bool SaveScreenshot(const std::string& path);

    // Forgets textures of bitmaps that are gone and text lines not drawn for a while.
    void EndFrame();
    int trianglesThisFrame() const { return triangles_; }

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
        bool opaque = false;  // every pixel fully covering: drawn without blending
        int blend = -1;       // the blend mode last set on the texture
    };
    Entry* TextureFor(const std::shared_ptr<Bitmap>& bmp, bool grey);
    // Blending only where something shows through: opaque drawing copies pixels.
    void UseDrawBlend(bool blend);
    void UseTextureBlend(Entry& e, bool blend);
    // An axis-aligned textured quad as one scaled copy; false when it has to go as triangles.
    bool CopyQuad(Entry& e, const Vector2 corners[4], Color color, const std::shared_ptr<Bitmap>& texture, Rect uv);
    SDL_Renderer* renderer_;
    int width_, height_;
    std::optional<Rect> clip_;
    uint32_t textureFormat_ = 0;
    int drawBlend_ = -1;
    std::unordered_map<uint64_t, Entry> textures_;  // id * 2 + grey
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
