// The grids of helmets, suits, skis and trails: every item of a part as a tile; an owned one is put
// on at a tap, a missing one tried on the preview and offered on the buy button (coins for a normal
// item, cards of its part for an elite one). One generic grid and tile; the four members name their
// part, template, title and cards.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "character/room/UIOutfitGrid.h"
#include "core/save/UserItemsNew.h"
#include "core/ui/UIItemTypeLabel.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class UISkinGrid;
struct PlayerDataNew;

// The slanted, scrolling grid card the room's pickers share; the caller adds its panel component.
engine::GameObject* BuildSlantedGridPanel(const char* name, int columns, engine::Vector2 itemSize);

// One item of a grid, read from the catalogue.
struct SkinGridItem {
    int id = 0;
    int price = 0;
    // Decides three things at once: the group the tile stands in, its epic look, and whether it is
    // paid for with cards or money.
    bool isElite = false;
    std::string picture;  // a sprite path
};

// One tile of a grid: it keeps the item's data and look and reports taps to the grid, which
// decides what to wear or sell. The grid fills in the id, price and isEpic after adding it.
class SkinPick : public engine::Component {
public:
    // LOCKED is an item not owned. A tile that was worn keeps IN_USE after another is chosen, so
    // the look and the grid's itemInUse tell what is selected now, not this value.
    enum class ITEM_STATE { LOCKED = 0, UNLOCKED = 1, IN_USE = 2 };
    // The in-use background has no epic variant; an epic tile being worn shares it with the normal
    // ones.
    std::shared_ptr<engine::Sprite> itemInUseBackground, itemLockedBackground, itemUnlockedBackground,
        epicItemLockedBackground, epicItemUnlockedBackground;
    engine::Image* selectedImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Image* itemImage = nullptr;
    int skinId = 0;
    // A number of coins for a normal item and of cards for an epic one.
    int skinPrice = 0;
    bool isEpic = false;
    // Set while the selection frame is on; it makes a repeated tap on a locked tile do nothing.
    bool itemHighlighted = false;
    ITEM_STATE itemState = ITEM_STATE::LOCKED;
    engine::Ref<UISkinGrid> grid;

    void Awake() override;
    void SetLocked();
    void SetUnlocked();
    void SetInUse();
    void SetHighlight(bool active);
    void SetSkinImage(const std::string& path);
    void OnItemClicked();
};
// The four kinds add nothing to SkinPick; they give the tiles of each grid a type of their own to
// be found by.
class HelmetPick : public SkinPick {};
class SuitPick : public SkinPick {};
class SkisPick : public SkinPick {};
class TrailPick : public SkinPick {};

// The grid itself, written once for the four parts. Members supply the part, the currency, the
// catalogue and the tile type through the virtual methods; the selection, the preview and the
// purchase are handled here.
class UISkinGrid : public UIOutfitGrid {
public:
    static constexpr const char* kTilePrefab = "PlayerDevelopement/UI_SkinPick";

    // The tile last put on or tried on, owned or not. It is empty until a worn item's tile is made
    // or a tile is tapped, so the purchase methods test it first.
    engine::Ref<SkinPick> itemInUse;

    void Start() override;
    void OnItemHighlight(SkinPick& tile);
    void OnItemSetIn(SkinPick& tile);
    void OnBuySkinButtonPressed();
    void BuyForCash();
    void BuyForCards();
    void OnItemPurchased();
    void InitializeGrid();
    void LoadSkins(const std::vector<SkinGridItem>& items, UIItemTypeLabel::ItemQuality quality);
    SkinPick* CreateTile(const SkinGridItem& item);
    // Also stores and saves the skin as worn when it is owned, so it is more than a change of the
    // preview.
    void SetSkinAttachment(int skinId, engine::Color colour);
    void ShowTrails(int trailId, bool isEpic);

