/*
 * Checks how prize tiles are built and then refitted for a smaller slot, against tables that list
 * the expected background, picture and placement per item type. The fixture loads the skins
 * catalogue first, because suit pictures come from it, and keeps one tile builder and one list
 * object as parent. A row goes through the lookups, the build of a tile, a check of its picture
 * and the refit, in that order, since the refit changes the same tile. Chest tiles use the same
 * builder with their own scale and height.
 */
#include "economy/PrizeTiles.h"

#include <string>

#include "character/SkinsManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuFixture.h"

namespace {
using engine::GameObject;

class ItemTypeTileTest : public MenuTest {
  protected:
    ItemTypeTileTest() {
        SkinsManager::instance()->Load();
        tiles = GameObject::Create("Tiles")->AddComponent<ItemTypeTile>();
        parent = GameObject::CreateUI("List");
    }
    // A missing sprite becomes a fixed text, so a table row can expect one without a special case.
    static std::string Name(const std::shared_ptr<engine::Sprite>& s) { return s ? s->name : "<none>"; }
    // Sprites are named without their folder.
    static std::string Base(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    ItemTypeTile* tiles = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(ItemTypeTileTest, EveryTypeHasItsBackgroundPictureAndPlacement) {
    SkinsManager& skins = *SkinsManager::instance();
    const std::string suit = skins.GetTorsoSkin(skins.GetTorsoSkins().front().id)->shopImage;
    // Taken from the catalogue instead of being written out, so the test does not depend on which
    // suit comes first.
    const int suitId = skins.GetTorsoSkins().front().id;
    struct Case {
        ItemType type;
        int value;
        const char* tile;
        std::string picture;
        bool count;
        // Expected scale and x in the full tile, then the single scale and the y shift used in the
        // small slot.
        ItemTypeTile::Look look;
    } cases[] = {
        {ItemType::XP, 90, "Prizes/tile_xp", "xp", true, {1, 1, 0, -10, 0.8f, -5}},
        {ItemType::MONEY, 150, "Prizes/tile_money", "coin_new", true, {1, 1, 0, 0, 0.7f, -4}},
        {ItemType::DIAMONDS, 3, "Prizes/tile_diamonds", "gem", true, {1, 1, 0, 0, 0.7f, -4}},
        {ItemType::CARD_FOOT, 2, "Prizes/tile_elite", "Cards/card_skis", true, {0.3f, 0.3f, 0, 0, 0.2f, -3}},
        {ItemType::CARD_TRAIL, 2, "Prizes/tile_elite", "Cards/card_tracer", true, {0.3f, 0.3f, 0, 0, 0.2f, -3}},
        {ItemType::CARD_TORSO, 2, "Prizes/tile_elite", "Cards/card_overalls", true, {0.3f, 0.3f, 0, 0, 0.2f, -3}},
        {ItemType::CARD_HELMET, 2, "Prizes/tile_elite", "Cards/card_helmet", true, {0.3f, 0.3f, 0, 0, 0.2f, -3}},
        {ItemType::CARD_SET, 2, "Prizes/tile_elite", "Cards/card_set", true, {0.3f, 0.3f, 0, 0, 0.2f, -3}},
        {ItemType::CARD_GOLD_HILL, 1, "Prizes/tile_normal", "<none>", true, {1, 1, 0, 0, 1, 0}},
        {ItemType::RANDOM_NORMAL_TORSO, suitId, "Prizes/tile_normal", suit, false, {1, 1, 0, -1, 0.6f, -1}},
        {ItemType::RANDOM_ELITE_FOOT, 0, "Prizes/tile_elite", "icon_skis", false, {-1, 1, -10, -1, 0.7f, -3}},
        {ItemType::RANDOM_ELITE_TRAIL, 0, "Prizes/tile_elite", "icon_tracer", false, {0.8f, 0.8f, 0, 0, 0.7f, 0}},
        {ItemType::RANDOM_ELITE_TORSO, 0, "Prizes/tile_elite", "icon_overalls", false, {1, 1, 0, -1, 0.65f, 0}},
        {ItemType::RANDOM_ELITE_HELMET, 0, "Prizes/tile_elite", "icon_helmet", false, {0.9f, 0.9f, 0, -0.5f, 0.7f, 0}},
        {ItemType::RANDOM_ELITE_SET, 0, "Prizes/tile_elite", "icon_set", false, {1, 1, 0, 8, 0.63f, -5}},
        {ItemType::CONST_TORSO, suitId, "Prizes/tile_normal", suit, false, {1, 1, 0, -1, 0.6f, -1}},
        {ItemType::CONST_TORSO, 99999, "Prizes/tile_normal", "<none>", false, {1, 1, 0, -1, 0.6f, -1}},  // not in the catalogue
        {ItemType::CONST_SET, 0, "Prizes/tile_normal", "<none>", false, {1, 1, 0, 8, 0.5f, -1}},
        {static_cast<ItemType>(40), 0, "Prizes/tile_normal", "<none>", false, {1, 1, 0, 0, 1, 0}},
    };
    // The look follows from the type, not from whether a picture was found: suit id 99999 has no
    // sprite but keeps the suit's slot scale of 0.6. The undefined type 40 falls back to the
    // normal tile at scale 1. Both still have to give a tile.
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemTypeName(c.type) + " " + std::to_string(c.value));
        EXPECT_EQ(Name(tiles->GetTileSprite(c.type)), Base(c.tile));
        auto picture = tiles->GetItemSprite(c.type, c.value);
        EXPECT_EQ(Name(picture), Base(c.picture));
        EXPECT_EQ(ItemTypeTile::IsTileWithText(c.type), c.count);
        GameObject* tile = c.count ? tiles->CreateTileWithText(tiles->GetTileSprite(c.type), picture, c.value, c.type,
                                                               parent->transform())
                                   : tiles->CreateTileNoText(tiles->GetTileSprite(c.type), picture, c.type, parent->transform());
        ASSERT_NE(tile, nullptr);
        auto* image = engine::FindDeepChild(tile->transform(), "ItemImage")->gameObject();
        EXPECT_EQ(image->transform()->localScale(), (engine::Vector3{c.look.scaleX, c.look.scaleY, 0}));
        EXPECT_EQ(image->rectTransform()->anchoredPosition.x, c.look.x);
        if (c.count) {
            EXPECT_EQ(tile->GetComponentInChildren<engine::Text>()->text, std::to_string(c.value));
        }
        // The small slot of the tournaments' panel: one scale and the x put back.
        float y = image->rectTransform()->anchoredPosition.y;
        ItemTypeTile::AdjustSpriteToTile(c.type, tile, false);
        // One scale serves both axes, so the skis, mirrored by a scaleX of -1 in the full tile,
        // lose the mirroring here and become 0.7 by 0.7.
        EXPECT_EQ(image->transform()->localScale(), (engine::Vector3{c.look.slotScale, c.look.slotScale, 0}));
        // The shift is relative to where the builder left the picture, which is why y was read
        // before the refit; XP moves down by 5.
        EXPECT_FLOAT_EQ(image->rectTransform()->anchoredPosition.y, y + c.look.slotYShift);
        EXPECT_EQ(image->rectTransform()->anchoredPosition.x, 0);
        EXPECT_EQ(ItemTypeTile::LookOf(c.type).scaleX, c.look.scaleX);
    }
}

TEST_F(ItemTypeTileTest, ChestTilesScaleAndLowerTheirPicture) {
    struct Case {
        LootBoxType type;
        const char* picture;
        float scale, y;
    } cases[] = {{LootBoxType::COMMON, "chest_1", 0.4f, -10},
                 {LootBoxType::EPIC, "chest_2", 0.35f, -12},
                 {LootBoxType::LEGENDARY, "chest_3", 0.35f, -15}};
    auto* chests = GameObject::Create("Chests")->AddComponent<ChestTypeTile>();
    for (const Case& c : cases) {
        EXPECT_EQ(Name(ChestTypeTile::GetChestTypeSprite(c.type)), c.picture);
        GameObject* tile = tiles->CreateTileWithText(chests->GetChestTileSprite(), ChestTypeTile::GetChestTypeSprite(c.type),
                                                     1, c.type, parent->transform());
        auto* image = engine::FindDeepChild(tile->transform(), "ItemImage")->gameObject();
        EXPECT_EQ(image->transform()->localScale(), (engine::Vector3{c.scale, c.scale, 0}));
        // COMMON ends at 12 - 10 = 2, EPIC at 0 and LEGENDARY at -3: the y of a row is an offset
        // from the template, not a final position.
        EXPECT_FLOAT_EQ(image->rectTransform()->anchoredPosition.y, 12 + c.y);  // the template sits 12 up
        EXPECT_EQ(tile->GetComponentInChildren<engine::Text>()->text, "1");
    }
    // An undefined box type gives no sprite, not that of some default chest.
    EXPECT_EQ(ChestTypeTile::GetChestTypeSprite(static_cast<LootBoxType>(4)), nullptr);
}

}  // namespace
