/*
 * Builds the tiles that show prizes and chests, in two stages: the sprite getters turn a prize
 * kind into a background and a picture, and the create methods put such a pair on a copy of a
 * template. CreateTile does the shared work; its callers then write the count, where the template
 * has one, and pass the tile to AdjustSpriteToTile, which scales and moves the picture by kind.
 * Awake must have run before the background getters are used, since they hand out stored sprites.
 * A failed load travels on as a null sprite and ends as an invisible picture.
 */
#include "economy/PrizeTiles.h"

#include "character/SkinsManager.h"
#include "core/save/UserPreferences.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using engine::GameObject;

// Any ".." in the name refuses it, even inside a file name such as "a..b". The empty test has to
// come before front(), which is undefined on an empty string.
std::shared_ptr<engine::Sprite> Load(const std::string& name) {
    // Names come from the save record and the catalogue: only inside the sprite folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return nullptr;
    return engine::SpriteLibrary::TryLoad(name);
}

// The search over children also returns the Image on the tile object itself, which is the
// background, so it is filtered out by pointer. Inactive children are included. A tile without an
// Image of its own yields every child Image.
std::vector<engine::Image*> Pictures(GameObject* tile) {
    std::vector<engine::Image*> pictures;
    auto* own = tile->GetComponent<engine::Image>();
    for (engine::Image* image : tile->GetComponentsInChildren<engine::Image>(true))
        if (image != own) pictures.push_back(image);
    return pictures;
}
}  // namespace

// Fills only the sprites that are still unset, so one assigned beforehand is kept. A sprite that
// fails to load stays null, and GetTileSprite then returns null for its kinds.
void ItemTypeTile::Awake() {
    skinsManager = SkinsManager::instance();
    userPreferences = UserPreferences::FindHolder();
    if (!tileNormal) tileNormal = Load("Prizes/tile_normal");
    if (!tileElite) tileElite = Load("Prizes/tile_elite");
    if (!tileMoney) tileMoney = Load("Prizes/tile_money");
    if (!tileDiamonds) tileDiamonds = Load("Prizes/tile_diamonds");
    if (!tileXP) tileXP = Load("Prizes/tile_xp");
}

// Cards and random elite prizes share the elite background. The default covers the normal random
// and the fixed skins as well as unknown values, so a new kind gets the normal tile until it has a
// case here.
std::shared_ptr<engine::Sprite> ItemTypeTile::GetTileSprite(ItemType itemType) const {
    switch (itemType) {
        case ItemType::XP: return tileXP;
        case ItemType::MONEY: return tileMoney;
        case ItemType::DIAMONDS: return tileDiamonds;
        case ItemType::CARD_FOOT:
        case ItemType::CARD_TRAIL:
        case ItemType::CARD_TORSO:
        case ItemType::CARD_HELMET:
        case ItemType::CARD_SET:
        case ItemType::RANDOM_ELITE_FOOT:
        case ItemType::RANDOM_ELITE_TRAIL:
        case ItemType::RANDOM_ELITE_TORSO:
        case ItemType::RANDOM_ELITE_HELMET:
        case ItemType::RANDOM_ELITE_SET: return tileElite;
        default: return tileNormal;
    }
}

