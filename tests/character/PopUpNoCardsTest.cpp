/*
 * Checks the pop-up that tells the player how many cards are missing. CreateInstance opens it for
 * a card kind and a shortfall, or returns null while one is already open. The tests follow it
 * through fade-in, the OK button and fade-out, and then go through the card kinds for text and
 * picture.
 */
#include "DevelopmentRoomFixture.h"
#include "character/room/PopUpNoCards.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

TEST_F(DevelopmentRoomTest, PopUpNoCardsShowsTheSetCardAndTheShortfallFadesInOnceAndFadesOutToNothing) {
    OpenRoom();
    engine::GameObject* o = PopUpNoCards::CreateInstance(ItemType::CARD_SET, 3);
    ASSERT_NE(o, nullptr);
    auto* popUp = o->GetComponent<PopUpNoCards>();
    EXPECT_EQ(popUp->value->text, "Missing: 3");
    EXPECT_EQ(popUp->cardType->text, "Set cards");
    EXPECT_EQ(popUp->cardImage->sprite, engine::SpriteLibrary::Load("ShopPopUpNoCards/card_set_big"));
    // Taps are not accepted until the fade-in is over.
    EXPECT_FALSE(popUp->canvasGroup->interactable);
    EXPECT_EQ(PopUpNoCards::CreateInstance(ItemType::CARD_HELMET, 1), nullptr) << "a second shortfall opens nothing";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(popUp->canvasGroup->alpha, 1);
    EXPECT_TRUE(popUp->canvasGroup->interactable);
    Picture("no-cards");
    TapNamed("OkButton");
    // Leaves time for the fade-out, after which the object itself must be gone and not merely
    // invisible.
    Seconds(0.5);
    EXPECT_EQ(Count<PopUpNoCards>(), 0);
    // Closed, the next shortfall opens one again, for its own card.
    engine::GameObject* again = PopUpNoCards::CreateInstance(ItemType::CARD_TRAIL, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<PopUpNoCards>()->cardType->text, "Trail cards");
}

TEST_F(DevelopmentRoomTest, PopUpNoCardsEveryCardKindHasItsTextAndPicture) {
    engine::LogCapture log;
    OpenRoom();
    for (ItemType type : {ItemType::CARD_FOOT, ItemType::CARD_TRAIL, ItemType::CARD_TORSO, ItemType::CARD_HELMET, ItemType::CARD_SET}) {
        engine::GameObject* o = PopUpNoCards::CreateInstance(type, 2);
        ASSERT_NE(o, nullptr);
        auto* popUp = o->GetComponent<PopUpNoCards>();
        EXPECT_FALSE(popUp->cardType->text.empty());
        ASSERT_NE(popUp->cardImage->sprite, nullptr);
        EXPECT_GT(popUp->cardImage->sprite->rect.width, 100);
        engine::Destroy(o);
        // The frame lets the destruction finish; with the old pop-up still open, the next
        // CreateInstance would return null.
        Frames(1);
    }
    // The pictures are loaded from this folder, so a log line naming it would point to one that
    // failed to load.
    EXPECT_EQ(log.Count("ShopPopUpNoCards"), 0);
}
