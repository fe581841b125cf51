/*
 * Checks how text picks its font size and breaks its lines. The best-fit tests compare the size a
 * label chooses with sizes measured independently through TextLayout, using the label's own style
 * and canvas scale so that both sides measure alike. The wrapping test calls TextLayout directly
 * and counts lines. Best-fit tests stop at once when no font is available, since there is nothing
 * to measure.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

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
    // A size strictly inside the range shows that the box set the limit and not the minimum or
    // maximum. It also keeps chosen + 1 a size the label was allowed to pick.
    ASSERT_GT(chosen, 10);
    ASSERT_LT(chosen, 46);
    auto fits = [&](int size) {
        // A maximum width of -1 turns wrapping off, matching the label's Overflow mode.
        TextLayout l = TextLayout::Make(t->text, size, t->fontStyle, -1, 1, t->CanvasScale());
        return l.width() <= 200 && l.height() <= 40;
    };
    EXPECT_TRUE(fits(chosen));
    EXPECT_FALSE(fits(chosen + 1));

    t->text = "An extremely long label that cannot fit at any size at all";
    EXPECT_EQ(t->fontSizeUsedForBestFit(), 10);  // the minimum when nothing fits
}

// The size best fit picks is the one a scan of every size picks: the largest keeping every word whole,
// else the largest that fits, else the minimum; wrapped or not, whatever box and range.
TEST_F(TextBestFit, PicksWhatAScanOfEverySizePicks) {
    ASSERT_TRUE(Font::Available());
    struct Case {
        const char* text;
        Vector2 box;
        int min, max;
        bool wrap;
    } cases[] = {
        {"Competition", {200, 40}, 10, 46, false}, {"Competition", {900, 300}, 10, 104, false},
        {"Level up! Your team trains harder", {260, 90}, 8, 60, true}, {"Ski jumping hill K120", {120, 120}, 6, 90, true},
        {"A", {30, 300}, 1, 200, false}, {"Extraordinarily", {70, 200}, 12, 40, true},
        {"An extremely long label that cannot fit at any size at all", {60, 12}, 10, 30, true},
    };
    auto* o = Widget("Label", {320, 240}, {200, 40});
    auto* t = o->AddComponent<Text>();
    for (const Case& c : cases) {
        o->rectTransform()->sizeDelta = c.box;
        t->text = c.text;
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = c.min;
        t->resizeTextMaxSize = c.max;
        t->horizontalOverflow = c.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        float maxWidth = c.wrap ? c.box.x : -1;
        auto fits = [&](int size) {
            TextLayout l = TextLayout::Make(t->text, size, t->fontStyle, maxWidth, t->lineSpacing, t->CanvasScale());
            return l.width() <= c.box.x + 0.01f && l.height() <= c.box.y + 0.01f;
        };
        // Tells whether each word fits the box width on its own, so that wrapping need not split
        // one. Without wrapping there is nothing to split, and the answer is true.
        auto wholeWords = [&](int size) {
            if (!c.wrap) return true;
            std::string text = c.text;
            for (size_t i = 0; i < text.size();) {
                // When no space is left, find returns npos and min turns it into the end of the
                // text. Consecutive spaces give end == i, an empty word that is skipped.
                size_t end = std::min(text.find(' ', i), text.size());
                if (end > i && t->MeasureWidth(text.substr(i, end - i), size) > c.box.x + 0.01f) return false;
                i = end + 1;
            }
            return true;
        };
        // Zero stands for "none found", which works because the smallest size in the table is 1.
        int whole = 0, any = 0;
        // The scan goes on after a size that fails, so it does not assume that every size below a
        // fitting one fits too. Going upwards, the last hit is the largest.
        for (int size = c.min; size <= c.max; ++size) {
            if (fits(size)) {
                any = size;
                if (wholeWords(size)) whole = size;
            }
        }
        // With whole 14 and any 20 the result is 14: keeping words intact outranks a larger font.
        int want = whole ? whole : any ? any : c.min;
        EXPECT_EQ(t->fontSizeUsedForBestFit(), want) << c.text << " in " << c.box.x << " x " << c.box.y;
    }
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
        // In the second case the width holds "three" but no two words together, hence four lines.
        // The Japanese text has 15 characters and no spaces, so five lines need breaks between
        // characters, three to a line on average.
        TextLayout l = TextLayout::Make(c.text, 16, FontStyle::Normal, c.width);
        EXPECT_EQ(l.lines.size(), c.lines) << c.text;
        for (auto& line : l.lines) EXPECT_LE(line.width, c.width + 0.01f) << c.text;
    }
}
