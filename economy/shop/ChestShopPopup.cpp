/*
 * Builds the chest pop-up from code and runs it from fade-in to removal. Register stores the
 * builders under template paths, Create makes a pop-up, and Awake finds its parts by the object
 * names the builder gave them. An InitializePopUp overload then fills the picture, texts and tiles
 * and adds the action button. Pressing that button runs the caller's action and closes the pop-up
 * through OnBackAction, whose fade ends by destroying the object. The OnBuyButtonClick overloads
 * put results in the manager's lootBoxToOpen list and then start the opening.
 */
#include "economy/shop/ChestShopPopup.h"

#include <cmath>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "economy/LootBoxesManager.h"
#include "economy/PrizeTiles.h"
#include "economy/opening/OpeningLootBoxes.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace {
using engine::GameObject;
using engine::Ref;
namespace ui = UiWidgets;

// Shared by the viewport, the scrolled content and the row of tiles, so the three start at one
// height.
constexpr float kTileRowHeight = 150;

void Click() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

// Gives null when no descendant has the name, so a field filled from it has to be tested before
// use.
template <class T>
T* Named(GameObject* root, const char* name) {
    GameObject* o = engine::FindDeepChildObject(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

// The chest's picture, names and contents line by what is shown.
struct Look {
    const char* picture;
    // Index into chestShadows; it must stay within the four shadows that BuildPopup names and
    // Awake collects.
    int shadow;
    const char* name1;
    const char* name2;
    const char* contains;
};
// A bundle ignores the type and has one fixed look. A type outside the three cases gives no look,
// which SetChestImageAndShadow answers by blanking the picture and the texts.
std::optional<Look> LookOf(bool singleChest, LootBoxType type) {
    if (!singleChest) return Look{"master_set_chests", 3, "ChestsShop_MasterSetChest1", "ChestsShop_MasterSetChest2", "LootBoxPopUp_Contains2"};
    switch (type) {
        case LootBoxType::COMMON: return Look{"chest_1", 0, "ChestsShop_CommonChest", "LootBoxPopUp_Chest", "LootBoxPopUp_Contains1"};
        case LootBoxType::EPIC: return Look{"chest_2", 1, "ChestsShop_EpicChest", "LootBoxPopUp_Chest", "LootBoxPopUp_Contains1"};
        case LootBoxType::LEGENDARY: return Look{"chest_3", 2, "ChestsShop_LegendaryChest", "LootBoxPopUp_Chest", "LootBoxPopUp_Contains1"};
    }
    return std::nullopt;
}

// One action button: its caption (the price label or the action), a coin and the price, the time.
GameObject* BuildButton(engine::Transform* parent, const std::string& name, engine::Color color, const char* captionId,
                        bool price, bool time) {
    // Made without an action: MakeButton adds the listeners once the pop-up is known. The button's
    // own text is removed next, because the separate caption below takes its place.
    GameObject* o = ui::Button(name, parent->gameObject(), {0, -200}, {460, 92}, color, "", ui::kSnow, nullptr);
    if (GameObject* text = engine::FindDeepChildObject(o, name + "Text")) engine::Destroy(text);
    // Wakes when shown again below, with its name and texts set, as a template's fields would be.
    o->SetActive(false);
    auto* button = o->AddComponent<ChestPopupButton>();
    button->PriceSectionName = captionId;
    // The caption moves up by 16 when a time line sits under it at -22.
    float captionY = time ? 16 : 0;
    // With a price: the label and the amount end before a coin at the right.
    GameObject* caption = ui::Child("Caption", o, {price ? -30.0f : 0.0f, captionY}, {price ? 340.0f : 420.0f, 44});
    engine::Text* captionText = ui::Label(caption, ui::Text(captionId), 32, ui::kSnow, true,
                                          price ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleCenter);
    if (price) {
        // Buttons built without a price leave PriceText empty, so the price setters skip it and
        // their caption stays as it is.
        button->PriceText = captionText;
        ui::Icon("Coin", o, {172, captionY}, engine::SpriteLibrary::Load("coin_new"))->rectTransform()->sizeDelta = {40, 40};
    }
    if (time) {
        GameObject* t = ui::Child("Time", o, {0, -22}, {420, 32});
        button->TimeText = ui::Label(t, "", 24, ui::WithAlpha(ui::kSnow, 0.9f), false);
    }
    // ChestPopupButton::Awake copies the caption out of PriceText as the start of the price line,
    // so the object must not become active before that field is filled.
    o->SetActive(true);
    return o;
}

// The child names are a contract with ChestShopPopupController::Awake: renaming one here alone
// leaves the matching field empty, and that part of the pop-up is then skipped when the contents
// are filled in.
GameObject* BuildPopup(engine::Transform* parent) {
    GameObject* root = ui::ScreenCanvas("UI_ChestShop_Popup", parent, 400);
    root->AddComponent<engine::CanvasGroup>();
    ui::Dimmer(root, "Dim");
    GameObject* bg = ui::Panel("BgMain", root, {0, 0}, {1280, 560}, ui::kSnow);
    ui::Band(bg, 276, 1280, ui::kBlue);
    // The picture over its shadow on the left, the names and the contents line on the right.
    for (int i = 0; i < 4; ++i) {
        GameObject* shadow = ui::Child("ChestShadow_" + std::to_string(i), bg, {-380, 38}, {300, 40});
        ui::Picture(shadow, "LootBoxes/Opening/shadow", engine::Color::white());
        shadow->SetActive(false);
    }
    GameObject* picture = ui::Child("ChestImage", bg, {-380, 140}, {260, 220});
    picture->AddComponent<engine::Image>()->raycastTarget = false;
    ui::Label(ui::Child("ChestName1", bg, {140, 210}, {700, 56}), "", 44, ui::kInk, true, engine::TextAnchor::MiddleLeft);
    ui::Label(ui::Child("ChestName2", bg, {140, 160}, {700, 44}), "", 32, ui::kBlue, true, engine::TextAnchor::MiddleLeft);
    ui::Label(ui::Child("ContainsText", bg, {140, 100}, {700, 40}), "", 26, ui::kMuted, false, engine::TextAnchor::MiddleLeft);
    // The row of tiles, scrolling sideways when it is wider than the screen.
    GameObject* viewport = ui::Child("Viewport", bg, {0, -50}, {1280, kTileRowHeight});
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    viewport->AddComponent<engine::Image>()->color = ui::WithAlpha(ui::kCard, 0.6f);
    GameObject* content = GameObject::CreateUI("ContentRect", viewport->transform());
    // Anchor and pivot are on the left edge, so a wider content grows to the right and the first
    // tile stays at the start of the scroll.
    ui::Place(content, {0, 0.5f}, {0, 0}, {1280, kTileRowHeight}, {0, 0.5f});
    GameObject* tiles = GameObject::CreateUI("TilesPanelRect", content->transform());
    ui::Place(tiles, {0, 0.5f}, {0, 0}, {0, kTileRowHeight}, {0, 0.5f});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = content->rectTransform();
    scroll->vertical = false;
    // Added after the parts that Awake looks up by name. The close button can follow, because
    // Awake does not search for it and its callback needs the controller.
    auto* controller = root->AddComponent<ChestShopPopupController>();
    Ref<ChestShopPopupController> self = controller;
    GameObject* close = ui::IconButton("CloseButton", bg, {590, 230}, 56, "UI/cross", [self] {
        if (self) self->OnBackAction();
    });
    if (auto* image = close->GetComponent<engine::Image>()) image->color = ui::kInk;
    return root;
}
}  // namespace

// ---- the buttons

void ChestPopupButton::Awake() {
    if (PriceText && LanguageController::instance() && !PriceSectionName.empty()) PriceText->text = ui::Text(PriceSectionName);
    priceTextStart = (PriceText ? PriceText->text : std::string()) + " ";
}

// Builds the line from priceTextStart on each call, so a new price replaces the old one: 50
// followed by 40 ends in "40", not in "50 40".
void ChestPopupButton::SetButtonValues(int openPrice) {
    if (PriceText) PriceText->text = priceTextStart + std::to_string(openPrice);
}

void ChestPopupButton::SetButtonValues(int openPrice, const std::string& timeLeft) {
    SetButtonValues(openPrice);
    if (TimeText) TimeText->text = timeLeft;
}

// Changes the time line alone; a caption without a price needs no update.
void ChestPopupButton::SetButtonValues(const std::string& unlockingTime) {
    if (TimeText) TimeText->text = unlockingTime;
}

// The pop-up is read before Destroy, so nothing after it touches this button's fields. If the
// pop-up is already gone, the button is removed without a replacement.
void ChestPopupButton::OnSwitchButtonToOpen(std::function<void()> buttonAction) {
    ChestShopPopupController* popup = chestShopPopupController.get();
    engine::Destroy(gameObject());
    if (popup) popup->SwitchButtonToOpen(std::move(buttonAction));
}

// ---- the pop-up

void ChestShopPopupController::Register() {
    engine::Engine::RegisterTemplate(kTemplate, BuildPopup);
    // The last two flags say whether the button has a price and a time line. They must fit the
    // SetButtonValues overload that InitializePopUp calls for the template, or the value has no
    // text to go into.
    auto button = [](const char* path, const char* name, engine::Color color, const char* caption, bool price, bool time) {
        // The builder outlives this call, so it captures by value. The names and captions are
        // captured as pointers, which holds because they are string literals.
        engine::Engine::RegisterTemplate(path, [=](engine::Transform* parent) {
            return BuildButton(parent, name, color, caption, price, time);
        });
    };
    button(kOpenButton, "OpenButton", ui::kGo, "LootBoxPopUp_Open", false, false);
    button(kUnlockButton, "UnlockButton", ui::kGo, "LootBoxPopUp_Unlock", false, true);
    button(kBuyNoTimeButton, "BuyNoTimeButton", ui::kAccent, "LootBoxPopUp_OpenFor", true, false);
    button(kBuyTimeButton, "BuyTimeButton", ui::kOther, "LootBoxPopUp_OpenNow", true, true);
}

ChestShopPopupController* ChestShopPopupController::Create() {
    GameObject* o = engine::Instantiate(kTemplate);
    return o ? o->GetComponent<ChestShopPopupController>() : nullptr;
}

// Starts invisible and closed to input; OnFadingAnimationCompleted opens it to input when the
// fade-in ends.
void ChestShopPopupController::Awake() {
    GameObject* root = gameObject();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    chestImage = Named<engine::Image>(root, "ChestImage");
    // The order must match the shadow numbers in LookOf. A shadow that is not found still takes
    // its place in the list, so the later indexes do not shift.
    for (int i = 0; i < 4; ++i) chestShadows.push_back(engine::FindDeepChildObject(root, "ChestShadow_" + std::to_string(i)));
    chestName1Text = Named<engine::Text>(root, "ChestName1");
    chestName2Text = Named<engine::Text>(root, "ChestName2");
    containsText = Named<engine::Text>(root, "ContainsText");
    ContentRect = engine::FindDeepChildObject(root, "ContentRect");
    TilesPanelRect = engine::FindDeepChildObject(root, "TilesPanelRect");
    BgMain = engine::FindDeepChildObject(root, "BgMain");
    // BuildPopup does not add the two tile makers, so they are put on the root here when absent.
    itemTypeTile = gameObject()->GetOrAddComponent<ItemTypeTile>();
    chestTypeTile = gameObject()->GetOrAddComponent<ChestTypeTile>();
    lootBoxesManager = LootBoxesManager::instance();
    userPreferences = UserPreferences::FindHolder();
    // Paired with UnregisterObject in OnDestroy, so the back manager is not left with a pop-up
    // that no longer exists.
    if (Globals* globals = Globals::instance())
        if (BackManager* back = globals->backManager.get()) back->RegisterObject(this);
}

void ChestShopPopupController::Start() { Fade(0, 1); }

void ChestShopPopupController::OnDestroy() {
    if (Globals* globals = Globals::instance())
        if (BackManager* back = globals->backManager.get()) back->UnregisterObject(this);
}

// Used for both showing and hiding. The running tween is stopped first so that two of them never
// drive the alpha at once, and the callbacks hold a Ref because the pop-up may be destroyed before
// they run.
void ChestShopPopupController::Fade(float from, float to) {
    Ref<ChestShopPopupController> self = this;
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), from, to, FadingAnimationTime)
        .onUpdate([self](float v) {
            if (self) self->OnFadingAnimationUpdate(v);
        })
        .onComplete([self] {
            if (self) self->OnFadingAnimationCompleted();
        });
}

