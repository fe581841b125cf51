/*
 * Drives the development room through taps, back presses and simulated time, then reads the scene
 * for the result. The data panel and the section panels share the screen: opening a section slides
 * the data panel out (animationProgress 0), closing it brings the panel back (1) along with the
 * player's name as title. Player data is written through Holder() before the room opens, because
 * the widgets are checked against what they read on opening. Waits of a second let a fade finish,
 * while shorter ones land inside it to test input at a bad moment.
 */
#include "DevelopmentRoomFixture.h"
#include "core/progress/PlayerExp.h"
#include "core/state/Globals.h"
#include "core/ui/WidgetAnimations.h"
#include "engine/ui/Image.h"
#include "character/room/DevelopmentRoomServices.h"
#include "core/save/JumperData.h"
#include "engine/runtime/Log.h"
#include "menu/sections/ComingPopUp.h"
#include "character/SkinsManager.h"
#include "character/room/UISetsPanel.h"

namespace {

// Looks the ring up on each call, because the table test below opens the room again for every case
// and a kept pointer could outlive its ring. There is no null check, so the room must be open.
UICircleProgress* LevelRing() { return engine::FindObjectOfType<UISetPlayerLevel>()->levelProgress; }

}  // namespace

TEST_F(DevelopmentRoomTest, TheRoomOpensFromTheMenusDevelopmentButtonAndShowsThePlayer) {
    // 999.6 is picked to cross a digit boundary: it rounds to 1000 and is then grouped with a
    // space, giving "1 000m".
    Holder().playerData.jumperData.travelDistance = 999.6f;
    engine.LoadScene("MainMenu");
    Seconds(2);
    TapNamed("DevelopmentButton");
    Seconds(3);
    ASSERT_EQ(engine.activeScene().name, DevelopmentRoom::kSceneName);
    EXPECT_EQ(Named(ComingPopUp::kObjectName), nullptr);
    EXPECT_EQ(Title(), "KAMILA");
    EXPECT_EQ(Named("PlayerName")->GetComponent<engine::Text>()->text, "KAMILA");
    EXPECT_EQ(Named("TravelDistance")->GetComponent<engine::Text>()->text, "1 000m");
    EXPECT_FLOAT_EQ(DataSlide().animationProgress, 1);
    EXPECT_NE(Named("MainSkeletonCharacter"), nullptr);
}

// Progress is currentExp / nextExp held to at most 1: 150 / 600 gives 0.25, and 900 / 600 gives 1.
// A next level that costs zero or less counts as full, which also avoids the division. The
// picture's fill isn't the progress itself: the expected values lie on 0.1 + 0.802 * progress, so
// 0.25 gives 0.3005 and 1 gives 0.902.
TEST_F(DevelopmentRoomTest, TheLevelRingIsTheShareOfTheNextLevelsExperience) {
    struct Case {
        int nextExp, currentExp;
        float progress, fill;
    } cases[] = {{600, 150, 0.25f, 0.3005f}, {600, 900, 1, 0.902f}, {0, 150, 1, 0.902f}, {-5, 0, 1, 0.902f}};
    for (const Case& c : cases) {
        Holder().playerData.jumperData.characterLevel = 7;
        Holder().playerData.jumperData.currentExp = c.currentExp;
        // The table is keyed by the level to reach, so a player at level 7 needs the entry for 8.
        Globals::instance()->playerExpInfo->levelExp = {{8, c.nextExp, 0}};
        OpenRoom();
        EXPECT_EQ(engine::FindObjectOfType<UISetPlayerLevel>()->playerLevelText->text, "7");
        EXPECT_FLOAT_EQ(LevelRing()->Progress(), c.progress) << c.nextExp << " " << c.currentExp;
        EXPECT_NEAR(LevelRing()->progressImage->fillAmount, c.fill, 1e-5f);
    }
}

// The second tap comes 0.2 s after the first, while the change to Skills is still running, and
// must be dropped rather than queued: 0.7 s after the first tap there is still no outfits panel.
TEST_F(DevelopmentRoomTest, ASkillsTapThenAnOutfitsTapWithinHalfASecondOpensOnlySkills) {
    OpenRoom();
    TapNamed("SkillsButton");
    Seconds(0.2);
    TapNamed("OutfitsButton");
    Seconds(0.5);
    EXPECT_EQ(Count<UISkillsPanel>(), 1);
    EXPECT_EQ(Count<UIOutfitsPanel>(), 0);
}

// Runs six rounds, three panels by two ways back, in a single room. Each round must restore the
// data panel completely, or the next button tap has nothing to work on.
TEST_F(DevelopmentRoomTest, EachPanelGoesBackToTheDataPanelByEscapeAndByTheBackArrow) {
    OpenRoom();
    for (const char* button : {"OutfitsButton", "SkillsButton", "EquipmentButton"})
        for (bool arrow : {false, true}) {
            TapNamed(button);
            Seconds(1);
            EXPECT_FLOAT_EQ(DataSlide().animationProgress, 0) << button;
            EXPECT_EQ(Count<UIDevelopementPanel>(), 1) << button;
            if (std::string(button) == "OutfitsButton") {
                EXPECT_EQ(Title(), "Outfits");
            }
            if (arrow)
                TapNamed("BackButton");
            else
                PressBack();
            Seconds(1);
            EXPECT_EQ(Count<UIDevelopementPanel>(), 0) << button << " destroyed at the end of its fade";
            EXPECT_FLOAT_EQ(DataSlide().animationProgress, 1) << button;
            EXPECT_EQ(Title(), "KAMILA") << button;
            EXPECT_EQ(engine.activeScene().name, DevelopmentRoom::kSceneName) << button;
        }
}

