/*
 * Builds the chest section of the menu, a canvas with a shop tab and a slots tab, and runs its
 * fades, tab changes and offers. Register must come before the section is instantiated. FadeIn
 * chooses the starting panel and shows the canvas, and the tab handlers swap the panels and record
 * the choice in LastActiveMenu. A press on an offer card goes through OnPressEvent to
 * ChestsShopController, which opens a pop-up; the purchase is made when the pop-up's button is
 * pressed, and its results go back to the pop-up.
 */
#include "economy/shop/ChestsCanvas.h"

#include "core/sound/AudioController.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/AdaptiveTopButton.h"
#include "core/ui/UiWidgets.h"
#include "core/ui/UnifiedPanelAnimation.h"
#include "economy/LootBoxesManager.h"
#include "economy/shop/ChestShopPopup.h"
#include "economy/slots/LootBoxSlot.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"


namespace {
using engine::GameObject;
using engine::Ref;
using Menu = LastActiveMenu::Menu;
namespace ui = UiWidgets;

constexpr engine::Color kWood = ui::Hex(0x8a5226);
constexpr engine::Color kWoodLight = ui::Hex(0xb8743a);

void Click() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

// A tab of the row; the row's layout places it.
GameObject* Bookmark(GameObject* parent, const std::string& name, const std::string& textId, std::function<void()> click) {
    return AdaptiveTopButton::MakeTab(parent, name, 0, {260, 58}, {240, 46}, textId, std::move(click));
}

// One offer card: the chest standing on the card, its name, and the price on a coin button.
GameObject* Offer(GameObject* shelf, const std::string& name, float x, std::vector<LootBoxType> types, int price,
                  const char* picture, const char* nameId, engine::Color band) {
    GameObject* card = ui::Child(name, shelf, {x, 40}, {250, 300});
    // The card takes the touches; its pictures let them through.
    card->AddComponent<engine::Image>()->color = engine::Color::clear();
    GameObject* bg = ui::Stretched("PanelBackground", card);
    ui::Picture(bg, ui::kRounded, ui::WithAlpha(ui::kSnow, 0.96f), true)->raycastTarget = false;
    ui::Place(ui::Box(card->transform(), "Band", band)->gameObject(), {0.5f, 1}, {0, -12}, {226, 8}, {0.5f, 1});
    GameObject* art = ui::Child("ChestPicture", card, {0, 50}, {200, 170});
    ui::Emblem(art, picture);
    ui::Label(ui::Child("Name", card, {0, -62}, {230, 40}), ui::Text(nameId), 26, ui::kInk, true);
    GameObject* button = ui::Child("Button", card, {0, -112}, {210, 60});
    ui::Picture(button, ui::kRounded, ui::kAccent, true)->raycastTarget = false;
    ui::Icon("Coin", button, {-70, 0}, engine::SpriteLibrary::Load("coin_new"))->rectTransform()->sizeDelta = {36, 36};
    // Empty until ChestInShopPanel::RefreshPrice writes the number.
    ui::Label(ui::Child("Price", button, {18, 0}, {140, 44}), "", 30, ui::kSnow, true);
    // Added after the children because its Awake finds the background, button and price by name.
    // The types and price are set afterwards, so Awake must not depend on them.
    auto* offer = card->AddComponent<ChestInShopPanel>();
    offer->lootBoxTypes = std::move(types);
    offer->price = price;
    return card;
}

GameObject* BuildCanvas(engine::Transform* parent) {
    GameObject* root = ui::ScreenCanvas(ChestsCanvasController::kObjectName, parent, 20);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    // On the screen's left edge: the first tab's extra width goes past it.
    GameObject* tabs = AdaptiveTopButton::MakeTabRow(root, "Bookmarks", {0, 0.5f}, {0, 232}, {640, 60}, 6);
    // The controller comes last; the tabs reach it through the root.
    Ref<GameObject> self = root;
    // Turns a controller method into a click action. The controller is looked up at the press, not
    // now, as it does not exist yet; if the root or the controller is gone, the press does
    // nothing.
    auto call = [self](void (ChestsCanvasController::*fn)()) {
        return [self, fn] {
            if (auto* c = self ? self->GetComponent<ChestsCanvasController>() : nullptr) (c->*fn)();
        };
    };
    Bookmark(tabs, "ShopBookmark", "ChestsCanvas_Shop", call(&ChestsCanvasController::OnShopButtonPressed));
    Bookmark(tabs, "EquipmentBookmark", "ChestsCanvas_Slots", call(&ChestsCanvasController::OnEquipmentButtonPressed));

    GameObject* shop = ui::Child("Chests_Shop", root, {0, 0}, {1280, 720});
    GameObject* shelf = ui::Child("ChestsToBuyPanel", shop, {0, -20}, {1160, 420});
    // A snowy wooden shelf the four offers stand on.
    GameObject* plank = ui::Child("Shelf", shelf, {0, -124}, {1140, 34});
    ui::Picture(plank, ui::kRounded, kWood, true)->raycastTarget = false;
    ui::Place(ui::Box(plank->transform(), "ShelfTop", kWoodLight)->gameObject(), {0.5f, 1}, {0, 0}, {1140, 10}, {0.5f, 1});
    ui::Place(ui::Box(plank->transform(), "Snow", ui::kSnow)->gameObject(), {0.5f, 1}, {0, 6}, {1120, 10}, {0.5f, 1});
    // The cards are 280 apart and 250 wide, which leaves 30 between neighbours. The single chests
    // start at price 0 because RefreshPrice takes theirs from the chest's definition.
    Offer(shelf, "CommonOffer", -420, {LootBoxType::COMMON}, 0, "chest_1", "ChestsShop_CommonChest", ui::Hex(0xb8743a));
    Offer(shelf, "EpicOffer", -140, {LootBoxType::EPIC}, 0, "chest_2", "ChestsShop_EpicChest", ui::Hex(0x6a4fc8));
    Offer(shelf, "LegendaryOffer", 140, {LootBoxType::LEGENDARY}, 0, "chest_3", "ChestsShop_LegendaryChest", ui::Hex(0xf2c230));
    // RefreshPrice replaces the price only for a list of one type, so the 1600 given here is what
    // the bundle shows and costs.
    Offer(shelf, "BundleOffer", 420, {LootBoxType::COMMON, LootBoxType::EPIC, LootBoxType::LEGENDARY}, 1600,
          "master_set_chests", "ChestsShop_MasterSetChest1", ui::kAccent);
    // Follows the offers, since its Awake collects them from the children to connect their press
    // events.
    shop->AddComponent<ChestsShopController>();

    GameObject* slots = ui::Child("Chests_Equipment", root, {0, 0}, {1280, 720});
    ChestSlots::BuildPanel(slots);

    // Last, because Awake looks up the tabs and both panels by name.
    root->AddComponent<ChestsCanvasController>();
    return root;
}
}  // namespace

