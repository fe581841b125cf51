/*
 * Tests the panel that reveals a chest's prize, and the reel that runs in the opening scene. Data
 * passes through the manager's list of opened chests: a test writes entries into it, and the panel
 * takes one off and turns it into texts, colours, pictures and particles. The list must be filled
 * before the panel or the scene is created, since both work from it as they come up. Simulated
 * time moves only when a test runs frames or seconds.
 */
#include "economy/opening/LotteryEndController.h"

#include <string>
#include <vector>

#include "character/SkinsManager.h"
#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "economy/LootBoxesManager.h"
#include "economy/opening/LotteryScrollController.h"
#include "economy/opening/OpeningLootBoxes.h"
#include "economy/opening/RevealParticles.h"
#include "engine/runtime/Random.h"
#include "menu/MenuFixture.h"

namespace {
using engine::GameObject;

// Adds an elite helmet, an elite trail and an elite set to the shared skin catalogue. Set 940
// holds trail 901, while helmet 907 is in no set added here, so a search for the set's name can
// both succeed and fail.
class RevealTest : public MenuTest {
protected:
    RevealTest() {
        Holder();
        LanguageController::instance();
        manager = LootBoxesManager::instance();
        Frames(1);  // the service's start empties the list
        SkinsManager& skins = *SkinsManager::instance();
        skins.GetSetSkin(1);  // the catalogue loads at its first use; the test's skins join it after
        HelmetSkin helmet;
        helmet.id = 907;
        helmet.isElite = true;
        skins.helmetsSkins.push_back(helmet);
        TrailSkin trail;
        trail.id = 901;
        trail.isElite = true;
        trail.shopImage = "icon_tracer";
        skins.trailsSkins.push_back(trail);
        SetSkin set;
        set.id = 940;
        set.isElite = true;
        set.trailSkin = trail;
        set.setNameTranslated = "Aurora";
        skins.setsSkins.push_back(set);
    }
    // The panel for one entry, after `seconds` of its life.
    LotteryEndController* Reveal(ItemType type, int value, std::optional<bool> granted = true,
                                 std::optional<int> skin = std::nullopt, int alternative = 0) {
        // Earlier panels are destroyed and a frame is run first, because the tests find texts by
        // object name and a leftover panel would have an Item_Text as well. A panel pointer kept
        // from an earlier call is dead after this.
        for (auto* old : engine::FindObjectsOfType<LotteryEndController>()) engine::Destroy(old->gameObject());
        Frames(1);
        manager->lootBoxToOpen = {LootBoxOpenStatus(LootBoxType::EPIC, ItemInfo(type, 100, value, alternative), granted, skin)};
        GameObject* panel = engine::Instantiate(LotteryEndController::kTemplate);
        return panel ? panel->GetComponent<LotteryEndController>() : nullptr;
    }
    // A missing object or text component gives a marker word, which keeps it apart from a row that
    // is there but empty.
    static std::string TextOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static float Y(const char* name) { return GameObject::Find(name)->rectTransform()->anchoredPosition.y; }
    static int Particles() {
        int n = 0;
        for (auto* o : engine::FindObjectsOfType<UiParticles>(true)) n += o != nullptr;
        return n;
    }
    LootBoxesManager* manager = nullptr;
};

TEST_F(RevealTest, AmountsTakeTheirOneFewOrManyWords) {
    namespace ui = UiWidgets;
    // The expected values come from UiWidgets' own word table, so an empty table could make both
    // sides equal and prove nothing; this stops the test first.
    ASSERT_FALSE(ui::Text("LootBoxDrop_Money_Many").empty());
    struct Case {
        ItemType type;
        int value;
        std::string expected;
    };
    // The amounts sit on both sides of the change of word: 1 takes One, 3 and 4 take Few, 5 and
    // 250 take Many. Card rows add a second word for the kind, so CARD_TORSO with 4 reads as the
    // number, the Few word for cards, then the ski suit word.
    for (const Case& c : std::vector<Case>{
             {ItemType::MONEY, 1, "1 " + ui::Text("LootBoxDrop_Money_One")},
             {ItemType::MONEY, 3, "3 " + ui::Text("LootBoxDrop_Money_Few")},
             {ItemType::MONEY, 5, "5 " + ui::Text("LootBoxDrop_Money_Many")},
             {ItemType::MONEY, 250, "250 " + ui::Text("LootBoxDrop_Money_Many")},
             {ItemType::DIAMONDS, 1, "1 " + ui::Text("LootBoxDrop_Diamonds_One")},
             {ItemType::DIAMONDS, 4, "4 " + ui::Text("LootBoxDrop_Diamonds_Few")},
             {ItemType::CARD_FOOT, 1, "1 " + ui::Text("LootBoxDrop_Card_One") + " " + ui::Text("LootBoxDrop_Card_Skis")},
             {ItemType::CARD_TORSO, 4, "4 " + ui::Text("LootBoxDrop_Card_Few") + " " + ui::Text("LootBoxDrop_Card_SkiSuit")},
             {ItemType::CARD_SET, 5, "5 " + ui::Text("LootBoxDrop_Card_Many") + " " + ui::Text("LootBoxDrop_Card_Set")},
         }) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(Reveal(c.type, c.value));
        EXPECT_EQ(TextOf("Item_Text"), c.expected);
    }
    EXPECT_TRUE(manager->lootBoxToOpen.empty()) << "the panel takes its entry off the list";
}