void ChestShopPopupController::OnFadingAnimationUpdate(float value) {
    if (canvasGroup) canvasGroup->alpha = value;
}

// One handler ends both fades and tells them apart by the alpha reached: 1 means shown, so input
// is switched on; anything lower means the pop-up was closing and is destroyed. The tween's last
// update must therefore have set the end value before this runs.
void ChestShopPopupController::OnFadingAnimationCompleted() {
    if (canvasGroup && canvasGroup->alpha >= 1) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
        return;
    }
    engine::Destroy(gameObject());
}

// The close button and the action button both lead here, so backPressed lets only the first call
// start the fade; later ones just play the sound.
void ChestShopPopupController::OnBackAction() {
    Click();
    if (backPressed) return;
    backPressed = true;
    // Input goes off at once, so the action button cannot be pressed again while the pop-up fades.
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    // Starts from the present alpha to avoid a jump: closing at 0.4 during the fade-in runs from
    // 0.4 to 0, still over the full FadingAnimationTime.
    Fade(canvasGroup ? canvasGroup->alpha : 1, 0);
}

// Exactly one type shows what that chest can hold; any other count is shown as a bundle. An empty
// list therefore gets the bundle picture and no tiles. The COMMON passed for a bundle is a filler
// that LookOf does not read.
void ChestShopPopupController::Contents(const std::vector<LootBoxType>& lootBoxTypes) {
    if (lootBoxTypes.size() == 1) {
        ShowChestContent(lootBoxesManager ? lootBoxesManager->GetLootBoxType(lootBoxTypes.front()) : nullptr);
        SetChestImageAndShadow(true, lootBoxTypes.front());
    } else {
        SetChestImageAndShadow(false, LootBoxType::COMMON);
        ShowBundleContent(lootBoxTypes);
    }
}

