/*
 * Composes small skin catalogues as INI text and checks what SkinsManager makes of them: which
 * sections it accepts, how it prices a set, how lookups and random draws choose, and what it logs
 * for a section it turns down. Helmet, Item and Set build the section text, Write stores it under
 * a path such as Skins/Feet, and the fixture's Load fetches the manager, which reads its files
 * when first fetched. Text written later counts only after the manager's own Load() runs again.
 * The last test uses the packaged assets in place of written text.
 */
#include <set>

#include "CharacterFixture.h"
#include "character/SkinsManager.h"
#include "core/texts/LanguageController.h"

namespace {

// The extra lines come last because a repeated key takes its later value: "price=300" in extra
// beats the "price=100" written here. The two default colours cover both accepted lengths, six
// digits and eight.
std::string Helmet(const std::string& section, const std::string& id, const std::string& extra = "") {
    return "[" + section + "]\nid=" + id + "\nimage=h" + id +
           "\nprice=100\ngender=m\na_colour=#112233\nb_colour=#445566ff\n" + extra;
}

// Skis, suits and trails need no gender or colours, and one picture without a gender suffix. As in
// Helmet, a key repeated in extra replaces the one written here.
std::string Item(const std::string& section, const std::string& id, const std::string& price = "100",
                 const std::string& extra = "") {
    return "[" + section + "]\nid=" + id + "\nimage=p" + id + "\nprice=" + price + "\n" + extra;
}

// No trail is named unless extra adds id_trail. The price of 5 is not what a normal set costs, but
// the key has to be there: a set without it is rejected.
std::string Set(const std::string& section, int id, int helmet, int foot, int torso,
                const std::string& extra = "") {
    return "[" + section + "]\nid_set=" + std::to_string(id) + "\nid_helmet=" + std::to_string(helmet) +
           "\nid_foot=" + std::to_string(foot) + "\nid_torso=" + std::to_string(torso) + "\nimage=set" +
           "\nprice=5\n" + extra;
}

class SkinsManagerTest : public CharacterTest {
  protected:
    // Items whose picture can't be found are rejected, so these names limit the ids a test may
    // use. A helmet needs both the male and the female picture; other kinds need just one.
    SkinsManagerTest() {
        Pictures({"h1_male", "h1_female", "h2_male", "h2_female", "h3_male", "h3_female", "h4_male",
                  "h4_female", "h9_male", "h9_female", "p1", "p2", "p3", "p4", "p5", "p7", "p9", "set"});
    }
    // Two helmets, skis and suits priced 300, 200 and 250, trails 101, and a VIP item of each.
    void WriteParts() {
        // The VIP section ends in "lord" instead of a number and gets id 9, clear of the numbered
        // ids 1 to 3.
        auto items = [](const std::string& prefix, const std::string& price) {
            return Item(prefix + "1", "1", price) + Item(prefix + "2", "2", price) +
                   Item(prefix + "3", "3", price) + Item(prefix + "lord", "9", price);
        };
        // Each kind has a different price, so a set's total shows which parts were counted.
        Write("Skins/Feet", items("foot_", "200"));
        Write("Skins/Torsos", items("torso_", "250"));
        Write("Skins/Trails", items("trail_", "101"));
        Write("Skins/Helmets",
              Helmet("helmet_1", "1", "price=300\n") + Helmet("helmet_2", "2", "price=300\n") +
                  Helmet("helmet_3", "3", "price=300\n") + Helmet("helmet_lord", "9", "price=300\n"));
    }
    // Does not read the files again by itself. A test that rewrites a file after the first call
    // has to call Load() on the returned manager.
    SkinsManager& Load() { return *SkinsManager::instance(); }
};

TEST_F(SkinsManagerTest, NumberedSectionsStopAtTheFirstGap) {
    // Reading counts up from 1 and ends at the first number without a section. With helmet_3
    // absent, helmet_4 is never reached, although its text and pictures are in order.
    Write("Skins/Helmets", Helmet("helmet_1", "1") + Helmet("helmet_2", "2") + Helmet("helmet_4", "4"));
    SkinsManager& skins = Load();
    ASSERT_EQ(skins.helmetsSkins.size(), 2u);
    EXPECT_FALSE(skins.IsHelmetExists(4));
    EXPECT_EQ(skins.helmetsSkins[0].shopImageMale, "SkinsMenu/h1_male");
    EXPECT_EQ(skins.helmetsSkins[1].GetShopImage(Globals::GENDER::FEMALE), "SkinsMenu/h2_female");
    // Six digits leave the colour opaque, so #112233 gets alpha 0xff; eight digits carry their own
    // alpha.
    EXPECT_EQ(skins.helmetsSkins[0].AColor, (engine::Color32{0x11, 0x22, 0x33, 0xff}));
    EXPECT_EQ(skins.helmetsSkins[0].BColor, (engine::Color32{0x44, 0x55, 0x66, 0xff}));
    // No VIP section: absent, with its section line.
    EXPECT_EQ(skins.GetLordHelmetSkin(), nullptr);
    EXPECT_TRUE(log.Contains("Can't load correct info for Skins/Helmets section=helmet_lord"));
}

TEST_F(SkinsManagerTest, RejectedSectionIsLoggedAndSkippedDuplicateKeepsTheFirst) {
    // A section that is present but unusable does not end the reading the way a gap does. Here
    // foot_2 falls out for its id of 0 and foot_4 for repeating id 1, yet foot_5 is still read,
    // leaving ids 1, 3 and 5.
    Write("Skins/Feet", Item("foot_1", "1") + Item("foot_2", "0") + Item("foot_3", "3") +
                            Item("foot_4", "1", "999") + Item("foot_5", "5"));
    SkinsManager& skins = Load();
    ASSERT_EQ(skins.feetSkins.size(), 3u);
    // The price tells the two sections with id 1 apart: foot_1 asks 100 and foot_4 asks 999.
    EXPECT_EQ(skins.feetSkins[0].shopPrice, 100);
    EXPECT_EQ(skins.feetSkins[1].id, 3);
    EXPECT_EQ(skins.feetSkins[2].id, 5);
    EXPECT_TRUE(log.Contains("Can't load correct info for Skins/Feet section=foot_2"));
    EXPECT_TRUE(log.Contains("Duplicate id=1 for Skins/Feet section=foot_4"));
}

TEST_F(SkinsManagerTest, ItemChecks) {
    struct Case {
        const char* name;
        std::string text;  // the helmet_1 section
        bool accepted;
    };
    // Most rows spoil one key of an otherwise acceptable helmet, so the rejection can be put down
    // to that key. Prices must lie above 0 and below 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {"upper-case F is female", Helmet("helmet_1", "1", "gender=F\n"), true},
        {"gender other than m or f", Helmet("helmet_1", "1", "gender=x\n"), false},
        {"price 0", Helmet("helmet_1", "1", "price=0\n"), false},
        {"negative price", Helmet("helmet_1", "1", "price=-5\n"), false},
        {"price 2147483647", Helmet("helmet_1", "1", "price=2147483647\n"), false},
        {"unreadable price", Helmet("helmet_1", "1", "price=cheap\n"), false},
        {"id not a number", Helmet("helmet_1", "one"), false},
        {"colour without number sign", Helmet("helmet_1", "1", "a_colour=112233\n"), false},
        {"colour of five digits", Helmet("helmet_1", "1", "b_colour=#12345\n"), false},
        {"colour key missing", "[helmet_1]\nid=1\nimage=h1\nprice=100\ngender=m\na_colour=#112233\n", false},
        {"female picture missing", Helmet("helmet_1", "1", "image=h5\n"), false},
    };
    // Only the male half of h5 exists, so the last row can fail for nothing but the female
    // picture.
    Pictures({"h5_male"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Skins/Helmets", c.text);
        SkinsManager& skins = Load();
        // The manager outlives a single row, so the new text has to be loaded explicitly. The
        // first row leaves one helmet and the second expects none, which also shows that a reload
        // drops the earlier items.
        skins.Load();
        ASSERT_EQ(skins.helmetsSkins.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            // The section says gender=m first and gender=F after it, so a female result needs both
            // the later value to win and the letter's case to be ignored.
            EXPECT_EQ(skins.helmetsSkins[0].orginalGender, Globals::GENDER::FEMALE);
        }
    }
    EXPECT_TRUE(log.Contains("Can't load image [path =SkinsMenu/h5_female]"));
}

TEST_F(SkinsManagerTest, EliteFlagIsAWholeNumber) {
    // An unreadable flag does not reject the item, unlike an unreadable price: "true" is no whole
    // number, so torso_2 loads as a normal suit, the same as one with 0 or with no key.
    Write("Skins/Torsos", Item("torso_1", "1", "5", "is_elite=1\n") +
                              Item("torso_2", "2", "5", "is_elite=true\n") +
                              Item("torso_3", "3", "5", "is_elite=0\n") + Item("torso_4", "4"));
    SkinsManager& skins = Load();
    ASSERT_EQ(skins.torsosSkins.size(), 4u);
    EXPECT_TRUE(skins.torsosSkins[0].isElite);
    EXPECT_FALSE(skins.torsosSkins[1].isElite);
    EXPECT_FALSE(skins.torsosSkins[2].isElite);
    EXPECT_FALSE(skins.torsosSkins[3].isElite);
}

TEST_F(SkinsManagerTest, NormalSetCostsItsPartsLessAFifthRoundedUp) {
    WriteParts();
    Write("Skins/Sets", Set("set_1", 1, 1, 1, 1) + Set("set_2", 2, 2, 2, 2, "id_trail=2\n") +
                            Set("set_3", 3, 3, 3, 3, "is_elite=1\nprice=40\n"));
    SkinsManager& skins = Load();
    ASSERT_EQ(skins.setsSkins.size(), 3u);
    // The parts come to 750, and four fifths of that is 600 exactly, so this row involves no
    // rounding.
    EXPECT_EQ(skins.setsSkins[0].shopPrice, 600);  // 300 + 200 + 250
    // Here the parts come to 851; four fifths is 680.8, which becomes 681. Cutting off the
    // fraction would give 680.
    EXPECT_EQ(skins.setsSkins[1].shopPrice, 681);  // and a trail of 101
    // The price=40 in extra replaces the 5 written by Set. Without the elite flag this set would
    // cost 600, like the first.
    EXPECT_EQ(skins.setsSkins[2].shopPrice, 40);   // elite: its own price
    EXPECT_EQ(skins.setsSkins[1].trailSkin->id, 2);
    EXPECT_EQ(skins.setsSkins[1].skinId, 2);
}

TEST_F(SkinsManagerTest, SetChecks) {
    WriteParts();
    // A set's name_tag names the section of the language file that holds its text, and a # in that
    // text becomes a line break. The file is put in place before the manager is fetched, because
    // the sets hold their translated names once loaded.
    LanguageController::instance()->languageFile = engine::IniFile::Parse("[set_storm]\ntext=Blue#Storm\n");
    // An id_trail of 0 or -1 means a set without a trail and is accepted, while 7, which no trail
    // has, rejects the whole set.
    Write("Skins/Sets",
          Set("set_1", 1, 1, 1, 1, "id_trail=0\nname_tag=set_storm\n") +              // no trail
              Set("set_2", 2, 2, 2, 2, "id_trail=7\n") +                              // unknown trail
              "[set_3]\nid_set=3\nid_helmet=2\nid_foot=2\nid_torso=2\nimage=set\n" +  // no price key
              Set("set_4", 4, 1, 2, 2) +                                              // helmet of set 1 again
              Set("set_5", 5, 9, 2, 2, "id_trail=-1\n") +                             // the VIP helmet
              Set("set_6", 6, 3, 3, 3, "id_trail=3\n") + Set("set_lord", 9, 9, 9, 9, "id_trail=3\n"));
    SkinsManager& skins = Load();
    ASSERT_EQ(skins.setsSkins.size(), 3u);
    EXPECT_EQ(skins.setsSkins[0].id, 1);
    EXPECT_FALSE(skins.setsSkins[0].trailSkin);
    EXPECT_EQ(skins.setsSkins[0].setNameTranslated, "Blue\nStorm");
    // Set 5 uses foot 2 and torso 2, which sets 2, 3 and 4 named before it. It is accepted because
    // a rejected set does not reserve its parts.
    EXPECT_EQ(skins.setsSkins[1].id, 5);
    EXPECT_EQ(skins.setsSkins[1].helmetSkin.id, 9);
    EXPECT_FALSE(skins.setsSkins[1].trailSkin);
    for (const char* section : {"set_2", "set_3", "set_4"})
        EXPECT_TRUE(log.Contains(std::string("Can't load correct info for Skins/Sets section=") + section))
            << section;
    // Sharing a part is logged in addition to the general line checked above, so set_4 leaves
    // both.
    EXPECT_TRUE(log.Contains("Duplicate item/items in set for Skins/Sets section=set_4"));
    // The VIP set shares the helmet of set 5 and the trail of set 6.
    EXPECT_EQ(skins.GetLordSet(), nullptr);
    EXPECT_TRUE(log.Contains("Duplicate item/items in set for Skins/Sets section=set_lord"));
}

TEST_F(SkinsManagerTest, LookupsFindNormalItemsThenTheVipItem) {
    WriteParts();
    // Replaces the trails from WriteParts, so that the VIP trail has the same id as a normal one.
    Write("Skins/Trails", Item("trail_1", "1") + Item("trail_2", "2") + Item("trail_lord", "2"));
    Write("Skins/Sets",
          Set("set_1", 1, 1, 1, 1, "id_trail=1\n") + Set("set_2", 2, 2, 2, 2) + Set("set_lord", 9, 9, 9, 9));
    SkinsManager& skins = Load();
    ASSERT_NE(skins.GetLordHelmetSkin(), nullptr);
    // Comparing addresses shows that a lookup hands out the manager's own entry and not a copy.
    EXPECT_EQ(skins.GetHelmetSkin(9), skins.GetLordHelmetSkin());
    EXPECT_EQ(skins.GetHelmetSkin(2), &skins.helmetsSkins[1]);
    EXPECT_EQ(skins.GetHelmetSkin(5), nullptr);
    EXPECT_EQ(skins.GetTrailSkin(2),
              &skins.trailsSkins[1]);  // the VIP trail shares id 2: the normal one wins
    EXPECT_EQ(skins.GetSetSkin(9), skins.GetLordSet());
    EXPECT_TRUE(skins.IsPartExists(9, SkinParts::FOOT));
    EXPECT_EQ(skins.GetPartSkin(3, SkinParts::TORSO), &skins.torsosSkins[2]);
    // A value outside the known kinds gives null here, and a count of 0 below, instead of failing.
    EXPECT_EQ(skins.GetPartSkin(1, static_cast<SkinParts>(5)), nullptr);

    // The VIP item is included in the counts: two numbered trails and the VIP one make 3, three
    // helmets and the VIP one make 4.
    EXPECT_EQ(skins.GetSkinPartCount(SkinParts::TRAIL), 3);
    EXPECT_EQ(skins.GetSkinPartCount(SkinParts::HELMET), 4);
    EXPECT_EQ(skins.GetSkinPartCount(static_cast<SkinParts>(0)), 0);
    EXPECT_EQ(skins.GetSkinPartCount(static_cast<SkinParts>(5)), 0);
    EXPECT_EQ(skins.GetSetsCount(), 3);

    // The search goes from a part back to the normal set that contains it, and the VIP set is left
    // out, unlike in GetSetSkin.
    EXPECT_EQ(skins.GetSetForSkinPart(2, SkinParts::HELMET), &skins.setsSkins[1]);
    EXPECT_EQ(skins.GetSetForSkinPart(1, SkinParts::TRAIL), &skins.setsSkins[0]);
    EXPECT_EQ(skins.GetSetForSkinPart(2, SkinParts::TRAIL), nullptr);  // set 2 has no trail
    EXPECT_EQ(skins.GetSetForSkinPart(9, SkinParts::TORSO), nullptr);  // only the VIP set
    EXPECT_EQ(skins.GetSetForSkinPart(1, static_cast<SkinParts>(0)), nullptr);
}

TEST_F(SkinsManagerTest, RandomDrawsKeepToTheEliteFlagAndNeverTheVipItem) {
    WriteParts();
    Write("Skins/Feet", Item("foot_1", "1") + Item("foot_2", "2", "3", "is_elite=1\n") + Item("foot_3", "3") +
                            Item("foot_lord", "9"));
    Write("Skins/Sets",
          Set("set_1", 1, 1, 1, 1) + Set("set_2", 2, 2, 2, 2, "is_elite=1\n") + Set("set_lord", 9, 9, 9, 9));
    SkinsManager& skins = Load();
    std::set<int> normal, elite;
    // With two normal skis, 200 draws make it practically certain that both turn up, while a
    // single wrong draw would spoil the sets compared below.
    for (int i = 0; i < 200; ++i) {
        normal.insert(skins.GetRandomFootSkin(false)->id);
        elite.insert(skins.GetRandomFootSkin(true)->id);
        EXPECT_EQ(skins.GetRandomSetSkin(false)->id, 1);
    }
    EXPECT_EQ(normal, (std::set<int>{1, 3}));
    EXPECT_EQ(elite, (std::set<int>{2}));
    // No elite helmet and no trail at all: none rather than a draw from an empty list.
    EXPECT_EQ(skins.GetRandomHelmetSkin(true), nullptr);
    Write("Skins/Trails", "");
    // The manager is already loaded, so emptying the file has no effect until this call.
    skins.Load();
    EXPECT_EQ(skins.GetRandomTrailSkin(false), nullptr);
}

TEST_F(SkinsManagerTest, MissingAssetsLeaveEmptyKinds) {
    SkinsManager& skins = Load();
    EXPECT_TRUE(skins.GetHelmetSkins().empty());
    EXPECT_TRUE(skins.GetSetSkins().empty());
    EXPECT_EQ(skins.GetLordTrailsSkin(), nullptr);
    // The count is the number of normal sets plus one for the VIP set, and that one is added even
    // when no VIP section was written.
    EXPECT_EQ(skins.GetSetsCount(), 1);
    // Running out of numbered sections is the normal end and logs nothing, so the single line is
    // for the VIP set.
    EXPECT_EQ(log.Count("Can't load correct info for Skins/Sets section="), 1);
}

TEST_F(SkinsManagerTest, SaveRecordSeesTheSetsByIds) {
    WriteParts();
    Write("Skins/Sets", Set("set_1", 1, 1, 1, 1, "id_trail=1\n") + Set("set_lord", 9, 9, 9, 9));
    SkinsManager& skins = Load();
    // These calls give a set as plain part ids instead of skins, and come back empty when there is
    // no such set, as for id 4.
    std::optional<SkinSetIds> vip = skins.VipSet();
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->helmetSkin, 9);
    ASSERT_EQ(skins.NormalSets().size(), 1u);
    EXPECT_EQ(skins.FindSet(1)->trailSkin, 1);
    EXPECT_FALSE(skins.FindSet(4));
}

}  // namespace

