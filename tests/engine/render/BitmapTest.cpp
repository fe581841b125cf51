#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/Bitmap.h"

using engine::Bitmap;
using engine::Color;
using engine::Vector2;

namespace {
// What a pixel should hold of a shape (non-zero winding): at each of four sub-rows through it, the
// length of its row inside the shape, a quarter each.
float Coverage(const std::vector<Vector2>& shape, int px, int py) {
    float sum = 0;
    for (int k = 0; k < 4; ++k) {
        float sy = py + (k + 0.5f) / 4;
        std::vector<std::pair<float, int>> xs;
        for (size_t i = 0; i < shape.size(); ++i) {
            Vector2 a = shape[i], b = shape[(i + 1) % shape.size()];
            if ((a.y <= sy) == (b.y <= sy)) continue;
            xs.push_back({a.x + (b.x - a.x) * (sy - a.y) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += xs[i].second;
            if (winding != 0)
                sum +=
                    std::max(0.0f, std::min(xs[i + 1].first, px + 1.0f) - std::max(xs[i].first, float(px))) /
                    4;
        }
    }
    return std::clamp(sum, 0.0f, 1.0f);
}
}  // namespace

// Wide and narrow, convex and crossing themselves, inside and past the edges: every pixel holds the
// shape's share of it, over nothing and blended over a ground.
TEST(Bitmap, ShapesCoverEachPixelByTheShareOfItsSubRowsInside) {
    constexpr int W = 61, H = 37;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-8, W + 8), y(-8, H + 8);
    std::vector<std::vector<Vector2>> shapes = {
        {{-3, -3}, {W + 3.0f, -3}, {W + 3.0f, H + 3.0f}, {-3, H + 3.0f}},  // the whole picture
        {{2.25f, 3.5f}, {58.75f, 3.5f}, {58.75f, 30.1f}, {2.25f, 30.1f}},  // wide, fractional edges
        {{10, 1}, {10.4f, 1}, {30, 36}, {29.6f, 36}},                      // a sliver
        {{5, 5}, {55, 30}, {55, 5}, {5, 30}},                              // a bow tie
    };
    for (int i = 0; i < 40; ++i) {
        std::vector<Vector2> s(3 + i % 10);
        for (Vector2& p : s) p = {x(random), y(random)};
        shapes.push_back(s);
    }
    const Color ground{0.2f, 0.6f, 0.4f, 1}, paint{1, 0.5f, 0.1f, 0.6f};
    for (size_t n = 0; n < shapes.size(); ++n) {
        Bitmap bare(W, H), over(W, H);
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) over.SetPixel(px, py, ground);
        bare.FillPolygon(shapes[n], {});
        Bitmap::Paint see;
        see.color = paint;
        over.FillPolygon(shapes[n], see);
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                float c = Coverage(shapes[n], px, py), a = paint.a * c;
                ASSERT_NEAR(bare.GetPixel(px, py).a, c, 1.01f / 255)
                    << "shape " << n << " at " << px << "," << py;
                ASSERT_NEAR(over.GetPixel(px, py).r, paint.r * a + ground.r * (1 - a), 1.51f / 255)
                    << "shape " << n << " at " << px << "," << py;
                ASSERT_NEAR(over.GetPixel(px, py).g, paint.g * a + ground.g * (1 - a), 1.51f / 255)
                    << "shape " << n << " at " << px << "," << py;
            }
    }
}