// Adds a button without removing an earlier one, so a pop-up should be initialised once;
// OnSwitchButtonToOpen destroys the old button before asking for the new. Returns null when the
// template gives no object.
ChestPopupButton* ChestShopPopupController::MakeButton(const char* templatePath, std::function<void()> buttonAction) {
    GameObject* o = engine::Instantiate(templatePath, BgMain ? BgMain->transform() : transform());
    if (!o) return nullptr;
    auto* button = o->GetComponent<ChestPopupButton>();
    if (button) button->chestShopPopupController = this;
    if (auto* b = o->GetComponent<engine::Button>()) {
        // Two listeners on one press: the caller's action, then the closing of the pop-up. Callers
        // need not close it themselves.
        b->onClick.AddListener(std::move(buttonAction));
        Ref<ChestShopPopupController> self = this;
        b->onClick.AddListener([self] {
            if (self) self->OnBackAction();
        });
    }
    return button;
}

// The arguments choose the button: none gives the open button, a string the unlock button with its
// time, a number the price button, and a number with a string the price button with a countdown.
void ChestShopPopupController::InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes, std::function<void()> buttonAction) {
    Contents(lootBoxTypes);
    MakeButton(kOpenButton, std::move(buttonAction));
}

void ChestShopPopupController::InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes, std::function<void()> buttonAction,
                                               const std::string& unlockingTime) {
    Contents(lootBoxTypes);
    if (ChestPopupButton* button = MakeButton(kUnlockButton, std::move(buttonAction))) button->SetButtonValues(unlockingTime);
}

