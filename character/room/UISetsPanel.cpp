/*
 * Fills a grid with tiles for skin sets and handles trying on, wearing and buying them. A tile
 * passes a click to the panel: a locked set is put on the preview and the buy button is offered,
 * while an owned one is worn and saved. setInUse holds the tile last picked, worn or just tried
 * on, and the purchase reads the set and price from it. A purchase ends by treating the tile as an
 * owned one that was picked, so both routes meet in OnSetSetIn. Templates must be registered
 * before ShowPanel can open the grid.
 */
#include "character/room/UISetsPanel.h"

#include <algorithm>
#include <cmath>

#include "character/NewItemTagManager.h"
#include "character/PlayerDevelopementAnimationsController.h"
#include "character/PlayerDevelopementTrailsController.h"
#include "character/SkeletonAttachmentController.h"
#include "character/SkinsManager.h"
#include "character/room/BuyingParticlesController.h"
#include "character/room/DevelopmentPanels.h"
#include "character/room/DevelopmentRoomServices.h"
#include "character/room/PopUpNoCards.h"
#include "character/room/SkinGrids.h"
#include "character/room/UIBuySkinButton.h"
#include "core/save/JumperData.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/StringFormater.h"
#include "core/ui/BackManager.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite = Color::white();

void PlaySound(const char* clip, bool multipleScenes) {
    if (auto* audio = AudioController::instance()) audio->Play(clip, nullptr, multipleScenes);
}

NewItemTagManager* Tags() {
    Globals* globals = Globals::instance();
    return globals ? globals->newItemTagManager.get() : nullptr;
}

UserItemsNew* PlayerItems() {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder ? &holder->playerData.purchaseItemsData : nullptr;
}

}  // namespace

// ---- tile

int SetPick::Price() const {
    // The set's price is reduced by the share of the parts already owned, in proportion to their
    // single prices. With a set price of 900 and parts at 300, 300, 400 and 200, T is 1200; owning
    // the helmet at 300 takes off 900 * 0.25 = 225 and leaves 675. A set without a trail leaves it
    // out of T.
    if (!targetSetSkin) return 0;
    const SetSkin& set = *targetSetSkin;
    const int S = set.shopPrice;
    UserItemsNew* items = PlayerItems();
    if (!items) return S;
    int T = set.helmetSkin.shopPrice + set.footSkin.shopPrice + set.torsoSkin.shopPrice +
            (set.trailSkin ? set.trailSkin->shopPrice : 0);
    // Parts that cost nothing leave nothing to share out (and no division by zero).
    if (T == 0) return S;
    int P = S;
    auto share = [&](int p) {
        float quotient = static_cast<float>(p) / static_cast<float>(T);
        // Each share is rounded down by itself, so the rest can stay above zero with every part
        // owned: a price of 100 over three parts at 50 takes off 33 three times and leaves 1.
        P -= static_cast<int>(std::floor(static_cast<float>(S) * quotient));
    };
    if (items->IsSkinPartPurchased(set.helmetSkin.id, SkinParts::HELMET)) share(set.helmetSkin.shopPrice);
    if (items->IsSkinPartPurchased(set.footSkin.id, SkinParts::FOOT)) share(set.footSkin.shopPrice);
    if (items->IsSkinPartPurchased(set.torsoSkin.id, SkinParts::TORSO)) share(set.torsoSkin.shopPrice);
    if (set.trailSkin && items->IsSkinPartPurchased(set.trailSkin->id, SkinParts::TRAIL)) share(set.trailSkin->shopPrice);
    return std::max(0, P);
}

bool SetPick::Owned() const {
    UserItemsNew* items = PlayerItems();
    return targetSetSkin && items && items->IsSkinSetPurchased(targetSetSkin->id);
}

