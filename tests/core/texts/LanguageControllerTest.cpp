/*
 * Checks how LanguageController picks a table by device language and turns stored texts into
 * displayed ones. The first call to instance() loads the table, and later lookups read from it
 * until Initialize picks the language again or the table is closed. Small tables written by the
 * fixture give known texts, and captured log lines show how often a problem was reported.
 */
#include "core/texts/LanguageController.h"

#include <gtest/gtest.h>

#include "tests/core/CoreScene.h"
#include "engine/runtime/Log.h"

using engine::SystemLanguage;

namespace {

// Section names are the text ids and the value sits under the key text. The characters '#' and '^'
// and the tag <br> are markers that the different lookups replace or leave alone.
const char* kPolishTable =
    "[Greeting]\ntext=Cześć\n"
    "[Markers]\ntext=A#B^C\n"
    "[Rich]\ntext=one<br>two<br>\n"
    "[Blank]\ntext=\n";

// The tables are written in the constructor, before a test first calls instance(), so the
// controller finds them when it loads. Only Polish and English exist here, which leaves the other
// languages without a table.
struct LanguageFixture : ::testing::Test {
    CoreScene scene{SystemLanguage::Polish};
    LanguageFixture() {
        scene.WriteAsset("Languages/Strings_Polish.ini", kPolishTable);
        scene.WriteAsset("Languages/Strings_English.ini", "[Greeting]\ntext=Hello\n");
    }
};

}  // namespace

TEST_F(LanguageFixture, LoadsTheTableOfTheDeviceLanguageOnce) {
    // The capture has to start before instance(), or the line logged while loading would be
    // missed.
    engine::LogCapture log;
    LanguageController* texts = LanguageController::instance();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->userLanguage, 27);
    EXPECT_EQ(texts->userLanguageString, "Polish");
    EXPECT_EQ(texts->GetLocalizedString("Greeting"), "Cześć");
    EXPECT_EQ(log.Count("Język w którym wyświetlamy teksty: Polish"), 1);

    // The language stays for the run; Initialize picks it again.
    scene.device.language = SystemLanguage::French;
    // A scene change and a frame give the old scene's objects the chance to go. Getting the same
    // pointer back shows that the controller outlives its scene.
    scene.engine.LoadScene("CoreTestNext");
    scene.engine.RunFrame(1.0 / 60);
    ASSERT_EQ(LanguageController::instance(), texts);
    EXPECT_EQ(texts->GetLocalizedString("Greeting"), "Cześć");
    texts->Initialize();
    // French has no mapping of its own and becomes 10, English, so the greeting now comes from the
    // English table.
    EXPECT_EQ(texts->userLanguage, 10);
    EXPECT_EQ(texts->GetLocalizedString("Greeting"), "Hello");
}

// '#' stands for a line break and '^' for a space. From A#B^C the single-marker lookups replace
// one and keep the other, and the combined one gives A, a line break, then B C.
TEST_F(LanguageFixture, MarkerVariants) {
    LanguageController* texts = LanguageController::instance();
    EXPECT_EQ(texts->GetLocalizedString("Markers"), "A#B^C");
    EXPECT_EQ(texts->GetLocalizedStringWithNewLineCharacters("Markers"), "A\nB^C");
    EXPECT_EQ(texts->GetStringWithSpaces("Markers"), "A#B C");
    EXPECT_EQ(texts->GetStringWithNewLinesAndSpaces("Markers"), "A\nB C");
    EXPECT_EQ(texts->GetRichString("Rich"), "one\ntwo\n");
    // The plain lookup still returns the tags after GetRichString ran, so the replacement does not
    // touch the stored text.
    EXPECT_EQ(texts->GetLocalizedString("Rich"), "one<br>two<br>");
}

TEST_F(LanguageFixture, MissingOrBlankTextsAreLoggedOnce) {
    LanguageController* texts = LanguageController::instance();
    engine::LogCapture log;
    EXPECT_EQ(texts->GetStringWithNewLinesAndSpaces("NoSuchId"), "");
    // The combined lookup replaces two kinds of marker but reads the text once, so a missing id
    // gives one line, not two.
    EXPECT_EQ(log.Count("MISSING LANG: sectionName=NoSuchId -> "), 1);
    // The table trims values, so a stored blank reads as empty: '^' is how a table writes a space.
    EXPECT_EQ(texts->GetLocalizedString("Blank"), "");
    EXPECT_EQ(log.Count("MISSING LANG: sectionName=Blank -> "), 1);
    EXPECT_EQ(log.Count("MISSING LANG"), 2);
}

TEST_F(LanguageFixture, ClosedOrMissingTableYieldsEmptyTexts) {
    LanguageController* texts = LanguageController::instance();
    texts->CloseCurrentLanguageFile();
    {
        engine::LogCapture log;
        // A closed table is reported with a different message from a missing id, and the caller
        // still gets an empty string.
        EXPECT_EQ(texts->GetStringWithSpaces("Greeting"), "");
        EXPECT_EQ(log.Count("Error occurred while geting localized string"), 1);
    }
    scene.device.language = SystemLanguage::Finnish;  // no table in this folder
    texts->Initialize();
    // The language name is set even though no table could be loaded; only the texts come back
    // empty.
    EXPECT_EQ(texts->userLanguageString, "Finnish");
    EXPECT_EQ(texts->GetLocalizedString("Greeting"), "");
}

TEST(LanguageController, UnitsFollowTheLanguage) {
    struct Case {
        SystemLanguage device;
        const char *distance, *speed, *kmh;
    };
    // The units start with a space, so they can be appended straight to a number. Of these
    // languages only Russian has Cyrillic units.
    const Case cases[] = {
        {SystemLanguage::Russian, " м", " м/с", " км/ч"},
        {SystemLanguage::Polish, " m", " m/s", " km/h"},
        {SystemLanguage::Ukrainian, " m", " m/s", " km/h"},  // mapped to English
    };
    for (const Case& c : cases) {
        // Each case needs a new scene, because a controller keeps the language it was loaded with.
        CoreScene scene(c.device);
        LanguageController* texts = LanguageController::instance();
        EXPECT_EQ(texts->DistanceUnit(), c.distance);
        EXPECT_EQ(texts->SpeedUnit(), c.speed);
        EXPECT_EQ(texts->KilometresPerHourUnit(), c.kmh);
    }
}
