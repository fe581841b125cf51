/*
 * Tests the grid of skin sets: what a tile shows, what a tap puts on, what a purchase costs and
 * what is saved. A SetPick tile works out its state from the owned and worn parts, so the tests
 * arrange Owned() and Me() before the grid opens and then act on tiles found by set id. The last
 * test walks the whole road from the menu to the server copy.
 */
#include "SkinGridFixture.h"
#include "character/NewItemTagManager.h"
#include "character/room/PopUpNoCards.h"
#include "character/room/UISetsPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include <chrono>

#include "core/texts/StringFormater.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Settings.h"
#include "fakes/FakeGameServer.h"

namespace {

// The parts always get ids 101 to 104 (helmet, skis, suit, trail), so a price case can name an
// owned part without looking at the set. An empty trail makes a set of three parts, which differs
// from a trail that costs 0.
SetSkin MakeSet(int id, int price, int helmet, int skis, int suit, std::optional<int> trail, bool elite = false) {
    SetSkin s;
    s.id = s.skinId = id;
    s.shopPrice = price;
    s.isElite = elite;
    s.helmetSkin.id = 101, s.helmetSkin.shopPrice = helmet;
    s.footSkin.id = 102, s.footSkin.shopPrice = skis;
    s.torsoSkin.id = 103, s.torsoSkin.shopPrice = suit;
    if (trail) {
        s.trailSkin = TrailSkin{};
        s.trailSkin->id = 104;
        s.trailSkin->shopPrice = *trail;
    }
    return s;
}

class UISetsPanelTest : public SkinGridTest {
public:
    UISetsPanel* OpenSets() { return OpenByClicks<UISetsPanel>("SetsButton"); }
    // Tiles without a set are skipped, and null is returned when no tile carries the id. Call it
    // again after the grid has been reopened, since the tiles found before may be gone.
    static SetPick* Set(int id) {
        for (SetPick* t : engine::FindObjectsOfType<SetPick>())
            if (t->targetSetSkin && t->targetSetSkin->id == id) return t;
        return nullptr;
    }
};

}  // namespace

// The set's price falls by the owned parts' share of the summed part prices, and the results fit
// rounding up. Of 300 + 200 + 250 = 750 an owned helmet is 0.4, so 600 becomes 360. With a trail
// the sum is 851: owning the trail takes off 681 * 101 / 851 = 80.8, leaving 600.2, which becomes
// 601. The elite set at 10 with one of three equal parts owned gives 6.67, so 7.
TEST_F(UISetsPanelTest, PriceFallsByTheShareOfEachOwnedPartInSinglePrecision) {
    struct Case {
        SetSkin set;
        std::vector<std::pair<int, SkinParts>> owned;
        int price;
    } cases[] = {
        {MakeSet(1, 600, 300, 200, 250, {}), {}, 600},
        {MakeSet(1, 600, 300, 200, 250, {}), {{101, SkinParts::HELMET}}, 360},
        {MakeSet(1, 600, 300, 200, 250, {}), {{101, SkinParts::HELMET}, {102, SkinParts::FOOT}}, 200},
        {MakeSet(2, 681, 300, 200, 250, 101), {{101, SkinParts::HELMET}}, 441},
        {MakeSet(2, 681, 300, 200, 250, 101), {{104, SkinParts::TRAIL}}, 601},
        {MakeSet(2, 681, 300, 200, 250, 101), {{101, SkinParts::HELMET}, {102, SkinParts::FOOT}, {103, SkinParts::TORSO}}, 81},
        {MakeSet(3, 10, 3, 3, 3, {}, true), {{101, SkinParts::HELMET}}, 7},
        {MakeSet(3, 10, 3, 3, 3, {}, true), {{101, SkinParts::HELMET}, {103, SkinParts::TORSO}}, 4},
        // Parts that cost nothing: the set's own price, no division by zero.
        {MakeSet(4, 50, 0, 0, 0, {}), {{101, SkinParts::HELMET}}, 50},
    };
    for (const Case& c : cases) {
        // Purchases are cleared for each case, otherwise the parts bought in earlier rows would
        // lower the later prices.
        Owned() = {};
        for (auto [id, part] : c.owned) Owned().BuyItem(id, part);
        auto* pick = engine::GameObject::CreateUI("Tile")->AddComponent<SetPick>();
        // The tile keeps a pointer to the set, which is fine here because the table outlives it.
        // No grid is needed: Price() works from this set and the owned parts alone.
        pick->targetSetSkin = &c.set;
        EXPECT_EQ(pick->Price(), c.price) << c.set.shopPrice << " with " << c.owned.size() << " owned";
    }
}

