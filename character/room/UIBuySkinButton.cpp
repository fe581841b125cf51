/*
 * Builds a price button on a canvas of its own, fades it in and out, and runs a stored action when
 * it is pressed. The owner supplies price, priceType and onButtonPressed, through the
 * three-argument Show or by writing the fields and calling SetPanelSprites and SetPanelText, then
 * starts the fade. Both fades go through FadeTo, whose tween feeds SetProgress, and progress is
 * the state they share. A press runs the action first and refreshes the money and points displays
 * after it.
 */
#include "character/room/UIBuySkinButton.h"

#include <algorithm>
#include <string>

#include "core/save/UserPreferences.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Cards of a type held by the player; a negative count in the save counts as none.
int CardsHeld(ItemType type) {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return 0;
    const PlayerDataNew& p = holder->playerData;
    int held = 0;
    switch (type) {
        case ItemType::CARD_FOOT: held = p.cardsFoot; break;
        case ItemType::CARD_TRAIL: held = p.cardsTrail; break;
        case ItemType::CARD_TORSO: held = p.cardsTorso; break;
        case ItemType::CARD_HELMET: held = p.cardsHelmet; break;
        case ItemType::CARD_SET: held = p.cardsSet; break;
        // MONEY and other types that are not cards fall here and count as 0 held.
        default: break;
    }
    return std::max(0, held);
}

bool IsCard(ItemType type) {
    return type == ItemType::CARD_FOOT || type == ItemType::CARD_TRAIL || type == ItemType::CARD_TORSO ||
           type == ItemType::CARD_HELMET || type == ItemType::CARD_SET;
}

engine::GameObject* Build(engine::Transform* parent) {
    using namespace UiWidgets;
    // A canvas of its own, the button below the preview jumper.
    engine::GameObject* canvas = ScreenCanvas("UI_BuySkinButton", parent, 26);
    canvas->rectTransform()->Stretch();
    engine::GameObject* root = Child("BuySkinButton", canvas, {-450, -300}, {300, 78});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Hidden until the first fade: nothing else sets the group before it.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* background = root->AddComponent<engine::Image>();
    background->type = engine::Image::Type::Sliced;
    auto* button = root->AddComponent<engine::Button>();
    engine::GameObject* icon = Child("Icon", root, {-108, 0}, {56, 60});
    auto* iconImage = Emblem(icon, "coin_new");
    engine::GameObject* text = Child("PriceText", root, {26, 0}, {220, 56});
    auto* price = Label(text, "", 26, kSnow, true, engine::TextAnchor::MiddleRight);
    auto* buy = root->AddComponent<UIBuySkinButton>();
    buy->onCashPriceBackground = engine::SpriteLibrary::Load("UI/buy_cash_button");
    buy->onCardsPriceBackground = engine::SpriteLibrary::Load("UI/buy_cards_button");
    buy->coinIcon = engine::SpriteLibrary::Load("coin_new");
    buy->footCardIcon = engine::SpriteLibrary::Load("Cards/card_skis");
    buy->helmetCardIcon = engine::SpriteLibrary::Load("Cards/card_helmet");
    buy->torsoCardIcon = engine::SpriteLibrary::Load("Cards/card_overalls");
    buy->trailCardIcon = engine::SpriteLibrary::Load("Cards/card_tracer");
    buy->setCardIcon = engine::SpriteLibrary::Load("Cards/card_set");
    buy->backgroundImage = background;
    buy->iconImage = iconImage;
    buy->priceText = price;
    // Matches the default priceType, MONEY, until SetPanelSprites picks another background.
    background->sprite = buy->onCashPriceBackground;
    // The listener captures a Ref and tests it, so a press that arrives after the component is
    // gone does nothing.
    engine::Ref<UIBuySkinButton> self = buy;
    button->onClick.AddListener([self] {
        if (self) self->OnBuyButtonPressed();
    });
    return canvas;
}

}  // namespace

void UIBuySkinButton::Register() { UiWidgets::OfferTemplate(kTemplate, Build); }

void UIBuySkinButton::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    moneyAndPointsUpdater = engine::FindObjectOfType<MoneyAndPointsUpdater>();
}