// The price is only displayed here. Checking and taking the coins is left to what buttonAction
// calls.
void ChestShopPopupController::InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes, std::function<void()> buttonAction,
                                               int openPrice) {
    Contents(lootBoxTypes);
    if (ChestPopupButton* button = MakeButton(kBuyNoTimeButton, std::move(buttonAction))) button->SetButtonValues(openPrice);
}

// Returns the button so that the caller can keep the time line current and switch it to an open
// button when the time runs out; it can be null.
ChestPopupButton* ChestShopPopupController::InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes,
                                                            std::function<void()> buttonAction, int openPrice,
                                                            const std::string& timeLeft) {
    Contents(lootBoxTypes);
    ChestPopupButton* button = MakeButton(kBuyTimeButton, std::move(buttonAction));
    if (button) button->SetButtonValues(openPrice, timeLeft);
    return button;
}

void ChestShopPopupController::ShowChestContent(const LootBoxInfo* lootBoxInfo) {
    // A type whose definition failed to load shows no tiles.
    if (!lootBoxInfo || !itemTypeTile || !TilesPanelRect) return;
    ItemTypeTile& tiles = *itemTypeTile;
    for (const ItemInfo& item : lootBoxInfo->itemsInfo) {
        auto background = tiles.GetTileSprite(item.itemType);
        auto picture = tiles.GetItemSprite(item.itemType, item.value);
        // The tile is created as a child of the row before it is positioned, because
        // SetPositionOfTile counts the children to find its place.
        GameObject* tile = ItemTypeTile::IsTileWithText(item.itemType)
                               ? tiles.CreateTileWithText(background, picture, item.value, item.itemType, TilesPanelRect->transform())
                               : tiles.CreateTileNoText(background, picture, item.itemType, TilesPanelRect->transform());
        SetPositionOfTile(tile, true);
    }
}