// ---- the canvas

void ChestsCanvasController::Register() {
    // The templates of the pop-up and the slots are registered along with the canvas, so a caller
    // needs just this one call.
    ChestShopPopupController::Register();
    ChestSlots::Register();
    engine::Engine::RegisterTemplate(kTemplate, BuildCanvas);
    MenuSections::Register(MenuSections::Kind::Chests, [](engine::Transform* parent) {
        GameObject* o = engine::Instantiate(kTemplate, parent);
        if (o) o->setName(kObjectName);
        return o;
    });
}

// The canvas starts hidden by alpha 0 and by being disabled, while its object stays active.
// FadeOut reads the disabled state as already hidden.
void ChestsCanvasController::Awake() {
    canvas = GetComponent<engine::Canvas>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    shopButton = engine::GetComponentFromNamedChild<AdaptiveTopButton>(gameObject(), "ShopBookmark");
    equipmentButton = engine::GetComponentFromNamedChild<AdaptiveTopButton>(gameObject(), "EquipmentBookmark");
    shopPanel = engine::FindDeepChildObject(gameObject(), "Chests_Shop");
    equipmentPanel = engine::FindDeepChildObject(gameObject(), "Chests_Equipment");
    if (canvasGroup) canvasGroup->alpha = 0;
    if (canvas) canvas->setEnabled(false);
    animationEnded = true;
}