// For a type that is neither money nor cards both pointers stay null, and the sprites already on
// the button are kept.
void UIBuySkinButton::SetPanelSprites() {
    std::shared_ptr<engine::Sprite> icon, background;
    switch (priceType) {
        case ItemType::MONEY: icon = coinIcon, background = onCashPriceBackground; break;
        case ItemType::CARD_FOOT: icon = footCardIcon, background = onCardsPriceBackground; break;
        case ItemType::CARD_TRAIL: icon = trailCardIcon, background = onCardsPriceBackground; break;
        case ItemType::CARD_TORSO: icon = torsoCardIcon, background = onCardsPriceBackground; break;
        case ItemType::CARD_HELMET: icon = helmetCardIcon, background = onCardsPriceBackground; break;
        case ItemType::CARD_SET: icon = setCardIcon, background = onCardsPriceBackground; break;
        default: break;
    }
    if (iconImage) {
        iconImage->gameObject()->SetActive(true);
        if (icon) iconImage->sprite = icon;
    }
    if (backgroundImage && background) backgroundImage->sprite = background;
}

// Money reads as the buy text and the price, such as 500. Cards read as held over needed: 3 held
// at a price of 10 gives 3/10, and 12 held gives 12/10, as the count is not capped. Another type
// leaves the old text in place.
void UIBuySkinButton::SetPanelText() {
    if (!priceText) return;
    priceText->alignment = engine::TextAnchor::MiddleRight;
    if (priceType == ItemType::MONEY)
        priceText->text = UiWidgets::Text("buySkinButton") + " " + std::to_string(price);
    else if (IsCard(priceType))
        priceText->text = UiWidgets::Text("ExchangeCardsButton") + " " + std::to_string(CardsHeld(priceType)) + "/" +
                          std::to_string(price);
}

void UIBuySkinButton::FadeTo(float target) {
    // The running fade is stopped first, or two tweens would write progress at once. The new one
    // starts from the current progress, so a Hide called at 0.4 goes from 0.4 to 0 without a jump,
    // over the full kFadeTime.
    engine::Tweens::Stop(gameObject());
    engine::Ref<UIBuySkinButton> self = this;
    engine::Tweens::Value(gameObject(), progress, target, kFadeTime).onUpdate([self](float v) {
        if (self) self->SetProgress(v);
    });
}

void UIBuySkinButton::Show() { FadeTo(1); }
void UIBuySkinButton::Hide() { FadeTo(0); }

void UIBuySkinButton::Show(int price_, ItemType priceType_, std::function<void()> onButtonPressed_) {
    price = price_;
    priceType = priceType_;
    onButtonPressed = std::move(onButtonPressed_);
    SetPanelSprites();
    SetPanelText();
    Show();
}

void UIBuySkinButton::InitializeUI() {
    SetPanelSprites();
    SetPanelText();
}

// Turns the fade position into the group's state. At 0.5 the button is half transparent, blocks
// raycasts and cannot be pressed; at exactly 1 it becomes interactable, so the fade has to end on
// 1 itself. At 0 clicks pass through it.
void UIBuySkinButton::SetProgress(float value) {
    progress = value;
    if (!canvasGroup) return;
    canvasGroup->alpha = value;
    canvasGroup->interactable = value == 1.0f;
    canvasGroup->blocksRaycasts = value > 0;
}

void UIBuySkinButton::OnBuyButtonPressed() {
    if (!onButtonPressed) return;
    auto action = onButtonPressed;  // the action may replace itself
    action();
    // Runs after the action whether or not it bought something, since the action reports no
    // result.
    UpdateMoneyAndPoints();
}

void UIBuySkinButton::UpdateMoneyAndPoints() {
    // Awake may run before an updater exists in the scene, so the search is repeated here until
    // one is found.
    if (!moneyAndPointsUpdater) moneyAndPointsUpdater = engine::FindObjectOfType<MoneyAndPointsUpdater>();
    if (!moneyAndPointsUpdater) return;
    moneyAndPointsUpdater->updateMoney();
    moneyAndPointsUpdater->updatePoints();
}