namespace {

TEST(SkinsCatalogue, PackagedAssetsLoadWhole) {
    // The roots must be set and the log capture running before the manager is first fetched, since
    // that is when it loads; otherwise the two counts of 0 below would prove nothing.
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");
    engine::Engine engine;
    engine::LogCapture log;
    SkinsManager& skins = *SkinsManager::instance();
    EXPECT_EQ(log.Count("Can't load"), 0);
    EXPECT_EQ(log.Count("Duplicate"), 0);
    for (SkinParts part : {SkinParts::HELMET, SkinParts::TORSO, SkinParts::FOOT})
        EXPECT_GE(skins.GetSkinPartCount(part), 20);
    EXPECT_GE(skins.GetSetsCount(), 20);
    ASSERT_NE(skins.GetLordSet(), nullptr);
    EXPECT_TRUE(skins.GetLordSet()->trailSkin);
    // A draw gives null when no item fits the flag, so this asks for at least one normal and one
    // elite item of each kind.
    for (bool elite : {false, true}) {
        EXPECT_NE(skins.GetRandomHelmetSkin(elite), nullptr);
        EXPECT_NE(skins.GetRandomFootSkin(elite), nullptr);
        EXPECT_NE(skins.GetRandomTorsoSkin(elite), nullptr);
        EXPECT_NE(skins.GetRandomTrailSkin(elite), nullptr);
        EXPECT_NE(skins.GetRandomSetSkin(elite), nullptr);
    }
    // The starting jumper's skins and the one a set number names.
    for (int id : {1, 30})
        EXPECT_TRUE(skins.IsHelmetExists(id) && skins.IsTorsoExists(id) && skins.IsFootExists(id));
    // A property of the packaged sets, not a rule of the manager: SetChecks accepts a set 5 with
    // helmet 9.
    for (const SetSkin& set : skins.GetSetSkins()) EXPECT_EQ(set.helmetSkin.id, set.id);
    EXPECT_TRUE(engine::SpriteLibrary::TryLoad("Skis/ski_30"));
}

}  // namespace