// An ordinary destroy ends at the first line. After DestroyChestCanvasController a fresh canvas is
// built under the same parent and name; it starts hidden like any other until FadeIn is called.
void ChestsCanvasController::OnDestroy() {
    if (!destroyChestCanvasController) return;
    destroyChestCanvasController = false;
    engine::Transform* parent = transform()->parent();
    std::string name = gameObject()->name();
    if (GameObject* rebuilt = engine::Instantiate(kTemplate, parent)) rebuilt->setName(name);
}

// The flag must be set before Destroy, because OnDestroy reads it to decide whether to rebuild.
void ChestsCanvasController::DestroyChestCanvasController() {
    destroyChestCanvasController = true;
    engine::Destroy(gameObject());
}

// The panel is chosen before the canvas is enabled, so the wrong tab is never seen first. Stopping
// the earlier tween matters when a fade-out is still running: its completion would disable the
// canvas that was just enabled.
void ChestsCanvasController::FadeIn() {
    DecideWhichPanelToShow();
    if (canvas) canvas->setEnabled(true);
    animationEnded = false;
    Ref<ChestsCanvasController> self = this;
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kInTime)
        .onUpdate([self](float v) {
            if (self) self->FadingTween(v);
        })
        .onComplete([self] {
            if (self) self->animationEnded = true;
        });
}

// Does nothing when the canvas is already hidden, which would otherwise flash up from alpha 1. The
// canvas stays enabled until the tween ends, so the fade can be seen.
void ChestsCanvasController::FadeOut() {
    if (!canvas || !canvas->enabled()) return;
    animationEnded = false;
    Ref<ChestsCanvasController> self = this;
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), 1.0f, 0.0f, kOutTime)
        .onUpdate([self](float v) {
            if (self) self->FadingTween(v);
        })
        .onComplete([self] {
            if (self) self->OnFadeOutCompleted();
        });
}