// The two kinds of locked tile hide different things: a normal set is drawn at 0.75 opacity above
// its price, while an elite one is an opaque black outline with its translated name.
TEST_F(UISetsPanelTest, LockedNormalSetsShowTheirPriceSeeThroughLockedEliteOnesTheirNameInBlack) {
    OpenSets();
    SetPick* normal = Set(3);
    SetPick* elite = Set(18);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ(normal->itemState, SetPick::ITEM_STATE::LOCKED);
    EXPECT_FLOAT_EQ(normal->setImage->color.a, 0.75f);
    EXPECT_TRUE(normal->setPrice->gameObject()->activeSelf());
    EXPECT_EQ(normal->setPrice->text, core::StringFormater::NumberTousandSpaces(static_cast<long long>(normal->Price())));
    EXPECT_EQ(elite->setImage->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(elite->setNameText->text, elite->targetSetSkin->setNameTranslated);
    EXPECT_FALSE(elite->setNameText->text.empty());
    // The VIP set is never locked.
    EXPECT_NE(Set(30)->itemState, SetPick::ITEM_STATE::LOCKED);
    EXPECT_FLOAT_EQ(Set(30)->setImage->color.a, 1);
    EXPECT_FALSE(Set(30)->setPrice->gameObject()->activeSelf());
}

// Only the helmet is owned, so the preview has to mix both looks: the head in full colour, the
// torso and skis in black. Trying on changes the preview only, and the worn head stays 1 because
// the set as a whole isn't owned.
TEST_F(UISetsPanelTest, TryingAnEliteSetOnShowsOwnedPartsInColourAndMissingOnesBlack) {
    const SetSkin* set = SkinsManager::instance()->GetSetSkin(18);
    ASSERT_NE(set, nullptr);
    Owned().BuyItem(set->helmetSkin.id, SkinParts::HELMET);
    OpenSets();
    Set(18)->OnItemClicked();
    Frames(1);
    EXPECT_EQ(Preview("a_head").second, engine::Color::white());
    EXPECT_EQ(Preview("b_torso").second, (engine::Color{0, 0, 0, 1}));
    for (const auto& [drawing, tint] : PreviewSkis()) {
        // The drawing's first three characters identify the skin, so this shows that the set's own
        // skis are on, merely tinted black.
        EXPECT_EQ(drawing.substr(0, 3), SkeletonAttachmentController::SkinPrefix(set->footSkin.id));
        EXPECT_EQ(tint, (engine::Color{0, 0, 0, 1}));
    }
    EXPECT_EQ(Me().head, 1) << "not owned whole: nothing written";
    Seconds(0.4);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(UISetsPanelTest, EquippingKeepsTheWornTrailForASetWithoutOneAndPutsOnTheTrailOfASetWithOne) {
    auto* skins = SkinsManager::instance();
    const SetSkin* noTrail = nullptr;
    const SetSkin* withTrail = nullptr;
    for (const SetSkin& s : skins->GetSetSkins()) {
        if (s.isElite) continue;
        // The conditional picks one of the two pointers by reference, so the assignment below
        // fills noTrail or withTrail itself. Each keeps the first normal set of its kind in
        // catalogue order.
        const SetSkin*& slot = s.trailSkin ? withTrail : noTrail;
        if (!slot) slot = &s;
    }
    ASSERT_TRUE(noTrail && withTrail);
    Owned().BuySet(noTrail->id);
    Owned().BuySet(withTrail->id);
    // The 7 marks the trail worn beforehand. The set without a trail is tapped first, as the other
    // one would overwrite the mark.
    Me().trail = 7;
    OpenSets();
    Set(noTrail->id)->OnItemClicked();
    EXPECT_EQ(Me().head, noTrail->helmetSkin.id);
    EXPECT_EQ(Me().trail, 7);
    Set(withTrail->id)->OnItemClicked();
    EXPECT_EQ(Me().foot, withTrail->footSkin.id);
    EXPECT_EQ(Me().trail, withTrail->trailSkin->id);
}

// Helmet, suit and skis are owned and worn but the trail is missing, so the set isn't purchased.
// Those three parts alone decide that it is in use, and the tile then has nothing to write and no
// purchase to offer.
TEST_F(UISetsPanelTest, ASetWornButNotOwnedShowsInUseAndATapWritesAndOffersNothing) {
    const SetSkin* set = SkinsManager::instance()->GetSetSkin(6);  // with a trail the player lacks
    ASSERT_TRUE(set && set->trailSkin);
    for (auto [id, part] : {std::pair{set->helmetSkin.id, SkinParts::HELMET}, {set->torsoSkin.id, SkinParts::TORSO},
                            {set->footSkin.id, SkinParts::FOOT}})
        Owned().BuyItem(id, part);
    Me().head = set->helmetSkin.id, Me().torso = set->torsoSkin.id, Me().foot = set->footSkin.id;
    OpenSets();
    EXPECT_EQ(Set(6)->itemState, SetPick::ITEM_STATE::IN_USE);
    // Dropping the earlier save makes any later one the work of the tap.
    ForgetSave();
    Set(6)->OnItemClicked();
    Seconds(0.4);
    EXPECT_FALSE(Saved());
    EXPECT_FALSE(ButtonShown());
}

TEST_F(UISetsPanelTest, BuyingAPartlyOwnedSetChargesTheReducedPriceOnceAndLeavesThePartCards) {
    const SetSkin* set = SkinsManager::instance()->GetSetSkin(3);
    Owned().BuyItem(set->helmetSkin.id, SkinParts::HELMET);
    Holder().playerData.money = 5000;
    Holder().playerData.cardsHelmet = 4;
    OpenSets();
    // Taken before the purchase, because the price depends on what is owned and would read
    // differently afterwards.
    int price = Set(3)->Price();
    EXPECT_LT(price, set->shopPrice);
    Set(3)->OnItemClicked();
    TapBuy();
    EXPECT_EQ(Holder().playerData.money, 5000 - price);
    // The helmet already owned lowers the price in coins, and the helmet cards stay as they were.
    EXPECT_EQ(Holder().playerData.cardsHelmet, 4);
    EXPECT_TRUE(Owned().IsSkinSetPurchased(3));
    EXPECT_EQ(Set(3)->itemState, SetPick::ITEM_STATE::IN_USE);
    // Elite, short of set cards: the pop-up with the shortfall.
    Holder().playerData.cardsSet = 1;
    // An elite set is paid for in set cards, and the pop-up names the gap, not the price: with 1
    // card in hand, a price of 10 would read "Missing: 9".
    Set(19)->OnItemClicked();
    TapBuy();
    auto* popUp = engine::FindObjectOfType<PopUpNoCards>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->value->text, "Missing: " + std::to_string(Set(19)->Price() - 1));
}

TEST_F(UISetsPanelTest, ATaggedSetLosesItsTagAtItsFirstTapForGood) {
    Owned().BuyItem(SkinsManager::instance()->GetSetSkin(15)->helmetSkin.id, SkinParts::HELMET);
    UISetsPanel* grid = OpenSets();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(Set(17)->newTagShown());
    EXPECT_FALSE(Set(3)->newTagShown());
    engine::FindObjectOfType<engine::ScrollRect>()->setVerticalNormalizedPosition(0.12f);
    Set(15)->OnItemClicked();  // its helmet owned: a reduced price on the tile and the button
    Seconds(0.5);
    Picture("devroom-sets");
    Set(17)->OnItemClicked();
    EXPECT_FALSE(Set(17)->newTagShown());
    auto* tags = Globals::instance()->newItemTagManager.get();
    // The tap is recorded in the shared tag manager as well as on the tile, which is why the grid
    // opened anew below still shows no tag on set 17. Set 18, never tapped, keeps its tag.
    EXPECT_FALSE(tags->IsNewTagNeeded(17));
    PressBack();
    Seconds(1);
    UISetsPanel::ShowPanel(nullptr);
    Seconds(1);
    EXPECT_FALSE(Set(17)->newTagShown());
    EXPECT_TRUE(Set(18)->newTagShown());
}

class SetsRoadTest : public UISetsPanelTest {
public:
    // Sends the game's requests to the local fake server and scripts a success reply for the copy,
    // so that the post made on leaving can be observed.
    SetsRoadTest() {
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        server.Script("UserRequests.php?t=4", {200, "{}"});
    }
    fakes::FakeGameServer server;
};

TEST_F(SetsRoadTest, FromTheMenuASetBoughtForCoinsIsWornWholeAndTheSaveAndServerCopyHoldIt) {
    Holder().playerData.money = 5000;
    engine.LoadScene("MainMenu");
    Seconds(2);
    TapNamed("DevelopmentButton");
    Seconds(3);
    TapNamed("OutfitsButton");
    Seconds(1);
    TapNamed("SetsButton");
    Seconds(1);
    TapNamed("SetPick_2");
    Seconds(0.4);
    TapBuy();
    const SetSkin* set = SkinsManager::instance()->GetSetSkin(2);
    EXPECT_EQ(Me().head, set->helmetSkin.id);
    EXPECT_EQ(Me().torso, set->torsoSkin.id);
    EXPECT_EQ(Me().foot, set->footSkin.id);
    // Each back closes one layer: first the grid, then the outfits panel. Only the arrow tap after
    // them leaves the room, so the waits between them matter, as a press during a fade is ignored.
    PressBack();
    Seconds(1);
    PressBack();
    Seconds(1);
    TapNamed("BackButton");
    Seconds(3);
    EXPECT_EQ(engine.activeScene().name, "MainMenu");
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->jumperData.head, set->helmetSkin.id);
    EXPECT_TRUE(saved->purchaseItemsData.IsSkinSetPurchased(2));
    // The server copy that leaving the room sends at once.
    auto start = std::chrono::steady_clock::now();
    // Polls in real time while game time stands still, and stops at the first post or after 10 s.
    // On a time-out the check below fails.
    while (server.RequestsTo("UserRequests.php?t=4").empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        engine::HttpClient::Get().Poll(5);
        engine.RunFrame(0);
    }
    EXPECT_FALSE(server.RequestsTo("UserRequests.php?t=4").empty()) << "a net change of skins posts the copy at once";
}
