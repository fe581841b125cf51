#include "engine/ui/Text.h"

#include "engine/render/Font.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

using TextBestFit = UIFixture;

TEST_F(TextBestFit, PicksTheLargestSizeThatFits) {
    ASSERT_TRUE(Font::Available());
    auto* o = Widget("Label", {320, 240}, {200, 40});
    auto* t = o->AddComponent<Text>();
    t->text = "Competition";
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 46;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    int chosen = t->fontSizeUsedForBestFit();
    ASSERT_GT(chosen, 10);
    ASSERT_LT(chosen, 46);
    auto fits = [&](int size) {
        TextLayout l = TextLayout::Make(t->text, size, t->fontStyle, -1, 1, t->CanvasScale());
        return l.width() <= 200 && l.height() <= 40;
    };
    EXPECT_TRUE(fits(chosen));
    EXPECT_FALSE(fits(chosen + 1));

    t->text = "An extremely long label that cannot fit at any size at all";
    EXPECT_EQ(t->fontSizeUsedForBestFit(), 10);  // the minimum when nothing fits
}

TEST_F(TextBestFit, WrapsAtSpacesAndBetweenJapaneseCharactersAndKeepsLineBreaks) {
    struct Case {
        const char* text;
        float width;
        size_t lines;
    } cases[] = {
        {"one two three four", 1000, 1},
        {"one two three four", Font::MeasureWidth("three", 16) + 1, 4},  // one word a line
        {"first\nsecond", 1000, 2},
        {"ジャンプ台ジャンプ台ジャンプ台", 60, 5},
    };
    for (auto& c : cases) {
        TextLayout l = TextLayout::Make(c.text, 16, FontStyle::Normal, c.width);
        EXPECT_EQ(l.lines.size(), c.lines) << c.text;
        for (auto& line : l.lines) EXPECT_LE(line.width, c.width + 0.01f) << c.text;
    }
}
