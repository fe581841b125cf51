/*
 * Puts the buy button into an opened development room and checks first what it displays for coin
 * and card prices, then when a press counts and what follows it. A test either fills in price and
 * priceType and calls InitializeUI, or calls Show with an action, and then lets Frames and Seconds
 * move the fade along. The button shares the player's record with the room, so the room's
 * MoneyText reveals whether a press refreshed the displays.
 */
#include "DevelopmentRoomFixture.h"
#include "character/room/UIBuySkinButton.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// Gives null both when the template can't be instantiated and when it contains no button.
UIBuySkinButton* MakeButton() {
    engine::GameObject* o = engine::Instantiate(UIBuySkinButton::kTemplate);
    return o ? o->GetComponentInChildren<UIBuySkinButton>() : nullptr;
}

}  // namespace

TEST_F(DevelopmentRoomTest, UIBuySkinButtonNamesTheCoinPriceOrTheCardsHeldOverNeededWithTheirIconAndPlate) {
    OpenRoom();
    Holder().playerData.cardsHelmet = 2;
    Holder().playerData.cardsFoot = -3;  // a broken count reads as none held
    UIBuySkinButton* b = MakeButton();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->canvasGroup->alpha, 0) << "the template starts hidden";
    EXPECT_FALSE(b->canvasGroup->blocksRaycasts);
    // The pointers to members let a row say which of the button's own sprites it expects, to be
    // read from the instance under test.
    struct Case {
        ItemType type;
        int price;
        std::string text;
        std::shared_ptr<engine::Sprite> UIBuySkinButton::*icon;
        std::shared_ptr<engine::Sprite> UIBuySkinButton::*plate;
    } cases[] = {
        {ItemType::MONEY, 1500, "Buy 1500", &UIBuySkinButton::coinIcon, &UIBuySkinButton::onCashPriceBackground},
        {ItemType::CARD_HELMET, 5, "Exchange 2/5", &UIBuySkinButton::helmetCardIcon, &UIBuySkinButton::onCardsPriceBackground},
        {ItemType::CARD_FOOT, 4, "Exchange 0/4", &UIBuySkinButton::footCardIcon, &UIBuySkinButton::onCardsPriceBackground},
    };
    for (const Case& c : cases) {
        b->price = c.price;
        b->priceType = c.type;
        b->InitializeUI();
        EXPECT_EQ(b->priceText->text, c.text);
        EXPECT_EQ(b->priceText->alignment, engine::TextAnchor::MiddleRight);
        EXPECT_EQ(b->iconImage->sprite, b->*c.icon) << c.text;
        EXPECT_EQ(b->backgroundImage->sprite, b->*c.plate) << c.text;
        // Two missing sprites would compare equal above, so the expected icon must also exist.
        ASSERT_NE(b->*c.icon, nullptr) << c.text;
    }
    // Another price type leaves text and pictures as they were.
    b->priceType = ItemType::DIAMONDS;
    b->InitializeUI();
    EXPECT_EQ(b->priceText->text, "Exchange 0/4");
    EXPECT_EQ(b->iconImage->sprite, b->footCardIcon);
}

TEST_F(DevelopmentRoomTest, UIBuySkinButtonAPressWhileFadingInDoesNothingAndAPressWhenShownBuysOnceThenRefreshes) {
    OpenRoom();
    UIBuySkinButton* b = MakeButton();
    int bought = 0;
    b->Show(300, ItemType::MONEY, [&] {
        ++bought;
        Holder().playerData.money = 42;  // the action spends; the displays follow after it
    });
    // Four frames stop the fade partway. The button already blocks raycasts but is not yet
    // interactable, so the tap is swallowed.
    Frames(4);
    EXPECT_GT(b->progress, 0);
    EXPECT_LT(b->progress, 1);
    EXPECT_TRUE(b->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(b->canvasGroup->interactable);
    Tap(b->gameObject());
    EXPECT_EQ(bought, 0);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(b->progress, 1);
    EXPECT_TRUE(b->canvasGroup->interactable);
    Tap(b->gameObject());
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Named("MoneyText")->GetComponent<engine::Text>()->text, "42");
    // A press that buys nothing still refreshes the displays.
    Holder().playerData.money = 7;
    // The money was changed directly in the record, so the 7 can reach the display only through
    // the press.
    b->onButtonPressed = [] {};
    Seconds(0.6);
    Tap(b->gameObject());
    EXPECT_EQ(Named("MoneyText")->GetComponent<engine::Text>()->text, "7");
    b->Hide();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(b->canvasGroup->alpha, 0);
    EXPECT_FALSE(b->canvasGroup->blocksRaycasts);
}
