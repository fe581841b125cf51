#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Font;
using engine::FontStyle;

// Faces opened at more sizes than stay open are closed and opened again: the text measures and
// draws as it did the first time, in both faces and both styles. A size measured before it is
// opened to draw measures as the drawn line.
TEST(Font, SizesBeyondThoseKeptOpenMeasureAndDrawAsAtFirst) {
    ASSERT_TRUE(Font::Available());
    struct Case {
        const char* text;
        FontStyle style;
    };
    const Case cases[] = {
        {"Wind 2.5 m/s", FontStyle::Normal}, {"Zażółć gęślą", FontStyle::Bold}, {"日本語", FontStyle::Normal}};
    std::vector<float> widths;
    std::vector<int> drawn;
    auto pass = [&](bool record, size_t& at) {
        for (int size = 6; size <= 86; size += 4)
            for (const Case& c : cases) {
                // Measured before the size is opened to draw, and after.
                bool cjk = Font::NeedsCjkFace(c.text);
                float w = Font::MeasureWidth(c.text, size, c.style), lineHeight = Font::LineHeight(size, cjk);
                auto line = Font::RenderLine(c.text, size, c.style);
                ASSERT_TRUE(line);
                EXPECT_EQ(w, line->width()) << c.text << " at " << size;
                EXPECT_EQ(lineHeight, Font::LineHeight(size, cjk)) << c.text << " at " << size;
                if (record) {
                    widths.push_back(w);
                    drawn.push_back(line->width());
                } else {
                    EXPECT_EQ(w, widths[at]) << c.text << " at " << size;
                    EXPECT_EQ(line->width(), drawn[at]) << c.text << " at " << size;
                    ++at;
                }
            }
    };
    size_t at = 0;
    pass(true, at);
    pass(false, at);
    Font::CloseAll();
    at = 0;
    pass(false, at);
}