    // What each member names.
    virtual SkinParts Part() const = 0;
    // The currency of this grid's elite items, also used to pick the card shown when too few are
    // held.
    virtual ItemType CardType() const = 0;
    virtual std::vector<SkinGridItem> Items() const = 0;
    virtual std::optional<SkinGridItem> VipItem() const = 0;
    // Switches the grid to the trail layout and preview, and leaves out the character's rising
    // animation after a purchase.
    virtual bool IsTrails() const { return false; }
    bool ShowsTrails() const override { return IsTrails(); }
    virtual SkinPick* AddTile(engine::GameObject& tile) const = 0;
    virtual const char* TileName() const = 0;

protected:
    // References into the caller's data: assigning through them changes the jumper or the player,
    // but saving is a separate step.
    int& PartField(JumperData& jumper) const;
    int& CardCount(PlayerDataNew& player) const;
    bool Owned(int id) const;
    // Expects a selected tile and enough money or cards; go through BuyForCash or BuyForCards,
    // which check this.
    void Buy(bool forCards);

private:
    // Set by InitializeGrid and tested by Start alone, so calling InitializeGrid directly a second
    // time would add the tiles again.
    bool built_ = false;
};

class UIHelmetsPanel : public UISkinGrid {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_HelmetsGrid";
    static UIHelmetsPanel* ShowPanel(JumperData* targetJumper);
    SkinParts Part() const override { return SkinParts::HELMET; }
    ItemType CardType() const override { return ItemType::CARD_HELMET; }
    const char* TitleId() const override { return "helmets"; }
    std::vector<SkinGridItem> Items() const override;
    std::optional<SkinGridItem> VipItem() const override;
    SkinPick* AddTile(engine::GameObject& tile) const override;
    const char* TileName() const override;
    // The named handlers of the members just forward to the shared ones, so a change of behaviour
    // belongs in UISkinGrid.
    void OnHelmetHighlight(SkinPick& tile) { OnItemHighlight(tile); }
    void OnHelmetSetIn(SkinPick& tile) { OnItemSetIn(tile); }
};

class UISuitsPanel : public UISkinGrid {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_SuitGrid";
    static UISuitsPanel* ShowPanel(JumperData* targetJumper);
    SkinParts Part() const override { return SkinParts::TORSO; }
    ItemType CardType() const override { return ItemType::CARD_TORSO; }
    const char* TitleId() const override { return "skisuits"; }
    std::vector<SkinGridItem> Items() const override;
    std::optional<SkinGridItem> VipItem() const override;
    SkinPick* AddTile(engine::GameObject& tile) const override;
    const char* TileName() const override;
    void OnSuitHighlight(SkinPick& tile) { OnItemHighlight(tile); }
    void OnSuitSetIn(SkinPick& tile) { OnItemSetIn(tile); }
};

class UISkisPanel : public UISkinGrid {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_SkisGrid";
    static UISkisPanel* ShowPanel(JumperData* targetJumper);
    SkinParts Part() const override { return SkinParts::FOOT; }
    ItemType CardType() const override { return ItemType::CARD_FOOT; }
    const char* TitleId() const override { return "skis2"; }
    std::vector<SkinGridItem> Items() const override;
    std::optional<SkinGridItem> VipItem() const override;
    SkinPick* AddTile(engine::GameObject& tile) const override;
    const char* TileName() const override;
    void OnSkisHighlight(SkinPick& tile) { OnItemHighlight(tile); }
    void OnSkisSetIn(SkinPick& tile) { OnItemSetIn(tile); }
};

// Differs from the other three by IsTrails: no quality labels, a no-trail tile with id 0, and the
// trails controller instead of skeleton attachments.
class UITrailsPanel : public UISkinGrid {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_TrailsGrid";
    static constexpr const char* kNoTrailPicture = "SkinsMenu/icon_particle_stars_icon";
    static UITrailsPanel* ShowPanel(JumperData* targetJumper);
    SkinParts Part() const override { return SkinParts::TRAIL; }
    ItemType CardType() const override { return ItemType::CARD_TRAIL; }
    const char* TitleId() const override { return "trails"; }
    std::vector<SkinGridItem> Items() const override;
    // Not read in the trail layout, but it must be defined because the base declares it pure.
    std::optional<SkinGridItem> VipItem() const override { return std::nullopt; }
    bool IsTrails() const override { return true; }
    SkinPick* AddTile(engine::GameObject& tile) const override;
    const char* TileName() const override;
    void OnTrailHighlight(SkinPick& tile) { OnItemHighlight(tile); }
    void OnTrailSetIn(SkinPick& tile) { OnItemSetIn(tile); }
};

namespace SkinGrids {
// The grids' templates, and the outfits hub's four grid buttons.
void Register();
}  // namespace SkinGrids
