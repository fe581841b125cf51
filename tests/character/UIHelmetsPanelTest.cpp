/*
 * Plays the helmet, suit, ski and trail grids as a player would: opens one, taps tiles, presses
 * the buy button, then compares the jumper's record, ownership, coins or cards, the preview and
 * the saved file. Trying on a locked item changes just the preview, while buying an item or
 * tapping an owned one writes the jumper and saves. Catalogue changes are made before a grid
 * opens, because its tiles are laid out from the catalogue. ForgetSave removes the file so that a
 * later Saved() tells whether the steps in between wrote it.
 */
#include "SkinGridFixture.h"
#include "character/PlayerDevelopementAnimationsController.h"
#include "character/room/BuyingParticlesController.h"
#include "character/room/PopUpNoCards.h"
#include "character/PlayerDevelopementTrailsController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace {
// Builds a catalogue entry directly, past the loader and its checks. Both genders share the male
// picture.
HelmetSkin Helmet(int id, bool elite, int price = 100) {
    HelmetSkin h;
    h.id = id;
    h.isElite = elite;
    h.shopPrice = price;
    h.shopImageMale = h.shopImageFemale = "SkinsMenu/shop_helmet_" + std::to_string(id) + "_male";
    return h;
}
}  // namespace

TEST_F(SkinGridTest, UIHelmetsPanelLabelsTheNormalItemsThenTheVipThenTheEpicOnes) {
    // Id 30 is the VIP helmet. It appears in every row because only the numbered helmets are
    // replaced. A heading is left out when its group is empty, and the VIP tile has none of its
    // own.
    struct Case {
        std::vector<HelmetSkin> helmets;
        std::vector<std::string> order;
    } cases[] = {
        {{Helmet(1, false), Helmet(17, true), Helmet(2, false), Helmet(3, false), Helmet(18, true)},
         {"Common", "1", "2", "3", "30", "Epic", "17", "18"}},
        {{Helmet(1, false), Helmet(2, false)}, {"Common", "1", "2", "30"}},
        {{Helmet(17, true)}, {"30", "Epic", "17"}},
    };
    for (const Case& c : cases) {
        OpenRoom();
        SkinsManager::instance()->helmetsSkins = c.helmets;
        UIHelmetsPanel::ShowPanel(nullptr);
        Seconds(1);
        EXPECT_EQ(Order<UIHelmetsPanel>(), c.order);
    }
}

TEST_F(SkinGridTest, UIHelmetsPanelFromTheMenuATriedEliteHelmetIsBoughtWithCardsOwnedWornAndSaved) {
    // Helmet 17 costs 10 cards, so 12 cover it and leave 2.
    Holder().playerData.cardsHelmet = 12;
    UIHelmetsPanel* grid = OpenByClicks<UIHelmetsPanel>("HelmetsButton");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Title(), "Helmets");
    // The same pointer is read again after the purchase, so the tile has to change its state in
    // place.
    SkinPick* tile = Tile(17);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->itemState, SkinPick::ITEM_STATE::LOCKED);
    EXPECT_EQ(tile->itemImage->color, (engine::Color{0, 0, 0, 1})) << "a locked elite picture is a silhouette";
    TapTile(17);
    EXPECT_TRUE(tile->itemHighlighted);
    // A locked elite item is worn on the preview as a black silhouette, like its tile, and gets
    // its colours once it is bought.
    EXPECT_EQ(Preview("a_head").first, "17/");
    EXPECT_EQ(Preview("a_head").second, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Me().head, 1) << "trying on never writes the jumper";
    Seconds(0.4);
    EXPECT_EQ(engine::FindObjectOfType<UIBuySkinButton>()->priceText->text, "Exchange 12/10");
    engine::FindObjectOfType<engine::ScrollRect>()->setVerticalNormalizedPosition(0);  // down to the epic ones
    Frames(2);
    Picture("devroom-helmets");
    // One press does everything checked below: it records ownership, puts the helmet on, takes the
    // cards, saves and sets off the celebration for elite items.
    TapBuy();
    EXPECT_TRUE(Owned().IsSkinPartPurchased(17, SkinParts::HELMET));
    EXPECT_EQ(Me().head, 17);
    EXPECT_EQ(Holder().playerData.cardsHelmet, 2);
    EXPECT_EQ(tile->itemState, SkinPick::ITEM_STATE::IN_USE);
    EXPECT_EQ(Preview("a_head").second, engine::Color::white());
    // Decrypted from the file, so this checks what was written and not just the record in memory.
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->jumperData.head, 17);
    EXPECT_EQ(saved->cardsHelmet, 2);
    auto* fireworks = engine::FindObjectOfType<BuyingParticlesController>();
    EXPECT_TRUE(fireworks->epicItemFireworks->isPlaying());
    EXPECT_FALSE(fireworks->normalItemFireworks->isPlaying());
    EXPECT_EQ(Named("MainSkeletonCharacter")->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0)->animation().name(),
              "happy_elite");
    Seconds(0.5);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(SkinGridTest, UIHelmetsPanelTapsOnALockedTileTwiceDoNothingTheSecondTimeAndAWornTileStillSaves) {
    OpenByClicks<UIHelmetsPanel>("HelmetsButton");
    TapTile(3);
    int sounds = PlayingSounds("suit_up_locked");
    EXPECT_GE(sounds, 1);
    TapTile(3);
    EXPECT_EQ(PlayingSounds("suit_up_locked"), sounds) << "silently";
    EXPECT_TRUE(Tile(3)->itemHighlighted);
    // The worn helmet 1: tapped, equipped and saved again.
    ForgetSave();
    // The jumper already wears this helmet, so the record does not change; with the file just
    // deleted, only a save made by this tap can bring it back.
    TapTile(1);
    EXPECT_GE(PlayingSounds("suit_up"), 1);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->jumperData.head, 1);
    Seconds(0.5);
    // Choosing an owned item also withdraws the offer made for helmet 3.
    EXPECT_FALSE(ButtonShown());
}

