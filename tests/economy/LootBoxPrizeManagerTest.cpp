/*
 * Grants prizes to a player record and compares the whole record, in memory and as saved, with the
 * one expected. The main table starts a case from the same new player, applies what the player
 * holds beforehand, saves, grants, and then looks at the result, the reported skin id and both
 * records. Further tests take away the elite candidates so that the random pick has nothing to
 * choose, and go through LootBoxesManager, which can grant only after its first frame. The fixture
 * clears the log so that the error counts cover the test alone.
 */
#include <functional>
#include <optional>
#include <string>

#include "EconomyFixture.h"
#include "economy/LootBoxPrizeManager.h"
#include "economy/LootBoxesManager.h"

namespace {

// The record without its save stamp, which every save moves on.
engine::Json::Tree Contents(const PlayerDataNew& record) {
    // The whole tree is compared, not single fields, so a grant that also touches something else
    // fails.
    engine::Json::Tree tree = engine::Json::ToTree(record);
    tree.erase("saveDate");
    return tree;
}

class LootBoxPrizeManagerTest : public EconomyTest {
  protected:
    LootBoxPrizeManagerTest() : skins(Catalogue()), holder(StartHolder()), prizes(&holder, &skins) {
        log.Clear();
    }
    SkinsManager& skins;
    UserPreferences& holder;
    // Declared last because members are initialised in declaration order and this one takes the
    // addresses behind the two references above.
    LootBoxPrizeManager prizes;
};

TEST_F(LootBoxPrizeManagerTest, GrantTable) {
    using Record = PlayerDataNew;
    // Returns a step that buys one part, usable for what is held before or for what must change.
    // The id and part are captured by value, as the step runs after this call has returned. Ids
    // count per part: skis 2 and helmet 2 are different items.
    auto own = [](SkinParts part, int id) {
        return [=](Record& r) { r.purchaseItemsData.BuyItem(id, part); };
    };
    auto nothing = [](Record&) {};
    struct Case {
        const char* name;
        // The third value is the amount or the skin id and the fourth the coins paid instead: the
        // coins row with 150 and 9 adds 150, while the owned suit with 2 and 300 adds 300.
        ItemInfo item;
        std::function<void(Record&)> before;  // what the player holds first
        std::function<void(Record&)> change;  // what the grant must change, and nothing else
        // True means something new was granted, false that the alternative coins were paid, and an
        // empty value that the record stayed as it was.
        std::optional<bool> result;
        // Reported even for a skin that is owned or not in the catalogue; empty for coins, cards
        // and unsupported types.
        std::optional<int> skinId;
    };
    const Case cases[] = {
        {"coins",
         {ItemType::MONEY, 0, 150, 9},
         nothing,
         [](Record& r) { r.money += 150; },
         true,
         std::nullopt},
        {"skill points",
         {ItemType::DIAMONDS, 0, 2, 9},
         nothing,
         [](Record& r) { r.jumperData.unusedPoints += 2; },
         true,
         std::nullopt},
        {"skis cards",
         {ItemType::CARD_FOOT, 0, 3, 0},
         nothing,
         [](Record& r) { r.cardsFoot += 3; },
         true,
         {}},
        {"trail cards",
         {ItemType::CARD_TRAIL, 0, 4, 0},
         nothing,
         [](Record& r) { r.cardsTrail += 4; },
         true,
         {}},
        {"suit cards",
         {ItemType::CARD_TORSO, 0, 5, 0},
         nothing,
         [](Record& r) { r.cardsTorso += 5; },
         true,
         {}},
        {"helmet cards",
         {ItemType::CARD_HELMET, 0, 6, 0},
         nothing,
         [](Record& r) { r.cardsHelmet += 6; },
         true,
         {}},
        {"set cards", {ItemType::CARD_SET, 0, 7, 0}, nothing, [](Record& r) { r.cardsSet += 7; }, true, {}},
        {"gold-hill cards",
         {ItemType::CARD_GOLD_HILL, 0, 8, 0},
         nothing,
         [](Record& r) { r.cardsGoldHill += 8; },
         true,
         {}},
        {"a new suit", {ItemType::CONST_TORSO, 0, 2, 300}, nothing, own(SkinParts::TORSO, 2), true, 2},
        {"an owned suit",
         {ItemType::CONST_TORSO, 0, 2, 300},
         own(SkinParts::TORSO, 2),
         [](Record& r) { r.money += 300; },
         false,
         2},
        {"a suit the catalogue lacks",
         {ItemType::CONST_TORSO, 0, 77, 300},
         nothing,
         nothing,
         std::nullopt,
         77},
        {"the owned skis are not a helmet",
         {ItemType::CONST_HELMET, 0, 2, 300},
         own(SkinParts::FOOT, 2),
         own(SkinParts::HELMET, 2),
         true,
         2},
        {"a new trail", {ItemType::CONST_TRAIL, 0, 1, 50}, nothing, own(SkinParts::TRAIL, 1), true, 1},
        // Set 5 is the new player's helmet, skis and suit.
        {"an owned set",
         {ItemType::CONST_SET, 0, 5, 400},
         nothing,
         [](Record& r) { r.money += 400; },
         false,
         5},
        {"a set partly owned",
         {ItemType::CONST_SET, 0, 6, 400},
         own(SkinParts::TRAIL, 2),
         [](Record& r) {
             // Trail 2 is already held, so the set adds only its other three parts. A set held in
             // part counts as new, and no coins are paid.
             r.purchaseItemsData.BuyItem(2, SkinParts::FOOT);
             r.purchaseItemsData.BuyItem(3, SkinParts::HELMET);
             r.purchaseItemsData.BuyItem(3, SkinParts::TORSO);
         },
         true,
         6},
        {"a set the catalogue lacks", {ItemType::CONST_SET, 0, 8, 400}, nothing, nothing, std::nullopt, 8},
        // The only elite set, every part owned.
        {"a random elite set owned",
         {ItemType::RANDOM_ELITE_SET, 0, 0, 900},
         [](Record& r) {
             // Holding the four parts one by one amounts to owning set 6, though the set was never
             // bought as such.
             r.purchaseItemsData.BuyItem(2, SkinParts::FOOT);
             r.purchaseItemsData.BuyItem(3, SkinParts::HELMET);
             r.purchaseItemsData.BuyItem(3, SkinParts::TORSO);
             r.purchaseItemsData.BuyItem(2, SkinParts::TRAIL);
         },
         [](Record& r) { r.money += 900; },
         false,
         6},
        {"a random normal set",
         {ItemType::RANDOM_NORMAL_SET, 0, 5, 900},
         nothing,
         [](Record& r) { r.money += 900; },
         false,
         5},
        {"a random elite suit",
         {ItemType::RANDOM_ELITE_TORSO, 0, 0, 200},
         nothing,
         own(SkinParts::TORSO, 3),
         true,
         3},
        {"a random elite trail owned",
         {ItemType::RANDOM_ELITE_TRAIL, 0, 0, 200},
         own(SkinParts::TRAIL, 2),
         [](Record& r) { r.money += 200; },
         false,
         2},
        {"a random normal trail",
         {ItemType::RANDOM_NORMAL_TRAIL, 0, 0, 200},
         nothing,
         own(SkinParts::TRAIL, 1),
         true,
         1},
        {"experience", {ItemType::XP, 0, 100, 0}, nothing, nothing, std::nullopt, std::nullopt},
        {"an unknown type",
         {static_cast<ItemType>(24), 0, 100, 0},
         nothing,
         nothing,
         std::nullopt,
         std::nullopt},
    };
    const PlayerDataNew start = holder.playerData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder.playerData = start;
        c.before(holder.playerData);
        // Saved before the grant, so a case that changes nothing still finds a file equal to the
        // expected record.
        holder.Save(false);
        PlayerDataNew expected = holder.playerData;
        c.change(expected);

        std::optional<int> skinId;
        EXPECT_EQ(prizes.AddPrizeToPlayer(c.item, skinId), c.result);
        EXPECT_EQ(skinId, c.skinId);
        EXPECT_EQ(Contents(holder.playerData), Contents(expected));
        // Read back from the save, which shows that the grant stored its change without the caller
        // saving.
        std::optional<PlayerDataNew> saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(Contents(*saved), Contents(expected));
    }
    // The unsupported types are the only ones logged, with the name glued to "in".
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("Not supported type of ItemType = XPin LootBoxPrizeManager.AddPrizeToPlayer"));
    EXPECT_TRUE(log.Contains("Not supported type of ItemType = 24in LootBoxPrizeManager.AddPrizeToPlayer"));
}