TEST_F(RevealTest, ThemesPicturesAndScalesFollowTheItemType) {
    LotteryEndController* panel = Reveal(ItemType::MONEY, 60);
    EXPECT_EQ(panel->stripeBarImage->color, panel->orangeColor);
    EXPECT_EQ(panel->itemBackground->sprite, panel->moneySprite);
    EXPECT_FALSE(panel->itemImage->gameObject()->activeSelf()) << "coins show no picture";
    EXPECT_TRUE(GameObject::Find("GoldSparkles(Clone)"));

    panel = Reveal(ItemType::CONST_FOOT, 1);
    EXPECT_EQ(panel->stripeBarImage->color, panel->blueColor);
    EXPECT_EQ(panel->itemImage->transform()->localScale(), (engine::Vector3{-1.81f, 1.81f, 1}));
    panel = Reveal(ItemType::CONST_HELMET, 1);
    EXPECT_EQ(panel->itemImage->transform()->localScale(), (engine::Vector3{1.61f, 1.61f, 1}));
    // The height is copied out as a number because the next Reveal destroys this panel.
    float plain = Reveal(ItemType::CONST_TORSO, 1)->itemImage->gameObject()->rectTransform()->anchoredPosition.y;
    panel = Reveal(ItemType::CONST_SET, 5);
    EXPECT_FLOAT_EQ(panel->itemImage->gameObject()->rectTransform()->anchoredPosition.y, plain + 16);

    panel = Reveal(ItemType::CARD_HELMET, 2);
    EXPECT_EQ(panel->stripeBarImage->color, panel->purpleColor);
    EXPECT_EQ(panel->itemImage->transform()->localScale(), (engine::Vector3{1, 1, 1})) << "cards are not scaled";
    EXPECT_TRUE(panel->itemImage->sprite);
}

TEST_F(RevealTest, TypesWithoutLayoutKeepTheTemplatesLook) {
    for (ItemType type : {ItemType::RANDOM_NORMAL_HELMET, ItemType::XP, ItemType::CARD_GOLD_HILL}) {
        LotteryEndController* panel = Reveal(type, 1);
        Frames(1);
        EXPECT_EQ(TextOf("Item_Text"), "");
        EXPECT_FALSE(panel->itemImage->gameObject()->activeSelf());
        EXPECT_FALSE(panel->shineParticlesSystem);
        EXPECT_EQ(Particles(), 0);
        EXPECT_FALSE(panel->GetComponent<LotteryEndAlternativePrizeAnimation>());
    }
    // No grant result: the layout without the coins for a duplicate.
    LotteryEndController* panel = Reveal(ItemType::CONST_TORSO, 1, std::nullopt);
    EXPECT_FALSE(panel->GetComponent<LotteryEndAlternativePrizeAnimation>());
}