void ChestShopPopupController::ShowBundleContent(const std::vector<LootBoxType>& lootBoxTypes) {
    if (!itemTypeTile || !chestTypeTile || !TilesPanelRect) return;
    auto chestTile = chestTypeTile->GetChestTileSprite();
    float w = chestTile ? chestTile->rect.width : 120;
    auto* row = TilesPanelRect->rectTransform();
    // Centres three tiles in the 1280 width. With w = 120 the row starts at 640 - 180 - 80 = 380;
    // the tiles stand at 380, 580 and 780, and the last ends at 900, leaving 380 on each side. The
    // sum is made for three chests, so another count would sit off centre.
    row->anchoredPosition = {640 - 1.5f * w - (tileChestOffsetX - w),
                             ContentRect ? ContentRect->rectTransform()->anchoredPosition.y : row->anchoredPosition.y};
    for (LootBoxType type : lootBoxTypes) {
        GameObject* tile = itemTypeTile->CreateTileWithText(chestTile, ChestTypeTile::GetChestTypeSprite(type), 1, type,
                                                            TilesPanelRect->transform());
        SetPositionOfTile(tile, false);
    }
}

// Hides all the shadows before showing one, so a second call leaves no shadow from the first.
void ChestShopPopupController::SetChestImageAndShadow(bool singleChest, LootBoxType lootBoxType) {
    std::optional<Look> look = LookOf(singleChest, lootBoxType);
    for (auto& shadow : chestShadows)
        if (shadow) shadow->SetActive(false);
    if (!look) {
        if (chestImage) chestImage->sprite = nullptr;
        for (engine::Text* t : {chestName1Text.get(), chestName2Text.get(), containsText.get()})
            if (t) t->text = "";
        return;
    }
    // Indexed without a check: Awake must have filled the list with its four entries.
    if (GameObject* shadow = chestShadows[static_cast<size_t>(look->shadow)].get()) shadow->SetActive(true);
    if (LanguageController::instance()) {
        if (chestName1Text) chestName1Text->text = ui::Text(look->name1);
        if (chestName2Text) chestName2Text->text = ui::Text(look->name2);
        if (containsText) containsText->text = ui::Text(look->contains);
    }
    if (chestImage) {
        chestImage->sprite = engine::SpriteLibrary::TryLoad(look->picture);
        // Without a sprite there is no native size to take, so the picture keeps the size it had.
        if (chestImage->sprite) chestImage->SetNativeSize();
    }
}