void SetPick::Awake() {
    GameObject* root = gameObject();
    // Children are looked up by name, and a missing one gives null, which the methods below test
    // for. Epic tiles have SetName and no SetPrice, normal ones the reverse.
    auto image = [root](const char* name) {
        GameObject* o = engine::FindDeepChildObject(root, name);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    auto text = [root](const char* name) {
        GameObject* o = engine::FindDeepChildObject(root, name);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    };
    selectedImage = image("Selected");
    backgroundImage = image("Background");
    statusLabel = image("StatusLabel");
    trailsImage = image("TrailImage");
    setImage = image("SetImage");
    newItemTag = image("NewItemTag");
    setNameText = text("SetName");
    setPrice = text("SetPrice");
    if (selectedImage) selectedImage->gameObject()->SetActive(false);
}

void SetPick::Start() { setsController = engine::FindObjectOfType<UISetsPanel>(); }

void SetPick::InitializeSetSkin(const SetSkin* set) {
    targetSetSkin = set;
    if (setImage) {
        setImage->setEnabled(set != nullptr);
        if (set) setImage->sprite = engine::SpriteLibrary::Load(set->shopImage);
    }
    if (trailsImage) {
        bool trail = set && set->trailSkin;
        trailsImage->setEnabled(trail);
        if (trail) trailsImage->sprite = engine::SpriteLibrary::Load(set->trailSkin->shopImage);
    }
}

void SetPick::Look(const std::shared_ptr<engine::Sprite>& background, const std::shared_ptr<engine::Sprite>& status, bool showPrice) {
    if (backgroundImage) backgroundImage->sprite = background;
    if (statusLabel) statusLabel->sprite = status;
    // Elite sets ignore showPrice: they show a name, and a set not owned is drawn in black. Other
    // sets fade the picture to kLockedAlpha instead and show the price while locked. Ownership is
    // read anew on each call, so a tile has to pass through here after a purchase to lose its
    // locked look.
    bool elite = targetSetSkin && targetSetSkin->isElite;
    if (elite) {
        SetColour();
        if (setNameText && targetSetSkin) setNameText->text = targetSetSkin->setNameTranslated;
    } else {
        SetAlpha();
        if (setPrice) {
            setPrice->gameObject()->SetActive(showPrice);
            if (showPrice) setPrice->text = core::StringFormater::NumberTousandSpaces(static_cast<long long>(Price()));
        }
    }
}

void SetPick::SetLocked() {
    Look(itemLockedBackground, itemLockedStatus, true);
    itemState = ITEM_STATE::LOCKED;
}

void SetPick::SetUnlocked() {
    Look(itemUnlockedBackground, itemUnlockedStatus, false);
    itemState = ITEM_STATE::UNLOCKED;
}

void SetPick::SetInUse() {
    Look(itemInUseBackground, itemInUseStatus, false);
    itemState = ITEM_STATE::IN_USE;
}

void SetPick::SetHighlight(bool active) {
    if (selectedImage) selectedImage->gameObject()->SetActive(active);
    itemHighlighted = active;
    // An owned tile goes back to the unlocked look, which is how the worn tile loses its in-use
    // look when another is picked. itemState is left alone; a click tests for LOCKED and nothing
    // else, so IN_USE and UNLOCKED act alike.
    if (itemState != ITEM_STATE::LOCKED) {
        if (backgroundImage) backgroundImage->sprite = itemUnlockedBackground;
        if (statusLabel) statusLabel->sprite = itemUnlockedStatus;
    }
}

void SetPick::SetColour() {
    if (!targetSetSkin) return;
    Color c = Owned() ? kWhite : kBlack;
    if (setImage) setImage->color = c;
    if (trailsImage) trailsImage->color = c;
}

void SetPick::SetAlpha() {
    if (!targetSetSkin) return;
    Color c{1, 1, 1, Owned() ? 1.0f : kLockedAlpha};
    if (setImage) setImage->color = c;
    if (trailsImage) trailsImage->color = c;
}

bool SetPick::newTagShown() const { return newItemTag && newItemTag->gameObject()->activeSelf(); }

void SetPick::HideNewItemTag() {
    if (newItemTag) newItemTag->gameObject()->SetActive(false);
}

void SetPick::OnItemClicked() {
    if (!setsController) setsController = engine::FindObjectOfType<UISetsPanel>();
    if (setsController) {
        if (itemState == ITEM_STATE::LOCKED) {
            // A second click on a highlighted locked tile does nothing, so the preview, the fade
            // and the sound are not started again.
            if (!itemHighlighted) {
                SetHighlight(true);
                setsController->OnSetHighlight(*this);
                PlaySound("suit_up_locked", true);
            }
        } else {
            setsController->OnSetSetIn(*this);
            PlaySound("suit_up", true);
        }
    }
    // The ribbon goes on the first click, locked or not, and the tag manager is told under the
    // same skinId that IsSetTaggedNew asks about.
    if (newTagShown() && targetSetSkin) {
        HideNewItemTag();
        if (auto* tags = Tags()) tags->TriedOnSet(targetSetSkin->skinId);
    }
}

// ---- grid

UISetsPanel* UISetsPanel::ShowPanel(JumperData* target) { return Open<UISetsPanel>(kTemplate, target); }

void UISetsPanel::Start() {
    if (!built_) InitializeSetsGrid();
}

void UISetsPanel::InitializeSetsGrid() {
    built_ = true;
    auto* skins = SkinsManager::instance();
    if (!skins) return;
    // Tiles keep these pointers, so the sets held by SkinsManager must stay in place while the
    // panel exists.
    std::vector<const SetSkin*> normal, elite;
    for (const SetSkin& set : skins->GetSetSkins()) (set.isElite ? elite : normal).push_back(&set);
    LoadSetsSkins(normal, UIItemTypeLabel::ItemQuality::Normal);
    // The set from GetLordSet joins the normal tiles after their label and gets no label of its
    // own.
    if (const SetSkin* vip = skins->GetLordSet()) CreateSet(vip, UIItemTypeLabel::ItemQuality::Normal);
    LoadSetsSkins(elite, UIItemTypeLabel::ItemQuality::Epic);
}

void UISetsPanel::LoadSetsSkins(const std::vector<const SetSkin*>& sets, UIItemTypeLabel::ItemQuality quality) {
    if (sets.empty()) return;
    CreateItemQualityLabel(quality);
    for (const SetSkin* set : sets) CreateSet(set, quality);
}

SetPick* UISetsPanel::CreateSet(const SetSkin* set, UIItemTypeLabel::ItemQuality quality) {
    if (!set || !itemsGrid) return nullptr;
    bool epic = quality == UIItemTypeLabel::ItemQuality::Epic;
    GameObject* object = engine::Instantiate(epic ? kEpicSetsPrefab : kSetsPrefab, itemsGrid->transform());
    if (!object) return nullptr;
    object->transform()->setLocalScale({1, 1, 1});
    object->setName("SetPick_" + std::to_string(set->id));
    auto* tile = object->GetComponent<SetPick>();
    if (!tile) return nullptr;
    tile->setsController = this;
    tile->InitializeSetSkin(set);
    if (userItems && userItems->IsSkinSetPurchased(set->id))
        tile->SetUnlocked();
    else
        tile->SetLocked();
    // Worn overrides the locked or unlocked look just given. Recording the tile in setInUse lets
    // the first pick of another tile reset this one. If two sets match the jumper, the later tile
    // is kept.
    if (IsSetInUse(*set)) {
        tile->SetInUse();
        setInUse = tile;
    }
    if (!IsSetTaggedNew(*set)) tile->HideNewItemTag();
    return tile;
}

// The trail is not compared: a jumper in the set's helmet, torso and foot parts counts as wearing
// it with a different trail too.
bool UISetsPanel::IsSetInUse(const SetSkin& set) const {
    return jumperData && jumperData->foot == set.footSkin.id && jumperData->head == set.helmetSkin.id &&
           jumperData->torso == set.torsoSkin.id;
}

bool UISetsPanel::IsSetTaggedNew(const SetSkin& set) const {
    NewItemTagManager* tags = Tags();
    return tags && tags->IsNewTagNeeded(set.skinId);
}

// Dresses the preview and, for an owned set, also stores the parts in the jumper and saves. A set
// not owned changes the preview alone, which OnDestroy of the grid can then undo from jumperData.
void UISetsPanel::SetSetAttachements(const SetSkin& set, bool isElite) {
    if (!skeletonAttachmentController) return;
    auto dress = [&](int id, SkinParts part) {
        bool owned = userItems && userItems->IsSkinPartPurchased(id, part);
        // Ownership is asked part by part: an elite set with just the helmet owned shows the
        // helmet in white and the other two parts in black. Parts of other sets stay white.
        skeletonAttachmentController->SetSlotColour(part, owned || !isElite ? kWhite : kBlack);
        skeletonAttachmentController->SetAttachment(id, part);
    };
    dress(set.helmetSkin.id, SkinParts::HELMET);
    dress(set.torsoSkin.id, SkinParts::TORSO);
    dress(set.footSkin.id, SkinParts::FOOT);
    if (userItems && userItems->IsSkinSetPurchased(set.id) && jumperData && userPreferences) {
        jumperData->head = set.helmetSkin.id;
        jumperData->torso = set.torsoSkin.id;
        jumperData->foot = set.footSkin.id;
        // A set without a trail keeps the trail the jumper already had.
        if (set.trailSkin) jumperData->trail = set.trailSkin->id;
        userPreferences->Save(false);
    }
}

void UISetsPanel::OnSetHighlight(SetPick& tile) {
    if (setInUse && setInUse.get() != &tile) setInUse->SetHighlight(false);
    setInUse = &tile;
    if (!tile.targetSetSkin) return;
    SetSetAttachements(*tile.targetSetSkin, tile.targetSetSkin->isElite);
    if (!buySkinButton) return;
    engine::Ref<UISetsPanel> self = this;
    buySkinButton->onButtonPressed = [self] {
        if (self) self->OnBuySkinButtonPressed();
    };
    // Price, type and action must be in place before the panel setters, which draw from the first
    // two, and before Show makes the button pressable.
    buySkinButton->price = tile.Price();
    buySkinButton->priceType = tile.targetSetSkin->isElite ? ItemType::CARD_SET : ItemType::MONEY;
    buySkinButton->SetPanelSprites();
    buySkinButton->SetPanelText();
    buySkinButton->Show();
}

void UISetsPanel::OnSetSetIn(SetPick& tile) {
    // After a purchase the tile is the one in setInUse already, so nothing is reset and SetInUse
    // just replaces the locked look.
    if (setInUse && setInUse.get() != &tile) setInUse->SetHighlight(false);
    setInUse = &tile;
    tile.SetInUse();
    if (tile.targetSetSkin) SetSetAttachements(*tile.targetSetSkin, tile.targetSetSkin->isElite);
    if (buySkinButton) buySkinButton->Hide();
}

void UISetsPanel::OnBuySkinButtonPressed() {
    if (!setInUse || !setInUse->targetSetSkin) return;
    if (setInUse->targetSetSkin->isElite)
        BuyForCards();
    else
        BuyForCash();
}

void UISetsPanel::BuyForCards() {
    if (!userPreferences || !setInUse) return;
    int price = setInUse->Price();
    // A negative count is taken as 0, so the shortfall is never larger than the price: with a
    // price of 10 and 7 held, the pop-up is given 3.
    int held = std::max(0, userPreferences->playerData.cardsSet);
    if (held < price) {
        PopUpNoCards::CreateInstance(ItemType::CARD_SET, price - held);
        return;
    }
    Buy(price, true);
}

void UISetsPanel::BuyForCash() {
    if (!userPreferences || !setInUse) return;
    int price = setInUse->Price();
    if (userPreferences->playerData.money < price) return;
    Buy(price, false);
}

void UISetsPanel::Buy(int price, bool forCards) {
    // Callers must have checked setInUse, its set and the funds, since they are used here without
    // a test. The set is recorded as owned before anything is paid, and if BuySet refuses, nothing
    // is deducted.
    if (!userItems || !userItems->BuySet(setInUse->targetSetSkin->id)) return;
    if (forCards)
        userPreferences->playerData.cardsSet = std::max(0, userPreferences->playerData.cardsSet) - price;
    else
        userPreferences->playerData.money -= price;
    // Ownership and payment are saved together here, before OnSetSetIn puts the set on and saves
    // again.
    userPreferences->Save(false);
    OnItemPurchased();
    PlayerDevelopementAnimationsController::Rise(forCards);
}

void UISetsPanel::OnItemPurchased() {
    if (!setInUse) return;
    SetPick& tile = *setInUse;
    // The set now counts as owned, so this also writes its parts to the jumper and hides the buy
    // button.
    OnSetSetIn(tile);
    if (auto* particles = engine::FindObjectOfType<BuyingParticlesController>())
        particles->PlayParticlesOnItemBuy(tile.targetSetSkin && tile.targetSetSkin->isElite);
}

void SetPlayerSkin::Start() {
    skeleton = GetComponent<SkeletonAttachmentController>();
    if (skeleton) skeleton->SetCurrentPlayerSkin();
}

// ---- templates

namespace {

using namespace UiWidgets;
constexpr engine::Vector2 kSetTile{260, 170};

GameObject* BuildSetTile(engine::Transform* parent, bool epic) {
    GameObject* tile = GameObject::CreateUI(epic ? "UI_EpicSetPick" : "UI_SetPick", parent);
    tile->rectTransform()->sizeDelta = kSetTile;
    engine::Image* frame = Box(tile->transform(), "Selected", kGold);
    Place(frame->gameObject(), {0.5f, 0.5f}, {0, 0}, {kSetTile.x + 14, kSetTile.y + 14});
    engine::Image* background = Box(tile->transform(), "Background", kWhite);
    background->rectTransform()->Stretch();
    // The background covers the whole tile and takes the clicks; the ribbon has raycasts off so
    // that it does not catch them.
    background->raycastTarget = true;
    Emblem(Child("SetImage", tile, {-52, 8}, {136, 136}), "SkinsMenu/shop_set_1");
    Emblem(Child("TrailImage", tile, {78, 22}, {76, 76}), "SkinsMenu/shop_trail_1");
    Emblem(Child("StatusLabel", tile, {104, 58}, {36, 36}), "UI/status_locked");
    if (epic) {
        Label(Child("SetName", tile, {56, -50}, {140, 44}), "", 22, kSnow, true);
    } else {
        // The coin belongs to the price text, so both hide together.
        GameObject* price = Child("SetPrice", tile, {72, -54}, {104, 36});
        Label(price, "", 24, kInk, true, engine::TextAnchor::MiddleLeft);
        Emblem(Child("Coin", price, {-70, 0}, {30, 30}), "coin_new");
    }
    // The "NEW" ribbon across the top-left corner.
    GameObject* ribbon = Child("NewItemTag", tile, {-86, 66}, {96, 34});
    auto* ribbonImage = ribbon->AddComponent<engine::Image>();
    ribbonImage->sprite = engine::SpriteLibrary::Load("UI/new_tag");
    ribbonImage->raycastTarget = false;
    ribbon->transform()->setLocalEulerZ(12);
    Label(Child("NewText", ribbon, {0, 0}, {90, 30}), Text("NewItemTag_New"), 20, kSnow, true);
    // Awake finds the children by the names given above, so a renamed child must be renamed there
    // too.
    auto* pick = tile->AddComponent<SetPick>();
    pick->itemInUseBackground = engine::SpriteLibrary::Load("UI/tile_in_use");
    pick->itemLockedBackground = engine::SpriteLibrary::Load(epic ? "UI/tile_epic_locked" : "UI/tile_locked");
    pick->itemUnlockedBackground = engine::SpriteLibrary::Load(epic ? "UI/tile_epic_unlocked" : "UI/tile_unlocked");
    pick->itemInUseStatus = engine::SpriteLibrary::Load("UI/status_in_use");
    pick->itemLockedStatus = engine::SpriteLibrary::Load("UI/status_locked");
    pick->itemUnlockedStatus = engine::SpriteLibrary::Load("UI/status_unlocked");
    auto* button = tile->AddComponent<engine::Button>();
    engine::Ref<SetPick> self = pick;
    button->onClick.AddListener([self] {
        if (self) self->OnItemClicked();
    });
    return tile;
}

GameObject* BuildSetsGrid() {
    GameObject* root = BuildSlantedGridPanel("UI_SetsGrid", 3, kSetTile);
    root->AddComponent<UISetsPanel>();
    return root;
}

}  // namespace

void UISetsPanel::Register() {
    OfferTemplate(kSetsPrefab, [](engine::Transform* p) { return BuildSetTile(p, false); });
    OfferTemplate(kEpicSetsPrefab, [](engine::Transform* p) { return BuildSetTile(p, true); });
    OfferTemplate(kTemplate, [](engine::Transform*) { return BuildSetsGrid(); });
    // The grid keeps the address of j as its jumperData, so the jumper passed in must outlive it.
    DevelopmentRoomServices::Get().openGrid[static_cast<size_t>(DevelopmentRoomServices::Grid::Sets)] = [](JumperData& j) {
        UISetsPanel::ShowPanel(&j);
    };
}