TEST_F(RevealTest, AnEliteTrailAlreadyOwnedSinksIntoItsCoins) {
    // Skin 901 is not granted and 350 coins replace it. The second row is expected to name the set
    // whose trailSkin has that id, set 940.
    LotteryEndController* panel = Reveal(ItemType::RANDOM_ELITE_TRAIL, 0, false, 901, 350);
    EXPECT_EQ(panel->stripeBarImage->color, panel->purpleColor);
    EXPECT_EQ(TextOf("Item_SecondText"), "Aurora") << "the set that holds the trail";
    EXPECT_EQ(TextOf("AlternativePrize_Value"), "350");
    EXPECT_EQ(GameObject::Find("AlternativePrize_Duplicate")->GetComponent<engine::Text>()->color,
              (engine::Color{1, 94 / 255.0f, 249 / 255.0f, 1}));
    const float textY = Y("Item_Text"), coinsY = Y("AlternativePrize");
    EXPECT_FLOAT_EQ(textY, 23) << "two rows: raised by 23";
    auto* group = GameObject::Find("AlternativePrize")->GetComponent<engine::CanvasGroup>();
    Seconds(1.3);
    EXPECT_FLOAT_EQ(Y("Item_Text"), textY);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // At 1.5 s the progress is 0.5 cubed, or 0.125: the row has sunk 3.75 of its 30 units and its
    // alpha is 0.875.
    Seconds(0.2);  // halfway through an ease-in cubic: an eighth of the way
    EXPECT_NEAR(Y("Item_Text"), textY - 30 * 0.125f, 1.0f);
    EXPECT_NEAR(GameObject::Find("Item_Text")->GetComponent<engine::Text>()->color.a, 0.875f, 0.04f);
    // By 2.1 s the move is over. The first row ends at 23 - 30 = -7 and the second at -76, while
    // the coins sink by the same 30 and are fully visible.
    Seconds(0.6);
    EXPECT_NEAR(Y("Item_Text"), textY - 30, 0.01f);
    EXPECT_NEAR(Y("Item_SecondText"), -46 - 30, 0.01f);
    EXPECT_FLOAT_EQ(GameObject::Find("Item_Text")->GetComponent<engine::Text>()->color.a, 0);
    EXPECT_NEAR(Y("AlternativePrize"), coinsY - 30, 0.01f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(RevealTest, AnEliteItemOfNoSetShowsAnEmptySecondRow) {
    // Two ways lead to an empty row: a known helmet outside the set added here, and an entry
    // without a skin id.
    Reveal(ItemType::RANDOM_ELITE_HELMET, 0, true, 907);
    EXPECT_EQ(TextOf("Item_SecondText"), "");
    Reveal(ItemType::RANDOM_ELITE_SET, 0, true, std::nullopt);
    EXPECT_EQ(TextOf("Item_SecondText"), "");
}

TEST_F(RevealTest, TheDynamicShineShowsWhenThePanelHasSettled) {
    LotteryEndController* panel = Reveal(ItemType::MONEY, 60);
    ASSERT_TRUE(panel->dynamicShineParticlesSystem);
    EXPECT_FALSE(panel->dynamicShineParticlesSystem->activeSelf());
    EXPECT_TRUE(panel->shineParticlesSystem->activeSelf());
    Seconds(0.5);
    EXPECT_TRUE(panel->dynamicShineParticlesSystem->activeSelf());
}

TEST_F(RevealTest, OkWithChestsLeftReloadsTheOpeningWithoutTheCurtain) {
    manager->lootBoxToOpen = {LootBoxOpenStatus(LootBoxType::COMMON, ItemInfo(ItemType::MONEY, 100, 5, 0), true, std::nullopt),
                              LootBoxOpenStatus(LootBoxType::EPIC, ItemInfo(ItemType::MONEY, 100, 6, 0), true, std::nullopt)};
    engine.LoadScene(OpeningLootBoxCanvasController::kSceneName);
    Frames(1);
    GameObject* panel = engine::Instantiate(LotteryEndController::kTemplate);
    Frames(1);
    panel->GetComponent<LotteryEndController>()->OnClickOK();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, OpeningLootBoxCanvasController::kSceneName);
    // The scene name alone would match even if nothing had reloaded, since this scene was already
    // active. The type proves it: the COMMON entry went to the first panel, so a fresh controller
    // reads EPIC.
    EXPECT_EQ(engine::FindObjectOfType<OpeningLootBoxCanvasController>()->lootBoxType, LootBoxType::EPIC);
}

TEST_F(RevealTest, TheReelSlowsAfterTwoToFourSecondsAndStopsBelowFive) {
    engine::Random::InitState(11);
    manager->lootBoxToOpen = {LootBoxOpenStatus(LootBoxType::COMMON, ItemInfo(ItemType::MONEY, 100, 5, 0), true, std::nullopt)};
    engine.LoadScene(OpeningLootBoxCanvasController::kSceneName);
    Frames(1);
    auto* reel = engine::FindObjectOfType<LotteryScrollController>();
    ASSERT_TRUE(reel);
    Frames(1);
    EXPECT_GE(reel->slowDownTime, 2);
    EXPECT_LE(reel->slowDownTime, 4);
    double start = engine::Time::time();
    float previous = reel->scrollingSpeed;
    double firstSlow = -1;
    int decays = 0, frames = 0;
    // The bound is 30 s at 60 frames a second, 1800 frames, so a reel that never stops fails the
    // test instead of hanging it. The longest proper run fits: 240 frames at full speed and about
    // 1150 of slowing.
    while (reel->scrollingSpeed > 0 && frames < 60 * 30) {
        Frames(1);
        ++frames;
        float now = reel->scrollingSpeed;
        if (now < previous && firstSlow < 0) firstSlow = engine::Time::time() - start;
        // Even at speed 5 one step of decay is 0.02, twenty times this tolerance, so frames at
        // constant speed are not counted. Nor is the last frame, which goes straight to 0.
        if (now > 0 && std::abs(now - previous * 0.996f) < 1e-3f) ++decays;
        if (now == 0) {
            EXPECT_LT(previous * 0.996f, 5.0f) << "stops on the frame it falls below 5";
        }
        previous = now;
    }
    EXPECT_EQ(reel->scrollingSpeed, 0);
    // Timing began a little after the scene loaded, so the measured wait can be slightly shorter
    // than the drawn one.
    EXPECT_GE(firstSlow, reel->slowDownTime - 0.05);
    EXPECT_GT(decays, 900) << "0.4 % a frame: about 1150 frames from 500 down to 5";
    EXPECT_EQ(reel->transform()->children().size(), 12u) << "a picture added for each one dropped";
}

}  // namespace
