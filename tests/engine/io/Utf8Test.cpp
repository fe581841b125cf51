/*
 * Checks case mapping, UTF-16 conversion and the handling of malformed bytes in Utf8. Strings stay
 * UTF-8 throughout, while lengths and cuts are counted in UTF-16 units. Bytes that can't be
 * decoded become the replacement character instead of stopping the work.
 */
#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

TEST(Utf8, UpperAndLowerCaseOfTheGameScripts) {
    struct Case {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"příliš žluťoučký kůň", "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ"},
        {"garmisch-partenkirchen ölä", "GARMISCH-PARTENKIRCHEN ÖLÄ"},
        {"лыжный трамплин ёж", "ЛЫЖНЫЙ ТРАМПЛИН ЁЖ"},
        {"brașov țară", "BRAȘOV ȚARĂ"},
        {"planica ÿ", "PLANICA Ÿ"},
    };
    // Each pair must map both ways. No single offset would do: ÿ and Ÿ, for one, lie in different
    // Unicode blocks.
    for (auto c : cases) {
        EXPECT_EQ(Utf8::ToUpper(c.lower), c.upper) << c.lower;
        EXPECT_EQ(Utf8::ToLower(c.upper), c.lower) << c.upper;
    }
    EXPECT_EQ(Utf8::ToUpper("札幌 大倉山"), "札幌 大倉山");  // CJK unchanged
    EXPECT_EQ(Utf8::ToUpper("straße"), "STRAßE");          // no one-to-two mappings
    // The ASCII version leaves ó and ł alone and changes just the letters a to z.
    EXPECT_EQ(Utf8::ToUpperAscii("chest ółw"), "CHEST ółW");
}

TEST(Utf8, Utf16UnitsAndSafeTruncation) {
    std::string text = "a€😀b";  // 1 + 1 + 2 + 1 units
    EXPECT_EQ(Utf8::Utf16Length(text), 5u);
    EXPECT_EQ(Utf8::FromUtf16(Utf8::ToUtf16(text)), text);
    // The emoji takes units 3 and 4, so a limit of 3 would split it and the cut falls back to 2
    // units.
    EXPECT_EQ(Utf8::TruncateUtf16(text, 3), "a€");  // never half an emoji
    EXPECT_EQ(Utf8::TruncateUtf16(text, 4), "a€😀");
    EXPECT_EQ(Utf8::TruncateUtf16(text, 99), text);
    EXPECT_EQ(Utf8::FromUtf16(u"\xD800x"), "\xEF\xBF\xBDx");  // unpaired surrogate
}

TEST(Utf8, MalformedBytesNeverBreakDecoding) {
    // In order: two sequences cut short, an overlong form, an encoded surrogate, a value above
    // U+10FFFF and a stray continuation byte.
    const char* bad[] = {"\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\x80"};
    for (auto b : bad) {
        EXPECT_FALSE(Utf8::IsValid(b));
        EXPECT_EQ(Utf8::Decode(b).front(), Utf8::kReplacement);
        EXPECT_TRUE(Utf8::IsValid(Utf8::ToUpper(b)));
    }
    // A replacement character that is really in the text is valid, so finding one does not prove
    // damage.
    EXPECT_TRUE(Utf8::IsValid("ok ż 😀 \xEF\xBF\xBD"));
}
