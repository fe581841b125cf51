#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Display.h"

#include <SDL.h>

using namespace engine;

TEST(Graphics, TrianglesReachingFarOffTheFrameFillExactlyWhatTheyCover) {
    auto display = Display::OpenHeadless(200, 100);
    ASSERT_TRUE(display);
    Graphics& g = display->graphics();
    for (float far : {1e3f, 1e5f, 1e7f}) {
        g.Clear(Color::black());
        // Everything with x + y <= 150 is inside; the corners lie far outside the frame.
        g.DrawTriangles({{-far, -far}, {far + 150, -far}, {-far, far + 150}}, Color::white());
        auto frame = g.ReadPixels();
        struct Case {
            int x, y;
            bool inside;
        } cases[] = {{2, 2, true},     {100, 30, true},  {20, 98, true},
                     {120, 50, false}, {198, 98, false}, {197, 2, false}};
        for (const Case& c : cases)
            EXPECT_EQ(frame->GetPixel(c.x, c.y).r > 0.5f, c.inside)
                << "at " << c.x << "," << c.y << " reach " << far;
    }
}

namespace {
float Area(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(a) / 2;
}
float TrianglesArea(const std::vector<Vector2>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) a += Area({t[i], t[i + 1], t[i + 2]});
    return a;
}
}  // namespace

TEST(Graphics, FilledPolygonsCoverTheirAreaExactlyInNarrowStripsOrEars) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        size_t maxTriangles;
    } cases[] = {
        // A hill: a profile over a flat bottom (monotone along x), with a vertical cliff.
        {"hill", {{0, -50}, {0, 40}, {30, 38}, {30, 20}, {80, 5}, {200, 0}, {260, -3}, {260, -50}}, 12},
        // A tall tower leaning back and forth: monotone along y only.
        {"tower", {{0, 0}, {10, 0}, {14, 50}, {8, 100}, {-2, 100}, {4, 50}}, 6},
        // A spiral-like notch turns back along both axes: ear clipping.
        {"notch", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 60}, {60, 60}, {60, 40}, {0, 40}}, 6},
        {"triangle", {{0, 0}, {5, 0}, {0, 5}}, 1},
    };
    for (const Case& c : cases) {
        auto tris = Graphics::FillTriangles(c.outline);
        EXPECT_NEAR(TrianglesArea(tris), Area(c.outline), 1e-2f) << c.name;
        EXPECT_LE(tris.size() / 3, c.maxTriangles) << c.name;
    }
    // Backwards winding and fewer than three points.
    std::vector<Vector2> hill = cases[0].outline;
    std::reverse(hill.begin(), hill.end());
    EXPECT_NEAR(TrianglesArea(Graphics::FillTriangles(hill)), Area(hill), 1e-2f);
    EXPECT_TRUE(Graphics::FillTriangles({{0, 0}, {1, 1}}).empty());
}

TEST(Graphics, AFrameLikeTheLastIsNotDrawnAgainYetStaysReadable) {
    auto display = Display::OpenHeadless(64, 32);
    ASSERT_TRUE(display);
    Graphics& g = display->graphics();
    auto frame = [&](Color c) {
        g.Clear(Color::black());
        g.FillRect({8, 8, 16, 16}, c);
    };
    frame(Color::white());
    EXPECT_TRUE(g.Flush());
    frame(Color::white());
    EXPECT_FALSE(g.Flush());
    EXPECT_GT(g.ReadPixels()->GetPixel(12, 12).r, 0.9f);
    frame({1, 0, 0, 1});
    EXPECT_TRUE(g.Flush());
    frame({1, 0, 0, 1});
    g.Invalidate();  // the window was uncovered
    EXPECT_TRUE(g.Flush());
    // Drawing without a clear (a picture built up call by call) is always carried out.
    g.FillRect({30, 8, 4, 4}, {0, 0, 1, 0.5f});
    g.FillRect({30, 8, 4, 4}, {0, 0, 1, 0.5f});
    auto twice = g.ReadPixels()->GetPixel(31, 9);
    EXPECT_GT(twice.b, 0.7f);
}

