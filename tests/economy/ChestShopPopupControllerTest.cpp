/*
 * Tests the chest shop's pop-up: its button forms, tile layout, buying and opening of chests, and
 * closing. Each test runs on a small set of chest definitions written to disk, with a real
 * LootBoxesManager and player record behind the pop-up. A purchase takes coins from the record,
 * puts the result in the manager's lootBoxToOpen and starts a fade towards the opening scene, so
 * the tests check those three together. Time passes only when a test runs frames.
 */
#include "economy/shop/ChestShopPopup.h"

#include <functional>
#include <string>

#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "economy/EconomyFixture.h"
#include "economy/LootBoxesManager.h"
#include "economy/PrizeTiles.h"
#include "economy/opening/OpeningLootBoxes.h"
#include "engine/ui/Button.h"

namespace {
using engine::GameObject;

// COMMON: 100 coins to open at once over 3600 s, three drop entries; EPIC has no price and is left
// out at load; LEGENDARY a plain one.
class ChestPopupTest : public EconomyTest {
protected:
    // The asset files are written before the holder and the manager start, because the chest
    // definitions are read at load. The three COMMON chances add up to 100.
    ChestPopupTest() {
        Catalogue();
        Write("loot_boxes/COMMON_DROP",
              "[MONEY_1]\nchance_to_drop=50\nvalue=50\nalternative_prize=0\n"
              "[DIAMONDS_1]\nchance_to_drop=30\nvalue=2\nalternative_prize=0\n"
              "[CARD_FOOT_1]\nchance_to_drop=20\nvalue=1\nalternative_prize=0\n");
        Write("loot_boxes/COMMON_INFO", "[INFO]\nmoney_buy_price=100\n[RANGE_1]\nmin=0\nmax=99\ntime_to_open=3600\nmoney_open_price=100\n");
        Write("loot_boxes/EPIC_DROP", "[MONEY_1]\nchance_to_drop=100\nvalue=50\nalternative_prize=0\n");
        Write("loot_boxes/EPIC_INFO", "[RANGE_1]\nmin=0\nmax=99\ntime_to_open=60\nmoney_open_price=50\n");
        Write("loot_boxes/LEGENDARY_DROP", "[MONEY_1]\nchance_to_drop=100\nvalue=500\nalternative_prize=0\n");
        Write("loot_boxes/LEGENDARY_INFO", "[INFO]\nmoney_buy_price=900\n[RANGE_1]\nmin=0\nmax=99\ntime_to_open=600\nmoney_open_price=400\n");
        holder = &StartHolder();
        manager = LootBoxesManager::instance();
        engine.RunFrame(1.0 / 60);
    }
    // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value; a null pointer would still reach the caller.
    ChestShopPopupController* Popup() {
        ChestShopPopupController* popup = ChestShopPopupController::Create();
        EXPECT_TRUE(popup);
        return popup;
    }
    static std::vector<ChestPopupButton*> Buttons() { return engine::FindObjectsOfType<ChestPopupButton>(); }
    // The fade object is the visible sign that an opening was handed on, so its absence shows that
    // a purchase was refused.
    static bool Fading() { return GameObject::Find("MainMenuToOpeningCrateFadeOut(Clone)") != nullptr; }
    // Runs whole frames at 60 a second: 0.3 seconds gives 18 frames.
    void Frames(double seconds) {
        for (int i = 0; i < seconds * 60; ++i) engine.RunFrame(1.0 / 60);
    }
    // The free slot is read before the chest is added, since afterwards the manager would name the
    // next free one.
    int ChestInSlot() {
        int slot = manager->GetFreeSlotId();
        EXPECT_TRUE(manager->AddLootBoxToInventory(LootBoxType::COMMON));
        return slot;
    }
    UserPreferences* holder = nullptr;
    LootBoxesManager* manager = nullptr;
};

TEST_F(ChestPopupTest, EachFormMakesOneButtonThatRunsItsActionAndCloses) {
    // An empty price or time means that the form has no such text to compare.
    struct Form {
        const char* button;
        std::function<void(ChestShopPopupController*, std::function<void()>)> init;
        std::string price, time;
    };
    const std::vector<LootBoxType> common{LootBoxType::COMMON};
    // The arguments choose the button: the action alone gives Open, a time gives Unlock, a price
    // gives a buy button without time, and both give one with time.
    for (const Form& form : std::vector<Form>{
             {"OpenButton(Clone)", [&](auto* p, auto a) { p->InitializePopUp(common, a); }, "", ""},
             {"UnlockButton(Clone)", [&](auto* p, auto a) { p->InitializePopUp(common, a, std::string("1:00:00")); }, "", "1:00:00"},
             {"BuyNoTimeButton(Clone)", [&](auto* p, auto a) { p->InitializePopUp(common, a, 250); }, " 250", ""},
             {"BuyTimeButton(Clone)", [&](auto* p, auto a) { EXPECT_TRUE(p->InitializePopUp(common, a, 99, "59:00")); }, " 99", "59:00"},
         }) {
        SCOPED_TRACE(form.button);
        ChestShopPopupController* popup = Popup();
        int ran = 0;
        form.init(popup, [&ran] { ++ran; });
        // One button in the whole scene also shows that the pop-up of the previous form is gone.
        ASSERT_EQ(Buttons().size(), 1u);
        ChestPopupButton* button = Buttons().front();
        EXPECT_EQ(button->gameObject()->name(), form.button);
        EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "BgMain");
        if (!form.price.empty()) {
            // Only the end is compared, so whatever stands before the number in the price text
            // does not matter.
            EXPECT_TRUE(button->PriceText->text.ends_with(form.price)) << button->PriceText->text;
        }
        if (!form.time.empty()) {
            EXPECT_EQ(button->TimeText->text, form.time);
        }
        // The wait lets the pop-up finish appearing before the press; the one after the press lets
        // it close.
        Frames(0.3);
        button->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(ran, 1);
        Frames(0.3);
        EXPECT_TRUE(Buttons().empty()) << "the pop-up closed";
        EXPECT_FALSE(GameObject::Find("UI_ChestShop_Popup(Clone)"));
    }
}

