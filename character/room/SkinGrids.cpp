/*
 * Builds and runs the four item grids, from the tile templates through tapping to buying.
 * UISkinGrid reads the catalogue through Items and VipItem, makes the tiles and marks the one the
 * jumper wears. A tap reaches SkinPick::OnItemClicked, which hands a locked tile to
 * OnItemHighlight and an owned one to OnItemSetIn. Both store it in itemInUse, which the buy
 * button's handler reads later. A purchase records ownership, charges the player and saves before
 * the tile is put on. SkinGrids::Register offers the templates and connects the room's grid
 * openers.
 */
#include "character/room/SkinGrids.h"

#include <algorithm>

#include "character/PlayerDevelopementAnimationsController.h"
#include "character/PlayerDevelopementTrailsController.h"
#include "character/SkeletonAttachmentController.h"
#include "character/SkinsManager.h"
#include "character/room/BuyingParticlesController.h"
#include "character/room/DevelopmentPanels.h"
#include "character/room/DevelopmentRoomServices.h"
#include "character/room/PopUpNoCards.h"
#include "character/room/UIBuySkinButton.h"
#include "core/save/JumperData.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/UIBiasGrid.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite = Color::white();

void PlaySound(const char* clip, bool multipleScenes) {
    if (auto* audio = AudioController::instance()) audio->Play(clip, nullptr, multipleScenes);
}

// Serves the suits, skis and trails, whose catalogue entries carry one ready picture path. The
// values follow the field order of SkinGridItem, so reordering that struct silently changes their
// meaning.
template <class Skin>
SkinGridItem FromPicture(const Skin& s) {
    return {s.id, s.shopPrice, s.isElite, s.shopImage};
}

// Without a preferences holder, or with a stored value other than FEMALE, the answer is MALE.
Globals::GENDER PlayerGender() {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder && holder->playerData.playerGender == static_cast<int>(Globals::GENDER::FEMALE) ? Globals::GENDER::FEMALE
                                                                                                 : Globals::GENDER::MALE;
}

// Helmets cannot use FromPicture, since their shop picture depends on the player's gender. It is
// resolved when the grid is built, not on later taps.
SkinGridItem FromHelmet(const HelmetSkin& s) { return {s.id, s.shopPrice, s.isElite, s.GetShopImage(PlayerGender())}; }

}  // namespace

// ---- tile