// A frame drawn again only where it differs from the last one holds the very pixels of the frame
// drawn whole: a moving see-through box over a scaled picture, a clip that narrows, a shape that
// comes and goes, a picture scaled past the frame's edge.
TEST(Graphics, AFrameDrawnOnlyWhereItChangedMatchesItDrawnWhole) {
    auto cut = Display::OpenHeadless(160, 90), whole = Display::OpenHeadless(160, 90);
    ASSERT_TRUE(cut && whole);
    auto picture = std::make_shared<Bitmap>(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) picture->SetPixel(x, y, {x / 3.0f, y / 3.0f, 1, 0.4f + 0.2f * x});
    auto draw = [&](Graphics& g, int step) {
        g.Clear({0.1f, 0.2f, 0.3f, 1});
        Vector2 fixed[4] = {{60, 20}, {60, 60}, {100, 60}, {100, 20}};
        g.DrawQuad(fixed, Color::white(), picture, {0, 0, 4, 4});
        float edge = 130.0f + step;
        Vector2 over[4] = {{edge, 70}, {edge, 110}, {edge + 40, 110}, {edge + 40, 70}};
        if (step < 4) g.DrawQuad(over, Color::white(), picture, {0, 0, 4, 4});
        g.FillRect({float(10 + step * 13), 30, 24, 14}, {1, 0.5f, 0, 0.6f});
        Rect clip{100, 0, 50.0f - step * 6, 90};
        g.SetClip(&clip);
        g.FillCircle({125, 45}, 20, {0, 1, 0, 0.8f});
        g.SetClip(nullptr);
        if (step % 2) g.FillPolygon({{5, 60}, {40, 85}, {30, 60}}, Color::white());
    };
    for (int step = 0; step < 6; ++step) {
        draw(cut->graphics(), step);
        cut->graphics().Flush();
        cut->graphics().EndFrame();
        draw(whole->graphics(), step);
        whole->graphics().Invalidate();
        whole->graphics().Flush();
        whole->graphics().EndFrame();
        auto a = cut->graphics().ReadPixels(), b = whole->graphics().ReadPixels();
        size_t differ = 0;
        for (size_t i = 0; i < size_t(160 * 90); ++i) differ += a->pixels()[i] != b->pixels()[i];
        EXPECT_EQ(differ, 0u) << "step " << step;
    }
}

TEST(Graphics, TexturedQuadsAreCopiedMirroredAndCutToTheFrame) {
    auto display = Display::OpenHeadless(100, 100);
    ASSERT_TRUE(display);
    Graphics& g = display->graphics();
    // Left half red, right half green, lower half of the green see-through.
    auto bmp = std::make_shared<Bitmap>(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) bmp->SetPixel(x, y, x < 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, y < 2 ? 0.0f : 1.0f});
    Rect uv{0, 0, 4, 4};
    struct Case {
        const char* name;
        Vector2 corners[4];
        Vector2 redAt, greenAt, clearAt;
    } cases[] = {
        {"upright", {{10, 10}, {10, 50}, {50, 50}, {50, 10}}, {20, 40}, {40, 40}, {40, 20}},
        {"mirrored", {{50, 10}, {50, 50}, {10, 50}, {10, 10}}, {40, 40}, {20, 40}, {20, 20}},
        {"upside down", {{10, 50}, {10, 10}, {50, 10}, {50, 50}}, {20, 20}, {40, 20}, {40, 40}},
        // Magnified far past the frame on every side: only what shows is copied.
        {"huge", {{-40000, -40000}, {-40000, 40050}, {40100, 40050}, {40100, -40000}}, {20, 50}, {60, 50}, {60, 20}},
    };
    for (const Case& c : cases) {
        g.Clear(Color::black());
        g.DrawQuad(c.corners, Color::white(), bmp, uv);
        auto frame = g.ReadPixels();
        auto at = [&](Vector2 p) { return frame->GetPixel(int(p.x), int(p.y)); };
        EXPECT_GT(at(c.redAt).r, 0.9f) << c.name;
        EXPECT_GT(at(c.greenAt).g, 0.9f) << c.name;
        EXPECT_LT(at(c.clearAt).g + at(c.clearAt).r, 0.1f) << c.name;
    }
}

