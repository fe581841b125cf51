/*
 * Checks how IniFile turns text into sections and keys, how typed getters fall back, and how
 * contents survive a save, a reload and a copy. Parse is lenient and skips lines it can't use,
 * while TryParse gives nothing for such text. ToText is the common yardstick: two objects count as
 * equal when their text is equal. The section named by the empty string holds keys that stand
 * before the first header.
 */
#include "engine/io/IniFile.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using engine::IniFile;

TEST(IniFile, ValuesRunToTheEndOfTheLine) {
    // Far longer than a usual line, so a reader with a fixed line buffer would cut or split the
    // value.
    std::string longValue(20000, 'x');
    // The text opens with a UTF-8 byte order mark and mixes both kinds of line end. The mark has
    // to be skipped, or the first line would not start with its comment sign.
    IniFile ini = IniFile::Parse(
        "\xEF\xBB\xBF; comment\n"
        "top = 1\n"
        "[texts]\r\n"
        "a = Hello; world # not a comment ^ x<br>y \r\n"
        "b=ŻÓŁW ЖУК 日本\n"
        "eq = x=y\n"
        "long=" + longValue + "\n"
        "# comment line\n"
        "no equals sign here\n"
        "[numbers]\n"
        "i = -12\n"
        "f = 2.5\n"
        "bad = 12abc\n"
        "big = 99999999999\n"
        "t = TRUE\n"
        "i = 13\n"
        "[texts]\n"
        "c = merged\n");
    EXPECT_EQ(ini.GetString("", "top"), "1");
    // Comment signs count only at the start of a line. Inside a value they stay, while the
    // trailing space and carriage return go.
    EXPECT_EQ(ini.GetString("texts", "a"), "Hello; world # not a comment ^ x<br>y");
    EXPECT_EQ(ini.GetString("texts", "b"), "ŻÓŁW ЖУК 日本");
    // The first equals sign splits the line; later ones belong to the value.
    EXPECT_EQ(ini.GetString("texts", "eq"), "x=y");
    EXPECT_EQ(ini.GetString("texts", "long"), longValue);
    // A header seen again continues its section, so the earlier keys and this one are found
    // together.
    EXPECT_EQ(ini.GetString("texts", "c"), "merged");
    EXPECT_FALSE(ini.HasKey("texts", "no equals sign here"));
    EXPECT_EQ(ini.GetInt("numbers", "i"), 13);  // the last one wins
    EXPECT_DOUBLE_EQ(ini.GetDouble("numbers", "f"), 2.5);
    // A number followed by letters gives the fallback, not the 12 it starts with.
    EXPECT_EQ(ini.GetInt("numbers", "bad", -1), -1);
    // 99999999999 is above the int limit of 2147483647, so GetInt falls back instead of wrapping;
    // GetLong reads the same text in full.
    EXPECT_EQ(ini.GetInt("numbers", "big", -1), -1);
    EXPECT_EQ(ini.GetLong("numbers", "big"), 99999999999LL);
    EXPECT_TRUE(ini.GetBool("numbers", "t"));
    EXPECT_EQ(ini.GetInt("numbers", "absent", 7), 7);
    EXPECT_EQ(ini.GetString("nowhere", "a", "d"), "d");
    EXPECT_TRUE(ini.HasSection("numbers"));
    EXPECT_FALSE(ini.HasSection("Numbers"));
    // Sections come in order of first appearance, and the repeated one is listed once.
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"", "texts", "numbers"}));
}

TEST(IniFile, WrittenFileReadsBackTheSame) {
    testing_support::TempFolder dir;
    IniFile ini = IniFile::FromDataFolder("/RankedData.txt");  // missing: empty
    EXPECT_TRUE(ini.Sections().empty());
    ini.SetInt("ranks", "rank_1", 100);
    ini.SetDouble("ranks", "ratio", 0.25);
    ini.SetString("info", "text", "a;b#c");
    ini.SetInt("ranks", "rank_1", 150);
    ASSERT_TRUE(ini.SaveToDataFolder("/RankedData.txt"));
    IniFile back = IniFile::FromDataFolder("/RankedData.txt");
    EXPECT_EQ(back.GetInt("ranks", "rank_1"), 150);
    EXPECT_DOUBLE_EQ(back.GetDouble("ranks", "ratio"), 0.25);
    EXPECT_EQ(back.GetString("info", "text"), "a;b#c");
    // Comparing the whole text also catches a changed order or a leftover rank_1 = 100, which
    // single lookups would miss.
    EXPECT_EQ(back.ToText(), ini.ToText());
}

TEST(IniFile, TryParseRefusesTextThatIsNoIni) {
    // Empty text and comments are accepted, but one line without a key or an equals sign refuses
    // the whole text. The case with a zero byte passes its length, 9, because the literal would
    // otherwise end at that byte.
    struct Case {
        std::string text;
        bool reads;
    } cases[] = {
        {"", true},
        {"\xEF\xBB\xBF; c\r\n[RankRanges]\r\n0 = 100\r\n\r\n# end\n", true},
        {"[a]\nno equals sign here\n", false},
        {"[a]\n= value without key\n", false},
        {std::string("[a]\n0=1\0\n", 9), false},
        {"{\"ranksRange\":[100,250]}", false},
    };
    for (const Case& c : cases) {
        auto ini = IniFile::TryParse(c.text);
        EXPECT_EQ(ini.has_value(), c.reads) << c.text;
        if (ini) {
            // For accepted text both parsers must agree, so TryParse differs from Parse in what it
            // refuses and not in what it reads.
            EXPECT_EQ(ini->ToText(), IniFile::Parse(c.text).ToText());
        }
    }
}

TEST(IniFile, ACopyFindsItsSectionsAndGrowsApart) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "[hill_" + std::to_string(i) + "]\nk = " + std::to_string(i) + "\n";
    IniFile original = IniFile::Parse(text);
    // The copy must find sections in its own storage: after the writes below, hill_7 reads 70 in
    // the copy and still 7 in the original.
    IniFile copy = original;
    copy.SetInt("added", "k", -1);
    copy.SetInt("hill_7", "k", 70);
    // The fallback -2 equals no stored value, so a section that is not found can't pass by chance.
    for (int i : {0, 7, 150, 299}) EXPECT_EQ(original.GetInt("hill_" + std::to_string(i), "k", -2), i);
    EXPECT_FALSE(original.HasSection("added"));
    EXPECT_EQ(copy.GetInt("hill_7", "k"), 70);
    EXPECT_EQ(copy.GetInt("hill_299", "k"), 299);
    EXPECT_EQ(copy.GetInt("added", "k"), -1);
    EXPECT_EQ(copy.Sections().back(), "added");
}
