#include <gtest/gtest.h>

#include "engine/render/Display.h"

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