// A small see-through picture drawn scaled is kept at its drawn size: the kept copy blends like the
// first drawing, a tint still applies, and a new picture of the same size never shows the old one.
TEST(Graphics, ScaledSeeThroughCopiesBlendTheSameWhenKeptAndGoWithTheirPicture) {
    auto display = Display::OpenHeadless(64, 64);
    ASSERT_TRUE(display);
    Graphics& g = display->graphics();
    auto picture = [](Color c) {
        auto bmp = std::make_shared<Bitmap>(4, 4);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) bmp->SetPixel(x, y, x < 2 ? c : Color{c.r, c.g, c.b, 0.5f});
        return bmp;
    };
    Vector2 corners[4] = {{8, 8}, {8, 40}, {40, 40}, {40, 8}};  // eight times larger
    auto draw = [&](const std::shared_ptr<Bitmap>& bmp, Color tint) {
        g.Clear({0, 0, 1, 1});
        g.DrawQuad(corners, tint, bmp, {0, 0, 4, 4});
        g.Invalidate();
        g.Flush();
        g.EndFrame();
        return g.ReadPixels();
    };
    auto red = picture({1, 0, 0, 1});
    auto first = draw(red, Color::white());
    auto kept = draw(red, Color::white());
    for (Vector2 p : {Vector2{12, 20}, Vector2{36, 20}, Vector2{4, 4}}) {
        Color a = first->GetPixel(int(p.x), int(p.y)), b = kept->GetPixel(int(p.x), int(p.y));
        EXPECT_NEAR(a.r, b.r, 0.01f);
        EXPECT_NEAR(a.b, b.b, 0.01f);
    }
    EXPECT_GT(kept->GetPixel(12, 20).r, 0.9f);
    EXPECT_NEAR(kept->GetPixel(36, 20).r, 0.5f, 0.05f);  // half over the blue
    EXPECT_NEAR(kept->GetPixel(36, 20).b, 0.5f, 0.05f);
    EXPECT_LT(draw(red, {1, 1, 1, 0.5f})->GetPixel(12, 20).r, 0.6f);
    red.reset();
    draw(picture({0, 1, 0, 1}), Color::white());  // the red one's copies go at the end of its frame
    auto green = draw(picture({0, 1, 0, 1}), Color::white());
    EXPECT_GT(green->GetPixel(12, 20).g, 0.9f);
    EXPECT_LT(green->GetPixel(12, 20).r, 0.1f);
}

TEST(Display, TheFittedWindowIsTheLargestOfItsAspectInsideTheUsableArea) {
    struct Case {
        Display::WindowRect usable;
        int top, left, bottom, right;
        Display::WindowRect expected;
    };
    const Case cases[] = {
        // A 1024 x 768 desktop with a 32-point panel on top: the window no longer starts left of it.
        {{0, 32, 1024, 736}, 0, 0, 0, 0, {0, 112, 1024, 576}},
        // Borders count against the room; the frame is centred, the window's client area inside it.
        {{0, 0, 1920, 1040}, 30, 2, 2, 2, {64, 30, 1792, 1008}},
        // A wide desktop limits the height; a second display's offset is kept.
        {{1920, 0, 2560, 1080}, 0, 0, 0, 0, {1920 + 320, 0, 1920, 1080}},
        // A desktop smaller than its borders still gives a window.
        {{0, 0, 10, 10}, 20, 20, 20, 20, {20, 20, 1, 1}},
    };
    for (const Case& c : cases) {
        Display::WindowRect r = Display::FitWindow(c.usable, c.top, c.left, c.bottom, c.right, 16.0f / 9.0f);
        EXPECT_EQ(r, c.expected) << c.usable.width << "x" << c.usable.height << " -> " << r.x << "," << r.y << " "
                                 << r.width << "x" << r.height;
    }
}

namespace {
// A picture of random pixels, opaque or see-through.
std::shared_ptr<Bitmap> RandomPicture(int w, int h, bool opaque, uint32_t seed = 7) {
    auto bmp = std::make_shared<Bitmap>(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            seed = seed * 1664525u + 1013904223u;
            bmp->SetPixel(x, y, {(seed >> 8 & 255) / 255.0f, (seed >> 16 & 255) / 255.0f, (seed >> 24) / 255.0f,
                                 opaque ? 1.0f : (seed & 255) / 255.0f});
        }
    return bmp;
}

// The corners of an axis-aligned quad, as DrawQuad takes them.
void Quad(float x0, float y0, float x1, float y1, Vector2 (&q)[4]) {
    q[0] = {x0, y0}, q[1] = {x0, y1}, q[2] = {x1, y1}, q[3] = {x1, y0};
}

// Two software targets of one frame format over the same random background: the first draws as the
// game does, the second has SDL draw every command as asked.
struct SoftwareTargets {
    static constexpr int kW = 97, kH = 61;
    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<Graphics> graphics;
    } targets[2];
    Uint32 format;