// The press after three frames falls inside the fade in and is ignored, not remembered: a full
// second later the panel is still open. Only the press made after the fade closes it, and it
// closes the panel alone, leaving the room scene in place.
TEST_F(DevelopmentRoomTest, ABackPressDuringAFadeInDoesNothingAndTheNextCloses) {
    OpenRoom();
    TapNamed("OutfitsButton");
    Frames(3);
    PressBack();
    Frames(1);
    Seconds(1);
    ASSERT_EQ(Count<UIOutfitsPanel>(), 1);
    EXPECT_FLOAT_EQ(DataSlide().animationProgress, 0);
    PressBack();
    Seconds(1);
    EXPECT_EQ(Count<UIOutfitsPanel>(), 0);
    EXPECT_EQ(engine.activeScene().name, DevelopmentRoom::kSceneName);
}

TEST_F(DevelopmentRoomTest, APanelOpenedTwiceLeavesOneWhichTheBackKeyReaches) {
    OpenRoom();
    UISkillsPanel* first = UISkillsPanel::ShowPanel(nullptr);
    UISkillsPanel* second = UISkillsPanel::ShowPanel(nullptr);
    Seconds(1);
    EXPECT_EQ(Count<UISkillsPanel>(), 1);
    // The survivor must be the later panel. The first is destroyed by now, so its pointer may not
    // be dereferenced.
    EXPECT_EQ(engine::FindObjectOfType<UISkillsPanel>(), second);
    (void)first;
    PressBack();
    Seconds(1);
    EXPECT_EQ(Count<UISkillsPanel>(), 0);
    EXPECT_EQ(engine.activeScene().name, DevelopmentRoom::kSceneName);
}

TEST_F(DevelopmentRoomTest, AnOutfitsGridWithoutABindingOpensNothingAndLeavesThePanelUsable) {
    OpenRoom();
    // An empty function stands for a grid nobody has bound. Pressing its button has to be
    // harmless, even twice, and must not leave the panel locked as if a grid were opening.
    DevelopmentRoomServices::Get().openGrid[static_cast<size_t>(DevelopmentRoomServices::Grid::Sets)] = nullptr;
    UIOutfitsPanel* panel = UIOutfitsPanel::ShowPanel(nullptr);
    Seconds(1);
    panel->OnSetsButtonPressed();
    panel->OnSetsButtonPressed();
    Frames(2);
    EXPECT_EQ(Count<UISetsPanel>(), 0);
    EXPECT_TRUE(panel->panelAnimations->Interactable());

    JumperData member;
    JumperData* opened = nullptr;
    // Slot 0 is the one the helmets button calls. Comparing addresses shows that the panel hands
    // on the very JumperData it was opened for, not the player's own or a copy.
    DevelopmentRoomServices::Get().openGrid[0] = [&](JumperData& j) { opened = &j; };
    UIOutfitsPanel* forMember = UIOutfitsPanel::ShowPanel(&member);
    Seconds(1);
    forMember->OnHelmetsButtonPressed();
    EXPECT_EQ(opened, &member);
}

// Seven helmet ids give "7/" plus the catalogue's helmet count, and buying sets leaves that 7
// alone. The totals come from SkinsManager, so a larger catalogue doesn't break the test.
TEST_F(DevelopmentRoomTest, TheOutfitsCountersReadOwnedOfAllAndRefreshWhenShownAgain) {
    auto& items = Holder().playerData.purchaseItemsData;
    items.helmetsSkins = {1, 2, 3, 4, 5, 6, 7};
    items.torsosSkins = {1};
    items.feetSkins = {1};
    for (int id : {1, 2, 3}) items.BuySet(id);
    OpenRoom();
    UIOutfitsPanel::ShowPanel(nullptr);
    Seconds(1);
    int helmets = SkinsManager::instance()->GetSkinPartCount(SkinParts::HELMET);
    int sets = SkinsManager::instance()->GetSetsCount();
    auto counter = [](const char* button) {
        return engine::FindDeepChild(Named(button)->transform(), "CountText")->gameObject()->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(counter("HelmetsButton"), "7/" + std::to_string(helmets));
    EXPECT_EQ(counter("SetsButton"), std::to_string(items.GetPurchasedSetsData().size()) + "/" + std::to_string(sets));
    items.helmetsSkins.push_back(8);
    engine::GameObject* count = engine::FindDeepChild(Named("HelmetsButton")->transform(), "Count")->gameObject();
    // Adding an id doesn't touch the label by itself. Switching the Count object off and on is
    // what makes it read the data again, so 7 becomes 8.
    count->SetActive(false);
    count->SetActive(true);
    EXPECT_EQ(counter("HelmetsButton"), "8/" + std::to_string(helmets));
}

// One id is too large and one is negative, so both ways of missing the catalogue are covered. The
// character must still be built and the buttons must still work.
TEST_F(DevelopmentRoomTest, AWornSkinTheCatalogueLacksStillOpensTheRoom) {
    Me().head = 999;
    Me().torso = -3;
    OpenRoom();
    EXPECT_EQ(engine.activeScene().name, DevelopmentRoom::kSceneName);
    EXPECT_NE(Named("MainSkeletonCharacter"), nullptr);
    TapNamed("SkillsButton");
    Seconds(1);
    EXPECT_EQ(Count<UISkillsPanel>(), 1);
}