TEST_F(ChestPopupTest, AChestsTilesAndABundlesRowAreLaidOutByTheirSpacing) {
    ChestShopPopupController* popup = Popup();
    popup->InitializePopUp({LootBoxType::COMMON}, [] {}, 100);
    std::vector<float> xs;
    for (engine::Transform* t : popup->TilesPanelRect->transform()->children()) xs.push_back(t->gameObject()->rectTransform()->anchoredPosition.x);
    // One tile for each of the three drop entries, 172 apart from a margin of 20: 20, 20 + 172 =
    // 192, 192 + 172 = 364. The panel then ends one step and one margin later, at 364 + 172 + 20 =
    // 556.
    EXPECT_EQ(xs, (std::vector<float>{20, 192, 364}));
    EXPECT_FLOAT_EQ(popup->ContentRect->rectTransform()->sizeDelta.y, popup->TilesPanelRect->rectTransform()->sizeDelta.y);
    EXPECT_FLOAT_EQ(popup->TilesPanelRect->rectTransform()->sizeDelta.x, 364 + 172 + 20);

    popup = Popup();
    popup->InitializePopUp({LootBoxType::COMMON, LootBoxType::EPIC, LootBoxType::LEGENDARY}, [] {}, 1000);
    float w = popup->chestTypeTile->GetChestTileSprite() ? popup->chestTypeTile->GetChestTileSprite()->rect.width : 120;
    // The row is centred on 640: three tiles of width w and two gaps of 200 - w, of which half is
    // 1.5w + (200 - w). With w = 120 the row starts at 640 - 180 - 80 = 380.
    EXPECT_FLOAT_EQ(popup->TilesPanelRect->rectTransform()->anchoredPosition.x, 640 - 1.5f * w - (200 - w));
    xs.clear();
    for (engine::Transform* t : popup->TilesPanelRect->transform()->children()) xs.push_back(t->gameObject()->rectTransform()->anchoredPosition.x);
    // EPIC keeps its place in a bundle although its definition was rejected, because the row shows
    // one tile per chest type and not the drops.
    EXPECT_EQ(xs, (std::vector<float>{0, 200, 400}));

    // A type whose definition was rejected at load shows no tiles.
    popup = Popup();
    popup->InitializePopUp({LootBoxType::EPIC}, [] {}, 10);
    EXPECT_TRUE(popup->TilesPanelRect->transform()->children().empty());
}