    explicit SoftwareTargets(Uint32 f) : format(f) {
        for (Target& t : targets) {
            t.surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
            uint32_t seed = 12345;
            auto* px = static_cast<uint32_t*>(t.surface->pixels);
            for (int i = 0; i < kW * kH; ++i) px[i] = seed = seed * 1664525u + 1013904223u;
            if (format == SDL_PIXELFORMAT_RGB888)
                for (int i = 0; i < kW * kH; ++i) px[i] &= 0x00ffffffu;
            t.renderer = SDL_CreateSoftwareRenderer(t.surface);
            t.graphics = std::make_unique<Graphics>(t.renderer, kW, kH);
            t.graphics->SetSoftwareTarget([s = t.surface] { return s; });
        }
        targets[1].graphics->SetShortcuts(false);
    }
    ~SoftwareTargets() {
        for (Target& t : targets) {
            t.graphics.reset();
            SDL_DestroyRenderer(t.renderer);
            SDL_FreeSurface(t.surface);
        }
    }
    SoftwareTargets(const SoftwareTargets&) = delete;
    SoftwareTargets& operator=(const SoftwareTargets&) = delete;

    size_t Differing() const {
        auto* a = static_cast<const uint32_t*>(targets[0].surface->pixels);
        auto* b = static_cast<const uint32_t*>(targets[1].surface->pixels);
        size_t differ = 0;
        for (int i = 0; i < kW * kH; ++i) differ += a[i] != b[i];
        return differ;
    }
};
}  // namespace

// Plain fills drawn by the game into a software target give SDL's very bytes, see-through or opaque,
// on a frame with alpha and on a window's frame without it, over any background, clipped or not.
TEST(Graphics, OwnBlendingOfPlainFillsGivesSdlsPixels) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SoftwareTargets both(format);
        for (auto& t : both.targets) {
            ASSERT_TRUE(t.surface && t.renderer);
            Graphics& g = *t.graphics;
            // No clear: the random background stays under the fills.
            float alphas[] = {1 / 255.0f, 0.25f, 0.5f, 0.6f, 254 / 255.0f};
            for (int i = 0; i < 5; ++i)
                g.FillRect({float(i * 9 - 5), float(i * 7), 40, 30}, {0.9f, 0.3f * i, 0.1f, alphas[i]});
            Rect clip{20, 10, 50, 30};
            g.SetClip(&clip);
            g.FillRect({0, 0, float(SoftwareTargets::kW), float(SoftwareTargets::kH)}, {0.2f, 0.8f, 1, 0.45f});
            g.FillCircle({40, 30}, 18, {1, 1, 0, 0.7f});
            g.SetClip(nullptr);
            g.FillPolygon({{60, 2}, {95, 10}, {70, 58}}, {0, 0, 0, 0.3f});
            g.FillRect({70, 40, 40, 30}, {0.4f, 0.5f, 0.6f, 1});  // opaque, past the edge
            g.Flush();
        }
        EXPECT_EQ(both.Differing(), 0u) << SDL_GetPixelFormatName(format);
    }
}