// Expects the tile to be in the row already and to be the newest child: n counts it, so its
// zero-based place is n - 1. Call it once after each creation, since the row's width is set from
// the latest tile.
void ChestShopPopupController::SetPositionOfTile(GameObject* tile, bool singleChest) {
    if (!tile || !TilesPanelRect) return;
    float n = static_cast<float>(TilesPanelRect->transform()->children().size());
    auto* rt = tile->rectTransform();
    auto* row = TilesPanelRect->rectTransform();
    auto* content = ContentRect ? ContentRect->rectTransform() : nullptr;
    // Tiles hang from the row's left edge, centred on its height.
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    rt->pivot = {0, 0.5f};
    // The third item tile gets 20 + 172 * 2 = 364; the third chest of a bundle gets 200 * 2 = 400,
    // with no starting margin.
    float x = singleChest ? tileStartOffsetX + tileOffsetX * (n - 1) : tileChestOffsetX * (n - 1);
    rt->anchoredPosition = {x, 0};
    float width = singleChest ? x + tileOffsetX + tileStartOffsetX : x + tileChestOffsetX;
    row->sizeDelta.x = width;
    if (content) {
        // The content is never narrower than the viewport. Seven item tiles need 1052 + 172 + 20 =
        // 1244 and keep it at 1280; an eighth needs 1416 and makes the row scroll.
        content->sizeDelta.x = std::max(width, 1280.0f);
        content->sizeDelta.y = row->sizeDelta.y;
    }
}

void ChestShopPopupController::SwitchButtonToOpen(std::function<void()> buttonAction) {
    MakeButton(kOpenButton, std::move(buttonAction));
}

// Common end of both slot purchases. Having exactly the price is enough. No coins are taken here:
// the price goes to the manager with the slot. With too few coins only the click sounds.
void ChestShopPopupController::OpenFromSlot(int price, int slotId) {
    UserPreferences* holder = userPreferences.get();
    LootBoxesManager* manager = lootBoxesManager.get();
    if (holder && manager && holder->playerData.money >= price) {
        holder->playerData.noFreeLootBoxMessageShown = false;
        std::optional<LootBoxOpenStatus> result = manager->ClickOnLootBoxToGetPrize(slotId, true, price);
        // No result (the chest gone, or refused): nothing is handed on.
        if (result) {
            // Cleared first, so the opening gets this one chest and nothing left from before.
            manager->lootBoxToOpen.clear();
            manager->lootBoxToOpen.push_back(*result);
            ChestOpening::StartOpening();
        }
    }
    Click();
}

void ChestShopPopupController::OnBuyButtonClick(LootBoxType lootBoxType, float timer, int slotId) {
    LootBoxesManager* manager = lootBoxesManager.get();
    double portion = manager ? manager->GetMoneyOpenPriceBoxOfTypePortion(lootBoxType, timer) : 0;
    // A part of a coin is charged as a whole one: 12.3 becomes 13. Narrowing to float first drops
    // a tiny excess in the double, so 5.0000000001 stays 5 instead of becoming 6.
    OpenFromSlot(static_cast<int>(std::ceil(static_cast<float>(portion))), slotId);
}

void ChestShopPopupController::OnBuyButtonClick(LootBoxType lootBoxType, int slotId) {
    LootBoxesManager* manager = lootBoxesManager.get();
    // Without a manager the price falls to 0, but OpenFromSlot then does nothing beyond the sound,
    // so no chest is opened for free.
    OpenFromSlot(manager ? manager->GetMoneyOpenPriceBoxOfType(lootBoxType) : 0, slotId);
}

// The purchase was made before this call, so neither the money nor the price is looked at. Results
// are added behind whatever lootBoxToOpen already holds, and no results means just the click.
void ChestShopPopupController::OnBuyButtonClick(const std::optional<std::vector<LootBoxOpenStatus>>& lootBoxesOpenStatus,
                                                int /*price*/) {
    LootBoxesManager* manager = lootBoxesManager.get();
    if (manager && lootBoxesOpenStatus && !lootBoxesOpenStatus->empty()) {
        for (const LootBoxOpenStatus& status : *lootBoxesOpenStatus) manager->lootBoxToOpen.push_back(status);
        ChestOpening::StartOpening();
    }
    Click();
}
