// The prize tiles of every prize list: a background by prize kind with the prize's picture and, for
// countable prizes, the count; chests get their own pictures.
#pragma once
#include <memory>
#include <string>

#include "core/save/LootBoxesInInventory.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

class SkinsManager;
class UserPreferences;

class ItemTypeTile : public engine::Component {
  public:
    static constexpr const char* kTileNoText = "Prizes/TileNoText";
    static constexpr const char* kTileWithText = "Prizes/TileWithText";

    std::string TileNoText = kTileNoText;
    std::string TileWithText = kTileWithText;
    std::shared_ptr<engine::Sprite> tileNormal, tileElite, tileMoney, tileDiamonds, tileXP;
    engine::Ref<SkinsManager> skinsManager;
    engine::Ref<UserPreferences> userPreferences;

    void Awake() override;

    // XP, coins, skill points and the cards show their count.
    static bool IsTileWithText(ItemType itemType) { return static_cast<int>(itemType) < 9; }
    std::shared_ptr<engine::Sprite> GetTileSprite(ItemType itemType) const;
    // None for a type without picture, or a skin the catalogue (or the resources) lack.
    std::shared_ptr<engine::Sprite> GetItemSprite(ItemType itemType, int value) const;

    engine::GameObject* CreateTileNoText(std::shared_ptr<engine::Sprite> tileSprite,
                                         std::shared_ptr<engine::Sprite> itemSprite, ItemType itemType,
                                         engine::Transform* parent);
    engine::GameObject* CreateTileWithText(std::shared_ptr<engine::Sprite> tileSprite,
                                           std::shared_ptr<engine::Sprite> itemSprite, int itemCount,
                                           ItemType itemType, engine::Transform* parent);
    engine::GameObject* CreateTileWithText(std::shared_ptr<engine::Sprite> tileSprite,
                                           std::shared_ptr<engine::Sprite> itemSprite, int itemCount,
                                           LootBoxType lootBoxType, engine::Transform* parent);
    engine::GameObject* CreateTile(std::shared_ptr<engine::Sprite> tileSprite,
                                   std::shared_ptr<engine::Sprite> itemSprite, const std::string& templatePath,
                                   engine::Transform* parent);
    // isTile false: the small prize slot of the tournaments' info panel.
    static void AdjustSpriteToTile(ItemType itemType, engine::GameObject* tile, bool isTile);
    static void AdjustSpriteToTile(LootBoxType lootBoxType, engine::GameObject* tile);

    struct Look {
        float scaleX, scaleY, x, yShift;  // the prize tile
        float slotScale, slotYShift;      // the small slot
    };
    static Look LookOf(ItemType itemType);

  private:
    static void AdjustPictures(engine::GameObject* tile, float scaleX, float scaleY, float x, float yShift);
};

class ChestTypeTile : public engine::Component {
  public:
    std::shared_ptr<engine::Sprite> chestTile;

    void Awake() override;
    std::shared_ptr<engine::Sprite> GetChestTileSprite() const { return chestTile; }
    // "chest_1", "chest_2", "chest_3"; none for any other value.
    static std::shared_ptr<engine::Sprite> GetChestTypeSprite(LootBoxType lootBoxType);
};