// value is read as a skin id for the RANDOM_NORMAL and CONST kinds only; the others have a fixed
// picture. The RANDOM_ELITE kinds get a general icon, as no particular skin is looked up for them.
std::shared_ptr<engine::Sprite> ItemTypeTile::GetItemSprite(ItemType itemType, int value) const {
    const SkinsManager* skins = skinsManager.get();
    auto gender = Globals::GENDER::MALE;
    // Without a preferences holder the gender stays MALE; it matters only for helmets, whose
    // picture depends on it.
    if (const UserPreferences* holder = userPreferences.get())
        gender = static_cast<Globals::GENDER>(holder->playerData.playerGender);
    // Takes any skin pointer type that has a shopImage, which lets one null check serve feet,
    // trails, torsos and sets.
    auto shop = [&](auto* skin) { return skin ? Load(skin->shopImage) : nullptr; };
    switch (itemType) {
        case ItemType::XP: return Load("xp");
        case ItemType::MONEY: return Load("coin_new");
        case ItemType::DIAMONDS: return Load("gem");
        case ItemType::CARD_FOOT: return Load("Cards/card_skis");
        case ItemType::CARD_TRAIL: return Load("Cards/card_tracer");
        case ItemType::CARD_TORSO: return Load("Cards/card_overalls");
        case ItemType::CARD_HELMET: return Load("Cards/card_helmet");
        case ItemType::CARD_SET: return Load("Cards/card_set");
        case ItemType::RANDOM_ELITE_FOOT: return Load("icon_skis");
        case ItemType::RANDOM_ELITE_TRAIL: return Load("icon_tracer");
        case ItemType::RANDOM_ELITE_TORSO: return Load("icon_overalls");
        case ItemType::RANDOM_ELITE_HELMET: return Load("icon_helmet");
        case ItemType::RANDOM_ELITE_SET: return Load("icon_set");
        case ItemType::RANDOM_NORMAL_FOOT:
        case ItemType::CONST_FOOT: return skins ? shop(skins->GetFootSkin(value)) : nullptr;
        case ItemType::RANDOM_NORMAL_TRAIL:
        case ItemType::CONST_TRAIL: return skins ? shop(skins->GetTrailSkin(value)) : nullptr;
        case ItemType::RANDOM_NORMAL_TORSO:
        case ItemType::CONST_TORSO: return skins ? shop(skins->GetTorsoSkin(value)) : nullptr;
        case ItemType::RANDOM_NORMAL_HELMET:
        case ItemType::CONST_HELMET: {
            const HelmetSkin* helmet = skins ? skins->GetHelmetSkin(value) : nullptr;
            return helmet ? Load(helmet->GetShopImage(gender)) : nullptr;
        }
        case ItemType::RANDOM_NORMAL_SET:
        case ItemType::CONST_SET: return skins ? shop(skins->GetSetSkin(value)) : nullptr;
        default: return nullptr;
    }
}

// The six numbers are scaleX, scaleY, x and yShift for the prize tile, then slotScale and
// slotYShift for the small slot. x is an absolute position, while both y values are added to the
// template's own y.
ItemTypeTile::Look ItemTypeTile::LookOf(ItemType itemType) {
    switch (itemType) {
        case ItemType::XP: return {1, 1, 0, -10, 0.8f, -5};
        case ItemType::MONEY:
        case ItemType::DIAMONDS: return {1, 1, 0, 0, 0.7f, -4};
        case ItemType::CARD_FOOT:
        case ItemType::CARD_TRAIL:
        case ItemType::CARD_TORSO:
        case ItemType::CARD_HELMET:
        case ItemType::CARD_SET: return {0.3f, 0.3f, 0, 0, 0.2f, -3};
        case ItemType::RANDOM_NORMAL_FOOT:
        // The negative x scale mirrors the picture on the prize tile. The slot uses one positive
        // scale for both axes, so there it is not mirrored.
        case ItemType::CONST_FOOT: return {-1, 1, -10, -1, 0.4f, 0};
        case ItemType::RANDOM_NORMAL_TRAIL:
        case ItemType::CONST_TRAIL: return {0.8f, 0.8f, 0, 0, 0.6f, 0};
        case ItemType::RANDOM_NORMAL_TORSO:
        case ItemType::CONST_TORSO: return {1, 1, 0, -1, 0.6f, -1};
        case ItemType::RANDOM_NORMAL_HELMET:
        case ItemType::CONST_HELMET: return {0.9f, 0.9f, 0, -0.5f, 0.55f, 0};
        case ItemType::RANDOM_NORMAL_SET: return {1, 1, 0, 8, 0.52f, -1};
        case ItemType::CONST_SET: return {1, 1, 0, 8, 0.5f, -1};
        case ItemType::RANDOM_ELITE_FOOT: return {-1, 1, -10, -1, 0.7f, -3};
        case ItemType::RANDOM_ELITE_TRAIL: return {0.8f, 0.8f, 0, 0, 0.7f, 0};
        case ItemType::RANDOM_ELITE_TORSO: return {1, 1, 0, -1, 0.65f, 0};
        case ItemType::RANDOM_ELITE_HELMET: return {0.9f, 0.9f, 0, -0.5f, 0.7f, 0};
        case ItemType::RANDOM_ELITE_SET: return {1, 1, 0, 8, 0.63f, -5};
        default: return {1, 1, 0, 0, 1, 0};  // CARD_GOLD_HILL and unknown values
    }
}

