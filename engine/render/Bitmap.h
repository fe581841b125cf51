// An RGBA image in memory (rows top to bottom) with anti-aliased shape drawing, PNG reading and writing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace engine {

class Bitmap {
public:
    Bitmap(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the life of the process; renderers key their textures by it.
    uint64_t id() const { return id_; }
    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }
    // Packed as bytes R, G, B, A in memory.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // Shapes in pixel coordinates with y up from the bottom edge; colour may be a vertical or horizontal
    // gradient from `color` to `color2`. Coverage is anti-aliased by 4x4 supersampling.
    struct Paint {
        Color color = Color::white();
        Color color2 = Color::white();
        enum Gradient { None, Vertical, Horizontal } gradient = None;
        Rect bounds;  // the extent the gradient spans
    };
    void FillPolygon(const std::vector<Vector2>& points, const Paint& paint);
    void FillRoundedRect(Rect r, float radius, const Paint& paint);
    void FillCircle(Vector2 center, float radius, const Paint& paint);
    void StrokeLine(const std::vector<Vector2>& points, float width, const Paint& paint);
    // Blends another bitmap tinted by colour with its bottom-left corner at (x, y).
    void Blit(const Bitmap& src, int x, int y, Color tint);

    static std::shared_ptr<Bitmap> LoadPng(const std::string& path);
    bool SavePng(const std::string& path) const;

private:
    void FillCoverage(const std::vector<std::vector<Vector2>>& contours, const Paint& paint);
    void Blend(int x, int y, Color c, float coverage);
    int width_, height_;
    uint64_t id_;
    std::vector<uint32_t> pixels_;
};

// Outline points of shapes, shared by the bitmap painter and the renderers.
namespace Shapes {
std::vector<Vector2> RoundedRect(Rect r, float radius, int segmentsPerCorner = 8);
std::vector<Vector2> Circle(Vector2 center, float radius, int segments = 48);
}  // namespace Shapes

}  // namespace engine
