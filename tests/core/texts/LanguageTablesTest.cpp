// The nine packaged language tables: the same texts in each, every text id the code asks for present.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/CoreScene.h"
#include "core/texts/LanguageController.h"
#include "engine/io/IniFile.h"

namespace {

namespace fs = std::filesystem;

const char* kLanguages[] = {"English", "Czech", "Finnish", "German", "Japanese",
                            "Norwegian", "Polish", "Russian", "Slovenian"};

// Reads the file in binary mode so that its bytes reach the parser unchanged on every platform. A
// file that cannot be opened gives an empty text, which then shows up as missing ids in the tests.
engine::IniFile Table(const std::string& language) {
    std::ifstream in(fs::path(SKIJUMP_DATA_DIR) / "Languages" / ("Strings_" + language + ".ini"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return engine::IniFile::Parse(text.str());
}

// Text ids (word characters only) written literally in code: the argument of a lookup, or the value given to a label's
// section name or to a name ending in "TextId".
std::set<std::string> TextIdsUsedIn(const std::string& source) {
    // The id is captured in group 1. The closing quote in the pattern belongs to the match, so a
    // literal with a space or a dash in it is skipped whole. The raw string needs its own
    // delimiter because the pattern itself contains a bracket followed by a quote.
    static const std::regex lookup(
        R"re(\b(?:GetLocalizedString|GetLocalizedStringWithNewLineCharacters|GetStringWithSpaces|GetStringWithNewLinesAndSpaces|GetRichString|SetPanelText)\s*\(\s*"(\w+)")re");
    // A name may go on after sectionName but has to end at TextId. The sign before the quote may
    // be =, an opening brace or an opening bracket. A comparison with == does not match, because a
    // second = stands where the quote is expected.
    static const std::regex named(R"re(\b\w*(?:[sS]ectionName\w*|TextId)\s*(?:=|\{|\()\s*"(\w+)")re");
    std::set<std::string> ids;
    for (const std::regex* re : {&lookup, &named})
        for (std::sregex_iterator it(source.begin(), source.end(), *re), end; it != end; ++it) ids.insert((*it)[1]);
    return ids;
}

// Every game folder of the source tree (the engine knows no texts; tests use their own tables).
std::set<std::string> TextIdsUsedInCode() {
    std::set<std::string> ids;
    fs::path root = fs::path(SKIJUMP_DATA_DIR).parent_path();
    for (const char* folder : {"core", "jump", "modes", "menu", "character", "economy", "team", "online", "social", "game", "app"}) {
        // Folders that do not exist are passed over, since the recursive iterator would throw on
        // them.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // merge moves the new ids out of the temporary set; ids already known stay behind and
            // vanish with it.
            ids.merge(TextIdsUsedIn(text.str()));
        }
    }
    return ids;
}

}  // namespace

// English is the reference and the comparison runs both ways: its ids must have a text in each
// language, and a section found elsewhere must exist in English.
TEST(LanguageTables, EveryTableHoldsTheSameTexts) {
    engine::IniFile english = Table("English");
    std::vector<std::string> ids = english.Sections();
    // Sections() may list an unnamed section, which is no text id and would otherwise be reported
    // as lacking.
    std::erase(ids, "");
    // Without this floor an unreadable English table would give an empty list, and the loop over
    // its ids would pass without checking anything.
    ASSERT_GT(ids.size(), 100u);
    for (const char* language : kLanguages) {
        engine::IniFile table = Table(language);
        for (const std::string& id : ids) {
            std::string text = table.GetString(id, "text");
            EXPECT_FALSE(text.empty() || text == " ") << language << " lacks " << id;
            // Both sides ask whether the tag is absent, so either both texts have a <br> or
            // neither has. The number of tags is not compared: one in English and two in German
            // pass.
            EXPECT_EQ(text.find("<br>") == std::string::npos, english.GetString(id, "text").find("<br>") == std::string::npos)
                << language << " " << id;
        }
        for (const std::string& id : table.Sections())
            EXPECT_TRUE(id.empty() || english.HasSection(id)) << language << " has " << id << ", English does not";
    }
}

TEST(LanguageTables, EveryTextIdUsedInCodeIsInEveryTable) {
    // The scan itself must see the forms the code uses.
    EXPECT_EQ(TextIdsUsedIn(R"(x->GetStringWithNewLinesAndSpaces("A_1"); label->sectionName = "B"; SetPanelText( "C");
                               const char* kTitleTextId = "D"; std::string section = "skocznia_";
                               Log("sectionName=" + id);)"),
              (std::set<std::string>{"A_1", "B", "C", "D"}));
    std::set<std::string> ids = TextIdsUsedInCode();
    for (const char* language : kLanguages) {
        engine::IniFile table = Table(language);
        // HasKey asks only whether the entry exists; whether its text is blank is left to the test
        // above.
        for (const std::string& id : ids) EXPECT_TRUE(table.HasKey(id, "text")) << language << " lacks " << id;
    }
}

// The values of name and worldName in the hill files are themselves text ids, so a hill with
// name=X needs a section X in all the tables. The section names of the hill files are not looked
// up.
TEST(LanguageTables, EveryHillAndRegionNameIsInEveryTable) {
    std::set<std::string> ids;
    for (const char* asset : {"Hills/hills.ini", "Hills/team_mode_hills.ini", "Hills/team_mode_regions.ini"}) {
        std::ifstream in(fs::path(SKIJUMP_DATA_DIR) / asset, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        engine::IniFile ini = engine::IniFile::Parse(text.str());
        for (const std::string& section : ini.Sections()) {
            for (const char* key : {"name", "worldName"})
                if (auto id = ini.Find(section, key)) ids.insert(*id);
        }
    }
    // Guards against files that could not be read, which would leave the loop below with nothing
    // to check.
    ASSERT_FALSE(ids.empty());
    for (const char* language : kLanguages) {
        engine::IniFile table = Table(language);
        for (const std::string& id : ids) EXPECT_TRUE(table.HasKey(id, "text")) << language << " lacks " << id;
    }
}

TEST(LanguageTables, EachDeviceLanguageReadsItsOwnTable) {
    using engine::SystemLanguage;
    struct Case {
        SystemLanguage device;
        const char* player;
    };
    // One word that differs between the tables shows which of them was read. French has no table,
    // so it shows the English word.
    const Case cases[] = {
        {SystemLanguage::Czech, "Hráč"},       {SystemLanguage::German, "Spieler"},  {SystemLanguage::Norwegian, "Spiller"},
        {SystemLanguage::Polish, "Gracz"},     {SystemLanguage::Russian, "Игрок"},   {SystemLanguage::Japanese, "プレイヤー"},
        {SystemLanguage::Finnish, "Pelaaja"},  {SystemLanguage::Slovenian, "Igralec"}, {SystemLanguage::English, "Player"},
        {SystemLanguage::French, "Player"},
    };
    for (const Case& c : cases) {
        CoreScene scene(c.device);
        EXPECT_EQ(LanguageController::instance()->GetLocalizedString("PlayerName"), c.player);
    }
}