TEST_F(LootBoxPrizeManagerTest, RandomPickWithoutCandidatePaysTheAlternativeCoins) {
    // Relies on the elite entry standing last in both lists.
    skins.helmetsSkins.pop_back();  // no elite helmet left
    skins.setsSkins.pop_back();     // no elite set left
    const int money = holder.playerData.money;
    const ItemInfo cases[] = {{ItemType::RANDOM_ELITE_HELMET, 0, 0, 250},
                              {ItemType::RANDOM_ELITE_SET, 0, 0, 700}};
    int paid = 0;
    for (const ItemInfo& item : cases) {
        std::optional<int> skinId;
        EXPECT_EQ(prizes.AddPrizeToPlayer(item, skinId), false);
        // No id here, unlike an owned pick, which pays coins too but reports the skin.
        EXPECT_EQ(skinId, std::nullopt);
        paid += item.alternativePrize;
        // paid runs on over the cases, 250 and then 950, as the player is not reset between them.
        EXPECT_EQ(holder.playerData.money, money + paid);
        EXPECT_EQ(Saved()->money, money + paid);
    }
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("RANDOM_ELITE_HELMET"));
}

TEST_F(LootBoxPrizeManagerTest, ManagerGrantsThroughItsPrizeManager) {
    LootBoxesManager* manager = LootBoxesManager::instance();
    std::optional<int> skinId;
    // Not started yet: nothing to grant with.
    EXPECT_EQ(manager->AddPrizeToPlayer({ItemType::MONEY, 0, 10, 0}, skinId), std::nullopt);
    // The first frame starts the manager; from then on it has a prize manager to pass grants to.
    engine.RunFrame(1.0 / 60);
    const int money = holder.playerData.money;
    EXPECT_EQ(manager->AddPrizeToPlayer({ItemType::CONST_HELMET, 0, 3, 0}, skinId), true);
    EXPECT_EQ(skinId, 3);
    EXPECT_TRUE(Saved()->purchaseItemsData.IsSkinPartPurchased(3, SkinParts::HELMET));
    EXPECT_EQ(manager->AddPrizeToPlayer({ItemType::MONEY, 0, 10, 0}, skinId), true);
    EXPECT_EQ(Saved()->money, money + 10);
}

}  // namespace