TEST_F(SkinGridTest, UIHelmetsPanelATriedHelmetComesOffWhenTheGridIsLeftAndTheRecordIsUnchanged) {
    OpenByClicks<UIHelmetsPanel>("HelmetsButton");
    // Deleted after opening and not before, because opening a grid can itself save, as the trails
    // grid does.
    ForgetSave();
    TapTile(5);
    EXPECT_EQ(Preview("a_head").first, "05/");
    PressBack();
    Seconds(1);
    EXPECT_EQ(Count<UIHelmetsPanel>(), 0);
    EXPECT_EQ(Count<UIOutfitsPanel>(), 1) << "back to the hub";
    // The buy button has to go together with the grid, or the hub would still offer the helmet
    // that was tried on.
    EXPECT_EQ(Count<UIBuySkinButton>(), 0);
    // The preview is dressed from the record again, which still says helmet 1.
    EXPECT_EQ(Preview("a_head").first, "01/");
    EXPECT_EQ(Me().head, 1);
    EXPECT_FALSE(Saved()) << "nothing was written";
}

TEST_F(SkinGridTest, UISuitsPanelAnEliteSuitShortOfCardsOpensThePopUpForTheShortfall) {
    Holder().playerData.cardsTorso = 1;
    // The added suit costs 3 cards and the player holds 1, hence the 2 missing in the pop-up.
    SkinsManager::instance()->torsosSkins.push_back([] {
        TorsoSkin s;
        s.id = 40;
        s.isElite = true;
        s.shopPrice = 3;
        s.shopImage = "shop_torso_21";
        return s;
    }());
    OpenByClicks<UISuitsPanel>("SuitsButton");
    TapTile(40);
    TapBuy();
    auto* popUp = engine::FindObjectOfType<PopUpNoCards>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->value->text, "Missing: 2");
    EXPECT_EQ(popUp->cardType->text, "Suit cards");
    EXPECT_EQ(Holder().playerData.cardsTorso, 1);
    EXPECT_FALSE(Owned().IsSkinPartPurchased(40, SkinParts::TORSO));
    // A refused purchase takes no cards and leaves the button up, so the player can press it
    // again.
    EXPECT_TRUE(ButtonShown()) << "the offer stays";
}

TEST_F(SkinGridTest, UISkisPanelANormalItemPaidWithTheLastCoinsIsWornWithTheNormalCheerAndFireworks) {
    Holder().playerData.money = 500;
    // The price is set to exactly the player's 500 coins: an equal balance is enough and ends at
    // 0.
    for (FootSkin& s : SkinsManager::instance()->feetSkins)
        if (s.id == 4) s.shopPrice = 500;
    OpenByClicks<UISkisPanel>("SkisButton");
    TapTile(4);
    EXPECT_EQ(engine::FindObjectOfType<UIBuySkinButton>()->priceText->text, "Buy 500");
    TapBuy();
    EXPECT_EQ(Holder().playerData.money, 0);
    EXPECT_EQ(Me().foot, 4);
    EXPECT_EQ(Tile(4)->itemState, SkinPick::ITEM_STATE::IN_USE);
    EXPECT_EQ(Named("MoneyText")->GetComponent<engine::Text>()->text, "0");
    auto* fireworks = engine::FindObjectOfType<BuyingParticlesController>();
    EXPECT_TRUE(fireworks->normalItemFireworks->isPlaying());
    EXPECT_FALSE(fireworks->epicItemFireworks->isPlaying());
    EXPECT_EQ(Named("MainSkeletonCharacter")->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0)->animation().name(),
              "happy");
    Seconds(0.5);
    EXPECT_FALSE(ButtonShown());
    // Short of coins: nothing at all.
    TapTile(6);
    // The balance is now 0. Too few cards open a pop-up, but too few coins do not.
    TapBuy();
    EXPECT_FALSE(Owned().IsSkinPartPurchased(6, SkinParts::FOOT));
    EXPECT_EQ(Count<PopUpNoCards>(), 0);
}