TEST_F(ChestPopupTest, TheEarlyPriceFollowsTheTimeLeftAndExactCoinsLeaveNothing) {
    int slot = ChestInSlot();
    ChestShopPopupController* popup = Popup();
    // 3540 of 3600 seconds at 100 coins is 98.33, charged as 99, so this is the smallest sum that
    // suffices.
    holder->playerData.money = 99;
    holder->playerData.noFreeLootBoxMessageShown = true;
    popup->OnBuyButtonClick(LootBoxType::COMMON, 3540.0f, slot);
    // This must stop the test when nothing was opened, as the next line reads the front of the
    // list.
    ASSERT_EQ(manager->lootBoxToOpen.size(), 1u);
    const ItemInfo& prize = *manager->lootBoxToOpen.front().item;
    // The drop is random. A coin prize is credited at once, so the balance is 99 - 99 plus the
    // prize, and any other prize leaves 0.
    EXPECT_EQ(holder->playerData.money, prize.itemType == ItemType::MONEY ? prize.value : 0) << "99 coins for 3540 s of 3600";
    EXPECT_FALSE(manager->FindLootBoxAtSlot(slot));
    EXPECT_FALSE(holder->playerData.noFreeLootBoxMessageShown) << "an opening from a slot lets the warning come again";
    EXPECT_EQ(manager->lootBoxToOpen.size(), 1u);
    EXPECT_TRUE(Fading());
}

TEST_F(ChestPopupTest, AReadyChestOpensForNothingAndTooFewCoinsOpenNothing) {
    int slot = ChestInSlot();
    ChestShopPopupController* popup = Popup();
    // With 98 coins against a price of 99 the refusal must leave the chest, the coins and the
    // scene as they were.
    holder->playerData.money = 98;
    popup->OnBuyButtonClick(LootBoxType::COMMON, 3540.0f, slot);
    EXPECT_TRUE(manager->FindLootBoxAtSlot(slot)) << "one coin short";
    EXPECT_EQ(holder->playerData.money, 98);
    EXPECT_FALSE(Fading());

    holder->playerData.money = 0;
    // No time left makes the price 0, so even an empty purse opens the chest.
    popup->OnBuyButtonClick(LootBoxType::COMMON, 0.0f, slot);
    EXPECT_FALSE(manager->FindLootBoxAtSlot(slot));
    EXPECT_TRUE(Fading());
}

TEST_F(ChestPopupTest, ABundleAppendsASingleChestReplacesAndNoResultHandsNothingOn) {
    // One chest already waits to be opened, which lets the test tell appending from replacing.
    manager->lootBoxToOpen = {LootBoxOpenStatus(LootBoxType::LEGENDARY, ItemInfo(ItemType::MONEY, 1, 5, 0), true, std::nullopt)};
    ChestShopPopupController* popup = Popup();
    // An empty result stands for a purchase that failed, and it must not start the fade.
    popup->OnBuyButtonClick(std::nullopt, 100);
    EXPECT_FALSE(Fading()) << "the coins did not suffice";
    holder->playerData.money = 200;
    // The bundle is bought while the argument is evaluated, and its result is then handed to the
    // pop-up. The waiting chest stays in front of the two new ones: 1 + 2 = 3.
    popup->OnBuyButtonClick(manager->BuyBundleLootBoxesAndOpenIt({LootBoxType::COMMON, LootBoxType::COMMON}, 200), 200);
    ASSERT_EQ(manager->lootBoxToOpen.size(), 3u);
    EXPECT_EQ(manager->lootBoxToOpen.front().lootBoxType, LootBoxType::LEGENDARY);

    // The fade of the bundle is removed, and a frame runs so that the removal takes effect;
    // otherwise the next check would find the old one.
    engine::Destroy(GameObject::Find("MainMenuToOpeningCrateFadeOut(Clone)"));
    engine.RunFrame(1.0 / 60);
    popup->OnBuyButtonClick(LootBoxType::COMMON, 0.0f, 4);  // no chest there: nothing handed on
    EXPECT_EQ(manager->lootBoxToOpen.size(), 3u);
    EXPECT_FALSE(Fading());
    int slot = ChestInSlot();
    popup->OnBuyButtonClick(LootBoxType::COMMON, 0.0f, slot);
    EXPECT_EQ(manager->lootBoxToOpen.size(), 1u) << "a single chest replaces what waited";
}

TEST_F(ChestPopupTest, TheBackKeyDuringTheFadeInClosesOnce) {
    ChestShopPopupController* popup = Popup();
    popup->InitializePopUp({LootBoxType::COMMON}, [] {});
    // A single frame keeps the pop-up in its fade-in, which is when the key is pressed.
    engine.RunFrame(1.0 / 60);
    BackManager* back = Globals::instance()->backManager.get();
    ASSERT_TRUE(back);
    back->InvokeBackAction();
    EXPECT_TRUE(popup->backPressed);
    // The second press falls while the pop-up is closing and must not start another close. From
    // here on the test looks the pop-up up by name, because the object behind the pointer is
    // destroyed.
    back->InvokeBackAction();
    Frames(0.3);
    EXPECT_FALSE(GameObject::Find("UI_ChestShop_Popup(Clone)"));
    back->InvokeBackAction();  // nothing left to close
}

}  // namespace