// Copies drawn by the game from their pictures give SDL's very bytes on both frame formats while
// they fade (a new tint every frame), zoom (a new size every frame, never kept) or stay: text-like
// white pictures in a colour at their own size, scaled see-through and opaque pictures, tinted or
// not, clipped, past the frame's edge, and grey copies (SDL's own texture pixels).
TEST(Graphics, FadingZoomingAndTintedCopiesGiveSdlsPixels) {
    auto line = RandomPicture(40, 9, false, 3), panel = RandomPicture(23, 17, false, 5);
    auto photo = RandomPicture(31, 19, true, 9);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SoftwareTargets both(format);
        for (int step = 0; step < 5; ++step) {
            float fade = 0.1f + 0.2f * step;
            for (auto& t : both.targets) {
                ASSERT_TRUE(t.surface && t.renderer);
                Graphics& g = *t.graphics;
                g.Clear({0.3f, 0.2f, 0.1f, 1});
                Vector2 q[4];
                Quad(3, 40, 43, 49, q);  // a line of text fading in
                g.DrawQuad(q, {1, 0.8f, 0.2f, fade}, line, {0, 0, 40, 9});
                Quad(70, 50, 110, 59, q);  // and past the right edge
                g.DrawQuad(q, {0.2f, 0.4f, 1, fade}, line, {0, 0, 40, 9});
                Quad(5, 5, 51, 39, q);  // a panel twice its size, fading
                g.DrawQuad(q, {1, 1, 1, fade}, panel, {0, 0, 23, 17});
                float grow = float(step * 3);
                Quad(50 - grow, 10 - grow, 80 + grow, 30 + grow, q);  // zooming, past the edges at the end
                g.DrawQuad(q, {0.9f, 1, 0.7f, 1 - fade / 2}, panel, {2, 1, 20, 15});
                Quad(60, 30, 96, 52, q);  // opaque, tinted: copied without blending
                g.DrawQuad(q, {0.5f, 0.9f, 0.6f, 1}, photo, {0, 0, 31, 19});
                Rect clip{10, 12, 60, 30};
                g.SetClip(&clip);
                Quad(0, 0, 62, 38, q);  // scaled unevenly under a clip
                g.DrawQuad(q, {1, 1, 1, fade}, photo, {0, 0, 31, 19});
                g.SetClip(nullptr);
                Quad(20, 20, 43, 37, q);  // a grey copy, tinted
                g.DrawQuad(q, {1, 0.9f, 0.8f, fade}, panel, {0, 0, 23, 17}, true);
                g.Flush();
                g.EndFrame();
            }
            EXPECT_EQ(both.Differing(), 0u) << SDL_GetPixelFormatName(format) << " step " << step;
        }
    }
}

// Pictures drawn scaled or tinted, kept at their drawn size, give SDL's own pixels: a large one
// scrolled a pixel at a time through a window a whole number of times smaller than its drawn size,
// reaching past the frame or not, and a pixel wider for a frame; see-through ones at an uneven scale
// inside the frame and past its edge; tinted ones, scaled or not; small ones, one at two sizes.
TEST(Graphics, KeptScaledCopiesGiveSdlsPixelsWhereverTheyScroll) {
    auto kept = Display::OpenHeadless(640, 360), asked = Display::OpenHeadless(640, 360);
    ASSERT_TRUE(kept && asked);
    asked->graphics().SetShortcuts(false);
    auto sky = RandomPicture(400, 180, true), band = RandomPicture(200, 100, false), sign = RandomPicture(30, 20, false);
    for (int step = 0; step < 6; ++step) {
        for (Display* d : {kept.get(), asked.get()}) {
            Graphics& g = d->graphics();
            g.Clear({0.1f, 0.2f, 0.3f, 1});
            Vector2 q[4];
            // A window 321 x 180 of the sky, twice as large, a little past the left edge or not;
            // for a frame a pixel wider, as a moving one's edges round.
            float left = -float(step % 3);
            Quad(left, 0, left + (step == 3 ? 643 : 642), 360, q);
            g.DrawQuad(q, Color::white(), sky, {float(step * 7), 0, 321, 180});
            Quad(100, -40, 700, 300, q);  // 3 and 3.4 times, past two edges
            g.DrawQuad(q, Color::white(), band, {0, 0, 200, 100 - float(step % 2) * 10});
            Quad(20, 200, 600, 350, q);  // inside the frame
            g.DrawQuad(q, step % 2 ? Color{1, 0.5f, 0.2f, 0.8f} : Color::white(), band, {0, 0, 200, 100});
            Quad(20, 10, 110, 70, q);
            g.DrawQuad(q, Color::white(), sign, {0, 0, 30, 20});
            Quad(-10, 100, 80, 160, q);
            g.DrawQuad(q, Color::white(), sign, {0, 0, 30, 20});
            Quad(200, 10, 245, 40, q);  // and at a second size every frame
            g.DrawQuad(q, Color::white(), sign, {0, 0, 30, 20});
            Quad(300, 100, 330, 120, q);  // tinted at its own size
            g.DrawQuad(q, {0.3f, 1, 0.6f, 1}, sign, {0, 0, 30, 20});
            g.Flush();
            g.EndFrame();
        }
        auto a = kept->graphics().ReadPixels(), b = asked->graphics().ReadPixels();
        size_t differ = 0;
        for (size_t i = 0; i < size_t(640 * 360); ++i) differ += a->pixels()[i] != b->pixels()[i];
        EXPECT_EQ(differ, 0u) << "step " << step;
    }
}