TEST_F(SkinGridTest, UISkisPanelTriedAndBoughtSkisShowOnThePreviewsSkisAndAnElitePairNotOwnedIsBlack) {
    const engine::Color black{0, 0, 0, 1}, white = engine::Color::white();
    Holder().playerData.money = 1000;
    OpenByClicks<UISkisPanel>("SkisButton");
    // The rows run in order on one open grid. Trying 17 in between makes the second tap on 3 a
    // fresh choice, so the offer that TapBuy accepts is for 3 again.
    struct Case {
        int tile;
        bool buy;
        engine::Color tint;
    } cases[] = {{3, false, white}, {17, false, black}, {3, true, white}};
    for (const Case& c : cases) {
        TapTile(c.tile);
        if (c.buy) TapBuy();
        // Each ski drawing is named by the skin's prefix followed by its slot's name, so both skis
        // must come from the same skin.
        std::string prefix = SkeletonAttachmentController::SkinPrefix(c.tile);
        auto skis = PreviewSkis();
        EXPECT_EQ(skis[0].first, prefix + "c_l_ski") << c.tile;
        EXPECT_EQ(skis[1].first, prefix + "c_r_ski") << c.tile;
        for (const auto& ski : skis) EXPECT_EQ(ski.second, c.tint) << c.tile;
    }
    EXPECT_EQ(Me().foot, 3);
    TapTile(17);
    Frames(2);
    Picture("devroom-skis");
}

TEST_F(SkinGridTest, UIHelmetsPanelForATeamMemberEditsTheMembersRecordWhileOwnershipAndCoinsStayThePlayers) {
    OpenRoom();
    Holder().playerData.money = 1000;
    JumperData member;
    member.head = 2;
    // Ownership is the player's, but the state of a tile follows the jumper being edited: the
    // member wears 2, so 2 is in use and 1 merely unlocked, although the player's own jumper wears
    // 1.
    Owned().helmetsSkins = {1, 2};
    // The grid keeps to the record passed in and writes to it directly, so that record has to live
    // as long as the grid is open.
    UIHelmetsPanel::ShowPanel(&member);
    Seconds(1);
    EXPECT_EQ(Tile(2)->itemState, SkinPick::ITEM_STATE::IN_USE);
    EXPECT_EQ(Tile(1)->itemState, SkinPick::ITEM_STATE::UNLOCKED);
    TapTile(1);
    EXPECT_EQ(member.head, 1);
    TapTile(3);
    TapBuy();
    EXPECT_EQ(member.head, 3);
    EXPECT_EQ(Me().head, 1) << "the player's own jumper is untouched";
    EXPECT_TRUE(Owned().IsSkinPartPurchased(3, SkinParts::HELMET));
    EXPECT_LT(Holder().playerData.money, 1000);
}

TEST_F(SkinGridTest, UITrailsPanelHasTheNoTrailTileBetweenTheGroupsInUseAtTrailZeroAndItSavesWithoutAnOffer) {
    ForgetSave();
    UITrailsPanel* grid = OpenByClicks<UITrailsPanel>("TrailsButton");
    ASSERT_NE(grid, nullptr);
    // This grid has no headings, so the list holds ids alone. Tile 0 stands for wearing no trail.
    EXPECT_EQ(Order<UITrailsPanel>(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "0", "9", "10", "11", "12"}));
    EXPECT_EQ(Tile(0)->itemState, SkinPick::ITEM_STATE::IN_USE);
    EXPECT_TRUE(Saved()) << "opening showed the worn trail and saved";
    TapTile(11);
    auto* trails = engine::FindObjectOfType<PlayerDevelopementTrailsController>();
    ASSERT_TRUE(trails->particlesObject);
    // A trail can consist of several particle systems, and each of them has to be blackened.
    for (auto* s : trails->particlesObject->GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_EQ(s->startColor, (engine::Color{0, 0, 0, 1})) << "a locked elite trail is black";
    Seconds(0.4);
    EXPECT_TRUE(ButtonShown());
    // Trail 5 goes straight into the record, so that the tap on tile 0 has something to clear; the
    // 0 read afterwards can't be the old value.
    Me().trail = 5;
    ForgetSave();
    TapTile(0);
    EXPECT_EQ(Me().trail, 0);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->jumperData.trail, 0);
    Seconds(0.4);
    // Going without a trail costs nothing, so the offer for trail 11 is withdrawn.
    EXPECT_FALSE(ButtonShown());
    TapTile(3);
    Seconds(1.2);
    Picture("devroom-trails");
}

TEST_F(SkinGridTest, UIHelmetsPanelBuysInARoomWithoutFireworksAndDrivesItsOwnPanelAnimation) {
    Holder().playerData.money = 1000;
    UIHelmetsPanel* grid = OpenByClicks<UIHelmetsPanel>("HelmetsButton");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->panelAnimations, grid->GetComponent<CanvasPanelAnimation>()) << "not the hub's, which still existed";
    // The fireworks vanish while the grid is already open, so the purchase has to go through,
    // ownership and helmet included, with none to play.
    engine::Destroy(Named("BuyingParticles"));
    Frames(1);
    TapTile(2);
    TapBuy();
    EXPECT_TRUE(Owned().IsSkinPartPurchased(2, SkinParts::HELMET));
    EXPECT_EQ(Me().head, 2);
}
