/*
 * Calls NotificationBarController's static functions and checks the bars they build: composed and
 * shortened text, titles from the language table, icon choice and placement, and how long a bar
 * lives. The Show functions return the bar's object, and the tests find its texts and icon by
 * child name.
 */
#include "core/texts/LanguageController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/NotificationBarController.h"
#include "social/SocialFixture.h"

class NotificationBarTest : public SocialTest {
protected:
    static std::string TextOf(engine::GameObject* bar, const char* name) {
        return engine::GetComponentFromNamedChild<engine::Text>(bar, name)->text;
    }
};

TEST_F(NotificationBarTest, TournamentLinesAreCutAfter25WholeCharacters) {
    // The type text, a space and the upper-cased name are counted together: 10 + 1 + 14 = 25 fits,
    // one more is cut. The dots are added after the 25 characters, not counted within them. The
    // first Cyrillic line has 24 characters but 45 bytes, so a limit counted in bytes would cut it
    // wrongly.
    struct Case {
        std::string text, name, shown;
    } cases[] = {
        {"Tournament", "abcdefghijklmn", "Tournament ABCDEFGHIJKLMN"},      // 25: whole
        {"Tournament", "abcdefghijklmno", "Tournament ABCDEFGHIJKLMN..."},  // 26: cut
        {"Турнир", "зимний кубок мира", "Турнир ЗИМНИЙ КУБОК МИРА"},        // 24 letters of two bytes
        {"Турнир", "зимний кубок мира!!", "Турнир ЗИМНИЙ КУБОК МИРА!..."},
    };
    for (const Case& c : cases) EXPECT_EQ(NotificationBarController::TournamentDescription(c.text, c.name), c.shown) << c.name;
}

TEST_F(NotificationBarTest, ACountryGivesItsTitleIdAndLowerCaseIcon) {
    // The same upper-case name takes two forms: only the first letter stays capital in the title
    // id, and none does in the icon path.
    EXPECT_EQ(NotificationBarController::CountryTitleId("POLAND"), "World_Poland");
    EXPECT_EQ(NotificationBarController::CountryIconPath("POLAND"), "NotificationBar/country_poland");
    engine::GameObject* bar = NotificationBarController::ShowUnlockedCountryNotification("POLAND");
    ASSERT_NE(bar, nullptr);
    auto* icon = engine::GetComponentFromNamedChild<engine::Image>(bar, "NotificationIcon");
    EXPECT_EQ(icon->sprite, engine::SpriteLibrary::Load("NotificationBar/country_poland"));
    // Country icons have their own scale and offset; a friend's photo is placed at x 30 instead of
    // 5.
    EXPECT_NEAR(icon->transform()->localScale().x, 0.51f, 1e-6);
    EXPECT_NEAR(icon->transform()->localPosition().x, 5, 1e-6);
}

TEST_F(NotificationBarTest, TextsComeFromTheLanguageTable) {
    // The language is fixed before a bar is built, so the expected texts don't depend on the
    // fixture's default.
    device.language = engine::SystemLanguage::English;
    engine::GameObject* bar = NotificationBarController::ShowTournamentNextJumpNotification("Winter cup");
    EXPECT_EQ(TextOf(bar, "NotificationTitle"), "Your turn to jump!");
    EXPECT_EQ(TextOf(bar, "NotificationDescription"), "Tournament WINTER CUP");
    engine::GameObject* country = NotificationBarController::ShowUnlockedCountryNotification("poland");
    EXPECT_EQ(TextOf(country, "NotificationTitle"), "Poland");
    auto photo = engine::SpriteLibrary::Load("Social/default_photo");
    engine::GameObject* friendBar = NotificationBarController::ShowFriendChallengeNotification(photo, "Marta Nord");
    EXPECT_EQ(TextOf(friendBar, "NotificationTitle"), "Marta Nord");
    EXPECT_EQ(TextOf(friendBar, "NotificationDescription"), "challenges you!");
    auto* icon = engine::GetComponentFromNamedChild<engine::Image>(friendBar, "NotificationIcon");
    EXPECT_EQ(icon->sprite, photo);
    EXPECT_NEAR(icon->transform()->localPosition().x, 30, 1e-6);
}

TEST_F(NotificationBarTest, TheBarFadesOutAfterFourSecondsAndIsGone) {
    // The reference turns false when its object is destroyed, so it can be tested after the bar
    // has gone, which a raw pointer could not.
    engine::Ref<engine::GameObject> bar = NotificationBarController::ShowChestUnlockedNotification();
    ASSERT_TRUE(bar);
    for (double t = 0; t < 3.9; t += 0.05) engine.RunFrame(0.05);
    EXPECT_TRUE(bar);
    // The first loop stops just short of four seconds with the bar alive. This one goes on to
    // about 4.9, which leaves time for the fade and the removal.
    for (double t = 0; t < 1.0; t += 0.05) engine.RunFrame(0.05);
    EXPECT_FALSE(bar);
}