void SkinPick::Awake() {
    GameObject* root = gameObject();
    auto image = [root](const char* name) {
        GameObject* o = engine::FindDeepChildObject(root, name);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    // The names must match the children made in BuildTile; a child that is not found leaves a null
    // pointer, which the setters below test for.
    selectedImage = image("Selected");
    backgroundImage = image("Background");
    itemImage = image("Image");
    itemInUseBackground = engine::SpriteLibrary::Load("UI/tile_in_use");
    itemLockedBackground = engine::SpriteLibrary::Load("UI/tile_locked");
    itemUnlockedBackground = engine::SpriteLibrary::Load("UI/tile_unlocked");
    epicItemLockedBackground = engine::SpriteLibrary::Load("UI/tile_epic_locked");
    epicItemUnlockedBackground = engine::SpriteLibrary::Load("UI/tile_epic_unlocked");
    if (selectedImage) selectedImage->gameObject()->SetActive(false);
    // A helmet or trail tile takes the nearest grid above it; suits and skis find theirs by type,
    // which is the same grid here, as one grid of a kind exists at a time.
    grid = GetComponentInParent<UISkinGrid>();
}

// Just the epic picture is blackened into a silhouette; a normal locked item keeps its colours and
// differs by its background. isEpic therefore has to be set before this call.
void SkinPick::SetLocked() {
    if (backgroundImage) backgroundImage->sprite = isEpic ? epicItemLockedBackground : itemLockedBackground;
    if (itemImage && isEpic) itemImage->color = kBlack;
    itemState = ITEM_STATE::LOCKED;
}

void SkinPick::SetUnlocked() {
    if (backgroundImage) backgroundImage->sprite = isEpic ? epicItemUnlockedBackground : itemUnlockedBackground;
    // White takes off the black tint that a locked epic picture had, which matters when the tile
    // has just been bought.
    if (itemImage) itemImage->color = kWhite;
    itemState = ITEM_STATE::UNLOCKED;
}

void SkinPick::SetInUse() {
    if (backgroundImage) backgroundImage->sprite = itemInUseBackground;
    if (itemImage) itemImage->color = kWhite;
    itemState = ITEM_STATE::IN_USE;
}

// Besides the frame, this resets the background of a tile that isn't locked to the plain unlocked
// one. That is how the grid takes the in-use look off the previous tile with SetHighlight(false).
// itemState is left as it was; the code here only tests it against LOCKED.
void SkinPick::SetHighlight(bool active) {
    if (selectedImage) selectedImage->gameObject()->SetActive(active);
    itemHighlighted = active;
    if (itemState != ITEM_STATE::LOCKED && backgroundImage)
        backgroundImage->sprite = isEpic ? epicItemUnlockedBackground : itemUnlockedBackground;
}

void SkinPick::SetSkinImage(const std::string& path) {
    if (itemImage) itemImage->sprite = engine::SpriteLibrary::Load(path);
}

void SkinPick::OnItemClicked() {
    // Looks again for the grid in case the tile had no grid above it when Awake ran.
    if (!grid) grid = GetComponentInParent<UISkinGrid>();
    if (!grid) return;
    if (itemState == ITEM_STATE::LOCKED) {
        // A second tap on the locked tile being tried on does nothing: no sound and no new setup
        // of the buy button.
        if (itemHighlighted) return;
        // Highlighted before the grid is told; the grid then clears the previous tile but skips
        // this one, so its frame stays on.
        SetHighlight(true);
        grid->OnItemHighlight(*this);
        PlaySound("suit_up_locked", true);
    } else {
        grid->OnItemSetIn(*this);
        PlaySound("suit_up", true);
    }
}

// ---- grid

void UISkinGrid::Start() {
    // InitializeGrid may have been called directly before Start; the flag keeps the tiles from
    // being made twice.
    if (!built_) InitializeGrid();
}

// Gives a reference into the jumper's own data, so callers both compare with it and assign to it.
// TRAIL leaves the switch and is answered by the return below it, which also gives the function a
// result for an unlisted value.
int& UISkinGrid::PartField(JumperData& jumper) const {
    switch (Part()) {
        case SkinParts::HELMET: return jumper.head;
        case SkinParts::TORSO: return jumper.torso;
        case SkinParts::FOOT: return jumper.foot;
        case SkinParts::TRAIL: break;
    }
    return jumper.trail;
}

// The same scheme for the card counts: the reference lets Buy take cards straight from the
// player's data.
int& UISkinGrid::CardCount(PlayerDataNew& player) const {
    switch (Part()) {
        case SkinParts::HELMET: return player.cardsHelmet;
        case SkinParts::TORSO: return player.cardsTorso;
        case SkinParts::FOOT: return player.cardsFoot;
        case SkinParts::TRAIL: break;
    }
    return player.cardsTrail;
}

// Without the item store nothing counts as owned, so the tiles come out locked.
bool UISkinGrid::Owned(int id) const { return userItems && userItems->IsSkinPartPurchased(id, Part()); }

void UISkinGrid::InitializeGrid() {
    // Set before the tiles are made, so it holds even if the catalogue is empty.
    built_ = true;
    std::vector<SkinGridItem> normal, elite;
    // Splits the catalogue by isElite while keeping its order inside both lists.
    for (const SkinGridItem& item : Items()) (item.isElite ? elite : normal).push_back(item);
    if (IsTrails()) {
        for (const SkinGridItem& item : normal) CreateTile(item);
        // The no-trail choice is a tile of its own with id 0, price 1 and the elite look, placed
        // between the normal and the elite trails. Trails get no quality labels and no VIP tile.
        CreateTile({0, 1, true, UITrailsPanel::kNoTrailPicture});
        for (const SkinGridItem& item : elite) CreateTile(item);
        if (adjustTrailsPosition) adjustTrailsPosition->AdjustPosition();
        return;
    }
    LoadSkins(normal, UIItemTypeLabel::ItemQuality::Normal);
    // The VIP tile comes after the normal items and before the epic label, so it stands under the
    // normal heading, or without one if there are no normal items.
    if (auto vip = VipItem()) CreateTile(*vip);
    LoadSkins(elite, UIItemTypeLabel::ItemQuality::Epic);
}

void UISkinGrid::LoadSkins(const std::vector<SkinGridItem>& items, UIItemTypeLabel::ItemQuality quality) {
    // Returns before the label is made, so an empty group leaves no heading behind.
    if (items.empty()) return;
    CreateItemQualityLabel(quality);
    for (const SkinGridItem& item : items) CreateTile(item);
}

// Makes one tile under itemsGrid and gives it the look its ownership calls for. The item data goes
// in before the state, because SetLocked and SetUnlocked choose their sprites by isEpic. The
// result is null when there is no grid object or the template gives nothing.
SkinPick* UISkinGrid::CreateTile(const SkinGridItem& item) {
    if (!itemsGrid) return nullptr;
    GameObject* object = engine::Instantiate(kTilePrefab, itemsGrid->transform());
    if (!object) return nullptr;
    object->transform()->setLocalScale({1, 1, 1});
    SkinPick* tile = AddTile(*object);
    // Named by item, so a tile can be found (and clicked by a script) among the others.
    object->setName(std::string(TileName()) + "_" + std::to_string(item.id));
    tile->skinPrice = item.price;
    tile->skinId = item.id;
    tile->isEpic = item.isElite;
    if (!Owned(item.id)) {
        tile->SetLocked();
    } else if (jumperData && PartField(*jumperData) == item.id) {
        // Owned and equal to the jumper's stored id: this is the item being worn. Remembering it
        // in itemInUse lets the first tap on another tile clear its look.
        tile->SetInUse();
        itemInUse = tile;
        // The trail being worn is shown on the preview as soon as its tile is made, without
        // waiting for a tap.
        if (IsTrails()) ShowTrails(item.id, item.isElite);
    } else {
        tile->SetUnlocked();
    }
    tile->SetSkinImage(item.picture);
    // Locked elite pictures are silhouettes; the picture arrives after the state, so tint again.
    if (tile->itemState == SkinPick::ITEM_STATE::LOCKED && item.isElite && tile->itemImage) tile->itemImage->color = kBlack;
    return tile;
}

// Tries a locked item on and sets up the buy button for it. itemInUse moves to this tile although
// the player does not own it, because the purchase reads its id, price and kind from there.
void UISkinGrid::OnItemHighlight(SkinPick& tile) {
    // Skips the tile itself, whose highlight was turned on just before this call.
    if (itemInUse && itemInUse.get() != &tile) itemInUse->SetHighlight(false);
    itemInUse = &tile;
    if (IsTrails())
        ShowTrails(tile.skinId, tile.isEpic);
    else
        SetSkinAttachment(tile.skinId, tile.isEpic ? kBlack : kWhite);
    if (!buySkinButton) return;
    engine::Ref<UISkinGrid> self = this;
    // Assigning replaces the handler of an earlier tile or grid, so one press leads to one
    // purchase. The handler reads itemInUse at the moment of the press and does nothing if the
    // grid is gone.
    buySkinButton->onButtonPressed = [self] {
        if (self) self->OnBuySkinButtonPressed();
    };
    // Price and currency go in before the sprites and text are refreshed and the button is shown.
    // An elite item is priced in the cards of its own part, a normal one in money.
    buySkinButton->price = tile.skinPrice;
    buySkinButton->priceType = tile.isEpic ? CardType() : ItemType::MONEY;
    buySkinButton->SetPanelSprites();
    buySkinButton->SetPanelText();
    buySkinButton->Show();
}

// Puts on an owned item: the previous tile loses its in-use or highlighted look, this one takes
// the in-use look, and the buy button left from a tried-on item is hidden. The purchase path ends
// here as well.
void UISkinGrid::OnItemSetIn(SkinPick& tile) {
    if (itemInUse && itemInUse.get() != &tile) itemInUse->SetHighlight(false);
    itemInUse = &tile;
    tile.SetInUse();
    if (IsTrails())
        ShowTrails(tile.skinId, tile.isEpic);
    else
        SetSkinAttachment(tile.skinId, kWhite);
    if (buySkinButton) buySkinButton->Hide();
}

// Dresses the preview in the skin and, if it is owned, stores it as worn and saves. A skin merely
// tried on changes the preview but not the jumper's data, so the worn item survives browsing.
void UISkinGrid::SetSkinAttachment(int skinId, Color colour) {
    if (!skeletonAttachmentController) return;
    skeletonAttachmentController->SetSlotColour(Part(), colour);
    skeletonAttachmentController->SetAttachment(skinId, Part());
    if (Owned(skinId) && jumperData && userPreferences) {
        PartField(*jumperData) = skinId;
        userPreferences->Save(false);
    }
}

// The trail counterpart of SetSkinAttachment: an owned trail is stored and saved, while an elite
// one not owned is shown in black like the locked pictures.
void UISkinGrid::ShowTrails(int trailId, bool isEpic) {
    if (!trailsController) return;
    trailsController->ShowTrails(trailId);
    if (Owned(trailId)) {
        if (jumperData && userPreferences) {
            jumperData->trail = trailId;
            userPreferences->Save(false);
        }
    } else if (isEpic) {
        trailsController->SetTrailsBlack();
    }
}

void UISkinGrid::OnBuySkinButtonPressed() {
    if (!itemInUse) return;
    if (itemInUse->isEpic)
        BuyForCards();
    else
        BuyForCash();
}

// With 3 cards held and a price of 5 the pop-up reports 2 missing and nothing is bought. A stored
// count of -2 is read as 0, so the same item would report 5 missing.
void UISkinGrid::BuyForCards() {
    if (!userPreferences || !itemInUse) return;
    // A negative count from a broken save counts as none held.
    int held = std::max(0, CardCount(userPreferences->playerData));
    if (held < itemInUse->skinPrice) {
        PopUpNoCards::CreateInstance(CardType(), itemInUse->skinPrice - held);
        return;
    }
    Buy(true);
}

void UISkinGrid::BuyForCash() {
    if (!userPreferences || !itemInUse) return;
    // A price equal to the money held is still affordable and leaves 0; with less money the call
    // returns and nothing changes.
    if (userPreferences->playerData.money < itemInUse->skinPrice) return;
    Buy(false);
}

// Shared end of both purchases. The callers have checked that userPreferences and itemInUse are
// set and that the player can pay; this method relies on that.
void UISkinGrid::Buy(bool forCards) {
    SkinPick& tile = *itemInUse;
    // Comes before the payment: if the store turns the item down, nothing is charged, worn or
    // saved.
    if (!userItems || !userItems->BuyItem(tile.skinId, Part())) return;
    if (jumperData) PartField(*jumperData) = tile.skinId;
    if (forCards) {
        int& cards = CardCount(userPreferences->playerData);
        // Clamps as BuyForCards does, so both work from the same count: 12 cards at a price of 5
        // leave 7.
        cards = std::max(0, cards) - tile.skinPrice;
    } else {
        userPreferences->playerData.money -= tile.skinPrice;
    }
    userPreferences->Save(false);
    // Runs after ownership is recorded, because OnItemSetIn leads to the Owned checks that decide
    // whether the item is stored as worn.
    OnItemPurchased();
    if (!IsTrails()) PlayerDevelopementAnimationsController::Rise(forCards);
}

void UISkinGrid::OnItemPurchased() {
    if (!itemInUse) return;
    SkinPick& tile = *itemInUse;
    OnItemSetIn(tile);
    // A scene without fireworks skips them.
    if (auto* particles = engine::FindObjectOfType<BuyingParticlesController>()) particles->PlayParticlesOnItemBuy(tile.isEpic);
}

// ---- members

UIHelmetsPanel* UIHelmetsPanel::ShowPanel(JumperData* t) { return Open<UIHelmetsPanel>(kTemplate, t); }
UISuitsPanel* UISuitsPanel::ShowPanel(JumperData* t) { return Open<UISuitsPanel>(kTemplate, t); }
UISkisPanel* UISkisPanel::ShowPanel(JumperData* t) { return Open<UISkisPanel>(kTemplate, t); }
UITrailsPanel* UITrailsPanel::ShowPanel(JumperData* t) { return Open<UITrailsPanel>(kTemplate, t); }

// Without a skins manager the list is empty, and the grid then comes up with no tiles from it; the
// other members do the same.
std::vector<SkinGridItem> UIHelmetsPanel::Items() const {
    std::vector<SkinGridItem> out;
    if (auto* skins = SkinsManager::instance())
        for (const HelmetSkin& s : skins->GetHelmetSkins()) out.push_back(FromHelmet(s));
    return out;
}
// Nullopt when there is no manager or no such skin, and InitializeGrid then leaves the tile out.
std::optional<SkinGridItem> UIHelmetsPanel::VipItem() const {
    auto* skins = SkinsManager::instance();
    const HelmetSkin* vip = skins ? skins->GetLordHelmetSkin() : nullptr;
    return vip ? std::optional(FromHelmet(*vip)) : std::nullopt;
}
// The tile template has no pick component of its own; the grid adds the kind it wants here. The
// button's handler finds it through the SkinPick base.
SkinPick* UIHelmetsPanel::AddTile(GameObject& tile) const { return tile.AddComponent<HelmetPick>(); }
const char* UIHelmetsPanel::TileName() const { return "HelmetPick"; }
const char* UISuitsPanel::TileName() const { return "SuitPick"; }
const char* UISkisPanel::TileName() const { return "SkisPick"; }
const char* UITrailsPanel::TileName() const { return "TrailPick"; }

std::vector<SkinGridItem> UISuitsPanel::Items() const {
    std::vector<SkinGridItem> out;
    if (auto* skins = SkinsManager::instance())
        for (const TorsoSkin& s : skins->GetTorsoSkins()) out.push_back(FromPicture(s));
    return out;
}
std::optional<SkinGridItem> UISuitsPanel::VipItem() const {
    auto* skins = SkinsManager::instance();
    const TorsoSkin* vip = skins ? skins->GetLordTorsoSkin() : nullptr;
    return vip ? std::optional(FromPicture(*vip)) : std::nullopt;
}
SkinPick* UISuitsPanel::AddTile(GameObject& tile) const { return tile.AddComponent<SuitPick>(); }

std::vector<SkinGridItem> UISkisPanel::Items() const {
    std::vector<SkinGridItem> out;
    if (auto* skins = SkinsManager::instance())
        for (const FootSkin& s : skins->GetFeetSkins()) out.push_back(FromPicture(s));
    return out;
}
std::optional<SkinGridItem> UISkisPanel::VipItem() const {
    auto* skins = SkinsManager::instance();
    const FootSkin* vip = skins ? skins->GetLordFootSkin() : nullptr;
    return vip ? std::optional(FromPicture(*vip)) : std::nullopt;
}
SkinPick* UISkisPanel::AddTile(GameObject& tile) const { return tile.AddComponent<SkisPick>(); }

std::vector<SkinGridItem> UITrailsPanel::Items() const {
    std::vector<SkinGridItem> out;
    if (auto* skins = SkinsManager::instance())
        for (const TrailSkin& s : skins->GetTrailSkins()) out.push_back(FromPicture(s));
    return out;
}
SkinPick* UITrailsPanel::AddTile(GameObject& tile) const { return tile.AddComponent<TrailPick>(); }

// ---- templates

namespace {

using namespace UiWidgets;
constexpr float kTile = 150;
constexpr float kStep = 14;

// The click handler looks the SkinPick up at the time of the tap, because that component is added
// after this function has returned.
GameObject* BuildTile(engine::Transform* parent) {
    GameObject* tile = GameObject::CreateUI("SkinPick", parent);
    tile->rectTransform()->sizeDelta = {kTile, kTile};
    // The selection frame: a gold plate a little larger than the tile, behind it.
    engine::Image* frame = Box(tile->transform(), "Selected", kGold);
    // The frame is 164 wide against a tile of 150, so 7 show on each side when it is active.
    Place(frame->gameObject(), {0.5f, 0.5f}, {0, 0}, {kTile + 14, kTile + 14});
    engine::Image* background = Box(tile->transform(), "Background", kWhite);
    background->rectTransform()->Stretch();
    background->raycastTarget = true;
    // A first picture, replaced when CreateTile calls SetSkinImage.
    Emblem(Child("Image", tile, {0, 0}, {kTile - 34, kTile - 34}), "SkinsMenu/shop_helmet_1_male");
    auto* button = tile->AddComponent<engine::Button>();
    engine::Ref<GameObject> self = tile;
    button->onClick.AddListener([self] {
        if (self)
            if (auto* pick = self->GetComponent<SkinPick>()) pick->OnItemClicked();
    });
    return tile;
}

GameObject* BuildLabel(engine::Transform* parent) {
    GameObject* label = GameObject::CreateUI("UI_ItemTypeLabel", parent);
    // A row of the grid as tall as a tile; the header plate sits in its middle.
    constexpr float width = 5 * (kTile + kStep) - kStep;
    // Five tiles of 150 with a step of 14 after each, less the last step: 5 * 164 - 14 = 806.
    label->rectTransform()->sizeDelta = {width, kTile};
    engine::Image* plate = Box(label->transform(), "Plate", kWhite, kRounded);
    Place(plate->gameObject(), {0.5f, 0.5f}, {0, 0}, {width, 76});
    plate->type = engine::Image::Type::Sliced;
    Label(Child("QualityText", label, {0, 0}, {600, 56}), "", 36, kSnow, true);
    auto* marker = label->AddComponent<UIItemTypeLabel>();
    marker->normalItemSprite = engine::SpriteLibrary::Load("UI/label_common");
    marker->epicItemSprite = engine::SpriteLibrary::Load("UI/label_epic");
    return label;
}

}  // namespace

// Makes the whole card with its scroll view and empty ItemsGrid, ready for a panel component. It
// starts at alpha 0, leaving the CanvasPanelAnimation to bring it in.
engine::GameObject* BuildSlantedGridPanel(const char* name, int columns, engine::Vector2 itemSize) {
    using namespace UiWidgets;
    GameObject* root = ScreenCanvas(name, nullptr, 24);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    GameObject* card = Panel("Card", root, {175, -14}, {900, 600}, kSnow);
    auto* anim = root->AddComponent<CanvasPanelAnimation>();
    anim->content = card->rectTransform();
    anim->visibleAnchoredPosition = {175, -14};
    // The hidden place is 60 to the right of the visible one and 10 lower, so the card travels a
    // short slanted way.
    anim->hidedAnchoredPosition = {235, -24};
    anim->animationTime = 0.3f;
    anim->destroyOnHide = true;
    // 872 by 572 inside a card of 900 by 600 leaves a margin of 14 on every side.
    GameObject* scroll = Child("ScrollView", card, {0, 0}, {872, 572});
    GameObject* viewport = Stretched("Viewport", scroll);
    // An alpha of 0.01 keeps an image on the viewport while the card behind it still shows
    // through.
    viewport->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    viewport->AddComponent<engine::Mask>();
    GameObject* content = GameObject::CreateUI("ItemsGrid", viewport->transform());
    auto* grid = content->AddComponent<UIBiasGrid>();
    grid->aligment = Alignment::Left;  // read left to right
    grid->horizontalCells = columns;
    grid->itemSize = itemSize;
    grid->spacingX = -kStep;
    grid->spacingY = kStep;
    grid->rowsOffsetX = 4;  // each row a little further right: the slant
    grid->rightOffset = 18;
    grid->topOffset = -14;
    grid->bottomOffset = 28;
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->content = content->rectTransform();
    scrollRect->viewport = viewport->rectTransform();
    scrollRect->horizontal = false;
    scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
    scrollRect->scrollSensitivity = 60;
    return root;
}

namespace {

// The panel component goes on last, when the card and its ItemsGrid already exist.
template <class Grid>
GameObject* BuildGrid(const char* name) {
    GameObject* root = BuildSlantedGridPanel(name, 5, {kTile, kTile});
    root->AddComponent<Grid>();
    return root;
}

}  // namespace

void SkinGrids::Register() {
    OfferTemplate(UISkinGrid::kTilePrefab, BuildTile);
    OfferTemplate(UISkinGrid::kLabelPrefab, BuildLabel);
    // The parent passed in is ignored, since the panel builds its own screen canvas without one.
    OfferTemplate(UIHelmetsPanel::kTemplate, [](engine::Transform*) { return BuildGrid<UIHelmetsPanel>("UI_HelmetsGrid"); });
    OfferTemplate(UISuitsPanel::kTemplate, [](engine::Transform*) { return BuildGrid<UISuitsPanel>("UI_SuitGrid"); });
    OfferTemplate(UISkisPanel::kTemplate, [](engine::Transform*) { return BuildGrid<UISkisPanel>("UI_SkisGrid"); });
    OfferTemplate(UITrailsPanel::kTemplate, [](engine::Transform*) { return BuildGrid<UITrailsPanel>("UI_TrailsGrid"); });
    // Taken by reference so that the openers land in the shared services; a copy would leave the
    // room's buttons without them. The slots are indexed by the Grid value, so the order of the
    // assignments doesn't matter.
    auto& grids = DevelopmentRoomServices::Get().openGrid;
    using Grid = DevelopmentRoomServices::Grid;
    grids[static_cast<size_t>(Grid::Helmets)] = [](JumperData& j) { UIHelmetsPanel::ShowPanel(&j); };
    grids[static_cast<size_t>(Grid::Suits)] = [](JumperData& j) { UISuitsPanel::ShowPanel(&j); };
    grids[static_cast<size_t>(Grid::Skis)] = [](JumperData& j) { UISkisPanel::ShowPanel(&j); };
    grids[static_cast<size_t>(Grid::Trails)] = [](JumperData& j) { UITrailsPanel::ShowPanel(&j); };
}