GameObject* ItemTypeTile::CreateTile(std::shared_ptr<engine::Sprite> tileSprite,
                                     std::shared_ptr<engine::Sprite> itemSprite, const std::string& templatePath,
                                     engine::Transform* parent) {
    GameObject* tile = engine::Instantiate(templatePath, parent);
    if (!tile) return nullptr;
    if (auto* own = tile->GetComponent<engine::Image>()) own->sprite = tileSprite;
    for (engine::Image* picture : Pictures(tile)) {
        picture->sprite = itemSprite;
        // An empty picture stays invisible rather than a white block.
        if (itemSprite)
            picture->SetNativeSize();
        else
            picture->color.a = 0;
    }
    return tile;
}

GameObject* ItemTypeTile::CreateTileNoText(std::shared_ptr<engine::Sprite> tileSprite,
                                           std::shared_ptr<engine::Sprite> itemSprite, ItemType itemType,
                                           engine::Transform* parent) {
    GameObject* tile = CreateTile(std::move(tileSprite), std::move(itemSprite), TileNoText, parent);
    if (tile) AdjustSpriteToTile(itemType, tile, true);
    return tile;
}

GameObject* ItemTypeTile::CreateTileWithText(std::shared_ptr<engine::Sprite> tileSprite,
                                             std::shared_ptr<engine::Sprite> itemSprite, int itemCount,
                                             ItemType itemType, engine::Transform* parent) {
    GameObject* tile = CreateTile(std::move(tileSprite), std::move(itemSprite), TileWithText, parent);
    if (!tile) return nullptr;
    // The count goes to the first Text found, even on an inactive child; a template without one
    // still gives a valid tile.
    if (auto* count = tile->GetComponentInChildren<engine::Text>(true)) count->text = std::to_string(itemCount);
    AdjustSpriteToTile(itemType, tile, true);
    return tile;
}

// Differs from the item overload only in the adjustment: chests have their own scale and shift by
// chest type.
GameObject* ItemTypeTile::CreateTileWithText(std::shared_ptr<engine::Sprite> tileSprite,
                                             std::shared_ptr<engine::Sprite> itemSprite, int itemCount,
                                             LootBoxType lootBoxType, engine::Transform* parent) {
    GameObject* tile = CreateTile(std::move(tileSprite), std::move(itemSprite), TileWithText, parent);
    if (!tile) return nullptr;
    if (auto* count = tile->GetComponentInChildren<engine::Text>(true)) count->text = std::to_string(itemCount);
    AdjustSpriteToTile(lootBoxType, tile);
    return tile;
}

void ItemTypeTile::AdjustPictures(GameObject* tile, float scaleX, float scaleY, float x, float yShift) {
    for (engine::Image* picture : Pictures(tile)) {
        auto* rect = picture->gameObject()->rectTransform();
        rect->setLocalScale({scaleX, scaleY, 0});
        // The shift is relative, so adjusting the same tile twice moves the picture twice. With a
        // template y of 5, a COMMON chest ends at 5 - 10 = -5, and a second call would put it at
        // -15.
        rect->anchoredPosition = {x, rect->anchoredPosition.y + yShift};
    }
}

// MONEY, for example, is drawn at scale 1 with no shift on a tile, but at 0.7 and 4 lower in a
// slot.
void ItemTypeTile::AdjustSpriteToTile(ItemType itemType, GameObject* tile, bool isTile) {
    Look look = LookOf(itemType);
    if (isTile)
        AdjustPictures(tile, look.scaleX, look.scaleY, look.x, look.yShift);
    else
        AdjustPictures(tile, look.slotScale, look.slotScale, 0, look.slotYShift);
}

void ItemTypeTile::AdjustSpriteToTile(LootBoxType lootBoxType, GameObject* tile) {
    switch (lootBoxType) {
        case LootBoxType::COMMON: AdjustPictures(tile, 0.4f, 0.4f, 0, -10); break;
        case LootBoxType::EPIC: AdjustPictures(tile, 0.35f, 0.35f, 0, -12); break;
        case LootBoxType::LEGENDARY: AdjustPictures(tile, 0.35f, 0.35f, 0, -15); break;
        default: AdjustPictures(tile, 1, 1, 0, 0); break;
    }
}

void ChestTypeTile::Awake() {
    if (!chestTile) chestTile = Load("Prizes/tile_chest");
}

std::shared_ptr<engine::Sprite> ChestTypeTile::GetChestTypeSprite(LootBoxType lootBoxType) {
    switch (lootBoxType) {
        case LootBoxType::COMMON: return Load("chest_1");
        case LootBoxType::EPIC: return Load("chest_2");
        case LootBoxType::LEGENDARY: return Load("chest_3");
        default: return nullptr;
    }
}