void ChestsCanvasController::FadingTween(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void ChestsCanvasController::OnFadeOutCompleted() {
    if (canvas) canvas->setEnabled(false);
    animationEnded = true;
}

// A chest tab that was the last active menu is restored. Coming from another menu, the first open
// goes by the inventory: one chest or more leads to the slots, none or no manager to the shop.
// Later opens from another menu go to the slots, even with no chests. The flag is cleared only in
// the last branch, so restoring a tab does not use up the first open.
void ChestsCanvasController::DecideWhichPanelToShow() {
    if (LastActiveMenu::IsLastActive(Menu::ChestsShop)) {
        SetShopPanelAsStartingOne();
    } else if (LastActiveMenu::IsLastActive(Menu::ChestsEquipment) || !firstOpenInGameRun) {
        SetEquipmentPanelAsStartingOne();
    } else {
        LootBoxesManager* manager = LootBoxesManager::instance();
        if (manager && manager->GetLootBoxesInInventoryCount() > 0)
            SetEquipmentPanelAsStartingOne();
        else
            SetShopPanelAsStartingOne();
        firstOpenInGameRun = false;
    }
}

void ChestsCanvasController::SetShopPanelAsStartingOne() {
    if (shopPanel) shopPanel->SetActive(true);
    if (equipmentPanel) equipmentPanel->SetActive(false);
    if (shopButton) shopButton->SetActive(true, false);
    if (equipmentButton) equipmentButton->SetActive(false, false);
    LastActiveMenu::Set(Menu::ChestsShop);
}

// Chests are placed after the slots panel has been made active, the same order as in
// OnEquipmentButtonPressed.
void ChestsCanvasController::SetEquipmentPanelAsStartingOne() {
    if (shopPanel) shopPanel->SetActive(false);
    if (equipmentPanel) equipmentPanel->SetActive(true);
    if (equipmentButton) equipmentButton->SetActive(true, false);
    PlaceChests();
    if (shopButton) shopButton->SetActive(false, false);
    LastActiveMenu::Set(Menu::ChestsEquipment);
}

// Shared by the starting choice and the tab press, so the slots are filled in both cases; without
// the panel or its controller it does nothing.
void ChestsCanvasController::PlaceChests() {
    if (auto* slots = equipmentPanel ? equipmentPanel->GetComponent<ChestEquipmentController>() : nullptr) slots->GetChestOnLootBoxSlot();
}

// A press on the tab already shown is ignored, without sound. Otherwise the shop opens and the
// slots close.
void ChestsCanvasController::OnShopButtonPressed() {
    if (ShopShown()) return;
    if (shopButton) shopButton->SetActive(true, true);
    if (equipmentButton) equipmentButton->SetActive(false, true);
    if (shopPanel) shopPanel->SetActive(true);
    // Called while the slots panel is still active; hiding the panel comes after it.
    if (auto* slots = equipmentPanel ? equipmentPanel->GetComponent<ChestEquipmentController>() : nullptr) slots->DropChestsWaitingToFall();
    if (equipmentPanel) equipmentPanel->SetActive(false);
    Click();
    LastActiveMenu::Set(Menu::ChestsShop);
}

// The mirror of OnShopButtonPressed: it tests the panel itself, so pressing the open tab does not
// place the chests again.
void ChestsCanvasController::OnEquipmentButtonPressed() {
    if (equipmentPanel && equipmentPanel->activeSelf()) return;
    if (equipmentButton) equipmentButton->SetActive(true, true);
    if (shopButton) shopButton->SetActive(false, true);
    if (shopPanel) shopPanel->SetActive(false);
    if (equipmentPanel) equipmentPanel->SetActive(true);
    PlaceChests();
    Click();
    LastActiveMenu::Set(Menu::ChestsEquipment);
}

// ---- the shop tab

ChestsShopController::ChestsShopController() {
    // Makes PanelMotionTween reachable by name with a float. OnEnable hands StartMotion just the
    // object and not the method, so the name has to stay in step.
    Slot("PanelMotionTween", [this](float v) { PanelMotionTween(v); });
}

void ChestsShopController::Awake() {
    panelTransform = engine::FindDeepChildObject(gameObject(), "ChestsToBuyPanel");
    // The position set by BuildCanvas, (0, -20), is where the motion ends; it has to be read
    // before anything moves the panel. The start is that point plus the common offset, so an
    // offset of (0, -100) would start at (0, -120).
    if (panelTransform) finalPanelPosition = panelTransform->rectTransform()->anchoredPosition;
    engine::Vector3 offset = UnifiedPanelAnimation::GetMotionValues();
    initialPanelPosition = finalPanelPosition + engine::Vector2{offset.x, offset.y};
    Ref<ChestsShopController> self = this;
    for (ChestInShopPanel* offer : gameObject()->GetComponentsInChildren<ChestInShopPanel>(true))
        offer->OnPressEvent = [self](ChestInShopPanel* pressed) {
            if (self) self->OnClickAction(pressed);
        };
}

// Runs each time the tab is shown. The panel is put at the start of its path first, so that it
// does not appear at its final place before the motion begins.
void ChestsShopController::OnEnable() {
    PanelMotionTween(0);
    UnifiedPanelAnimation::StartMotion(gameObject());
}

void ChestsShopController::PanelMotionTween(float value) {
    if (!panelTransform) return;
    engine::Vector3 at = UnifiedPanelAnimation::CalculateMotion({initialPanelPosition.x, initialPanelPosition.y, 0},
                                                               {finalPanelPosition.x, finalPanelPosition.y, 0}, value);
    panelTransform->rectTransform()->anchoredPosition = {at.x, at.y};
}

// Nothing is bought here: the press opens the pop-up, and the purchase waits for its button.
void ChestsShopController::OnClickAction(ChestInShopPanel* chestInShopPanel) {
    if (!chestInShopPanel) return;
    ChestShopPopupController* popup = ChestShopPopupController::Create();
    if (popup) {
        // Copied out of the card, because the action runs later and must not depend on the card
        // still existing. The same price is shown on the button and passed to the purchase, even
        // if the card's price changes meanwhile.
        std::vector<LootBoxType> types = chestInShopPanel->lootBoxTypes;
        int price = chestInShopPanel->price;
        Ref<ChestShopPopupController> target = popup;
        popup->InitializePopUp(types, [target, types, price] {
            LootBoxesManager* manager = LootBoxesManager::instance();
            // Single chests are bought through the bundle call too, as a list of one. Without a
            // manager the result is empty, and OnBuyButtonClick then opens nothing.
            auto results = manager ? manager->BuyBundleLootBoxesAndOpenIt(types, price) : std::nullopt;
            if (target) target->OnBuyButtonClick(results, price);
        }, price);
    }
    Click();
}

// ---- one offer

void ChestInShopPanel::Awake() {
    if (GameObject* bg = engine::FindDeepChildObject(gameObject(), "PanelBackground")) panelBackgroundImage = bg->GetComponent<engine::Image>();
    if (GameObject* b = engine::FindDeepChildObject(gameObject(), "Button")) buttonImage = b->GetComponent<engine::Image>();
    if (GameObject* p = engine::FindDeepChildObject(gameObject(), "Price")) priceText = p->GetComponent<engine::Text>();
    if (panelBackgroundImage) normalPanelSprite = panelBackgroundImage->sprite;
    if (buttonImage) normalButtonSprite = buttonImage->sprite;
    // With no pressed sprite set, the normal one is used, so a press still shows by colour and
    // scale and the image does not lose its sprite.
    if (!pressedPanelSprite) pressedPanelSprite = normalPanelSprite;
    if (!pressedButtonSprite) pressedButtonSprite = normalButtonSprite;
}

// A single chest takes its price from its definition; a bundle keeps the price it was given. When
// the definition is missing, the label and priceKnown_ stay unchanged, so the price is not marked
// as known.
void ChestInShopPanel::RefreshPrice() {
    if (lootBoxTypes.size() == 1) {
        LootBoxesManager* manager = LootBoxesManager::instance();
        const LootBoxInfo* info = manager ? manager->GetLootBoxType(lootBoxTypes.front()) : nullptr;
        if (!info) return;
        price = info->moneyBuyPrice;
    }
    priceKnown_ = true;
    if (priceText) priceText->text = std::to_string(price);
}

// The normal colours must match the ones Offer gives the card, or its look would change after the
// first press. Scaling the card's own transform shrinks its pictures and texts with it: 250 wide
// becomes 242.5.
void ChestInShopPanel::Look(bool pressed) {
    if (panelBackgroundImage) {
        panelBackgroundImage->sprite = pressed ? pressedPanelSprite : normalPanelSprite;
        panelBackgroundImage->color = pressed ? ui::kCard : ui::WithAlpha(ui::kSnow, 0.96f);
    }
    if (buttonImage) {
        buttonImage->sprite = pressed ? pressedButtonSprite : normalButtonSprite;
        buttonImage->color = pressed ? ui::Hex(0xd9741a) : ui::kAccent;
    }
    gameObject()->transform()->setLocalScale(pressed ? engine::Vector3{0.97f, 0.97f, 1} : engine::Vector3{1, 1, 1});
}

void ChestInShopPanel::OnPointerDown() {
    isPressed = true;
    Look(true);
}

// Counts as a press only if the pointer went down on this card and has not left it since;
// OnPointerExit clears isPressed, so a release after leaving is ignored. The look is restored
// before the event, so the card is back to normal when the pop-up opens.
void ChestInShopPanel::OnPointerUp() {
    if (!isPressed) return;
    isPressed = false;
    Look(false);
    if (OnPressEvent) OnPressEvent(this);
}

void ChestInShopPanel::OnPointerExit() {
    isPressed = false;
    Look(false);
}

// Raises the same event without the pressed look and without needing a pointer down first.
void ChestInShopPanel::OnClickAction() {
    if (OnPressEvent) OnPressEvent(this);
}
