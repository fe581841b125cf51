/*
 * Runs the chest slots: what each one shows, what a tap on it does, and how a new chest drops onto
 * the log. The panel has its slots fetch their chest records; a slot then places a picture and
 * picks a state from the record, the manager and, for a running timer, the server. While a chest
 * counts down, the global clock calls TimeElapsed, which lowers the time and the price and asks
 * the server again when the time runs out. Chests not yet seen falling wait in the panel's queue
 * and are dropped one at a time. Server answers and pop-up buttons can arrive after a slot is
 * gone, so their callbacks hold a Ref and test it first.
 */
#include "economy/slots/LootBoxSlot.h"

#include <algorithm>

#include "core/notifications/LocalPushNotificationsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/StringFormater.h"
#include "core/ui/ConnectionProblemManager.h"
#include "core/ui/UiWidgets.h"
#include "economy/ChestSounds.h"
#include "economy/LootBoxesManager.h"
#include "economy/shop/ChestShopPopup.h"
#include "economy/shop/ChestsCanvas.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "menu/overlay/MainMenuOverlayController.h"

namespace {
using engine::GameObject;
using engine::Ref;
namespace ui = UiWidgets;

// Gives null both when the child is missing and when it lacks the component, so the fields filled
// from it are tested before use.
template <class T>
T* Named(GameObject* root, const char* name) {
    GameObject* o = engine::FindDeepChildObject(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

// The names must match the templates offered by ChestSlots::Register. A type outside the three
// gives an empty name, and GetChestOnSlot then places no picture.
const char* ChestTemplate(LootBoxType type) {
    switch (type) {
        case LootBoxType::COMMON: return "CommonChest";
        case LootBoxType::EPIC: return "EpicChest";
        case LootBoxType::LEGENDARY: return "LegendaryChest";
    }
    return "";
}

Notifications::LocalPushNotificationsController* Reminders() {
    Globals* globals = Globals::instance();
    return globals ? globals->localPushNotificationsController.get() : nullptr;
}

// Negative time shows as zero and fractions are cut off, so 59.9 seconds reads as 59.
std::string Clock(float seconds) { return core::StringFormater::FormatSeconds(static_cast<long long>(std::max(0.0f, seconds))); }
}  // namespace

// ---- a slot

void LootBoxSlot::Awake() {
    GlobalTimer::instance();
    lootBoxesManager = LootBoxesManager::instance();
    userPreferences = UserPreferences::FindHolder();
    GameObject* root = gameObject();
    chestSpawnPoint = engine::FindDeepChildObject(root, "SpawnPoint");
    chestShadowOnLog = Named<engine::Image>(root, "Shadow");
    labelImage = Named<engine::Image>(root, "Label");
    labelCanvasGroup = Named<engine::CanvasGroup>(root, "Label");
    upperText = Named<engine::Text>(root, "UpperText");
    lowerTextFull = Named<engine::Text>(root, "LowerText_Full");
    lowerTextHalf = Named<engine::Text>(root, "LowerText_Half");
    coinIcon = engine::FindDeepChildObject(root, "LowerCoinIcon");
    arrow = engine::FindDeepChildObject(root, "Arrow");
    chestEquipmentController = engine::FindObjectOfType<ChestEquipmentController>(true);
    blueLabelSprite = engine::SpriteLibrary::TryLoad("btn_locked_buy");
    pressedBlueLabelSprite = engine::SpriteLibrary::TryLoad("btn_locked_buy_active");
    greenLabelSprite = engine::SpriteLibrary::TryLoad("btn_unlocked");
    pressedGreenLabelSprite = engine::SpriteLibrary::TryLoad("btn_unlocked_active");
    // The shadow stays hidden until the chest's fade-in raises it together with the picture.
    SetShadowAlpha(0);
}

void LootBoxSlot::OnDestroy() {
    // Leaves the clock that SetSlotAsCountingTime joined, so that it holds no entry for a
    // destroyed slot.
    if (registered_)
        if (GlobalTimer* clock = GlobalTimer::instance()) clock->UnregisterTimer(this);
    registered_ = false;
}

// An empty slot answers as COMMON, so the times and prices below mean something only while a
// record is held.
LootBoxType LootBoxSlot::Type() const {
    return lootBoxInInventory ? static_cast<LootBoxType>(lootBoxInInventory->lootBoxType) : LootBoxType::COMMON;
}
double LootBoxSlot::TimeToOpen() const { return lootBoxesManager ? lootBoxesManager->GetTimeToOpenBoxOfType(Type()) : 0; }
int LootBoxSlot::FullPrice() const { return lootBoxesManager ? lootBoxesManager->GetMoneyOpenPriceBoxOfType(Type()) : 0; }
// The price is the remaining share of the full price, rounded up. With a full price of 100 and
// 3600 seconds to open, 900 seconds left cost 25 and 910 cost 26 (25.28 rounded up). A zero
// opening time returns early, which also avoids dividing by it.
int LootBoxSlot::PriceForLastTimer() const {
    double time = TimeToOpen();
    if (time <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<float>(static_cast<double>(lastTimer) * FullPrice() / time)));
}

// Can be called again at will: the record is looked up afresh each time, but a slot that already
// has its picture stops there, so no second chest is placed and the state is not decided again.
void LootBoxSlot::GetChestOnSlot() {
    lootBoxInInventory = lootBoxesManager ? lootBoxesManager->FindLootBoxAtSlot(slotId) : nullptr;
    if (!lootBoxInInventory || chestOnSlot) return;
    std::string name = ChestTemplate(Type());
    GameObject* picture = name.empty() ? nullptr
                                       : engine::Instantiate(kChestFolder + name, chestSpawnPoint ? chestSpawnPoint->transform() : transform());
    if (picture) {
        chestOnSlot = picture->GetComponent<ChestOnSlot>();
        if (ChestOnSlot* chest = chestOnSlot.get()) {
            // The controller has to be set before the fade starts, because the fade also drives
            // the slot's shadow, label and arrow through it.
            chest->SetLootBoxSlotController(this);
            chest->SetLootBoxInInventoryData(lootBoxInInventory);
            // A chest that has not fallen yet is hidden with its label until the panel's queue
            // reaches it; otherwise it would be seen at rest before dropping. One that fell
            // earlier just fades in.
            if (!lootBoxInInventory->chestHaveFallenOnLog) {
                chest->SetChestAlpha(0);
                SetSlotLabelAlpha(0);
                if (chestEquipmentController) chestEquipmentController->AddFallingAnimationToList(chest);
            } else {
                chest->StartFadeInChest();
            }
        }
    }
    DecideOnSlotState(lootBoxInInventory);
}

// Picks the state from the record, and asks the server when a timer was started but the chest is
// not marked ready. Without a record the slot keeps its present state and label.
void LootBoxSlot::DecideOnSlotState(LootBoxInInventory* chest) {
    if (!chest) return;
    lootBoxInInventory = chest;
    LootBoxesManager* manager = lootBoxesManager.get();
    if (!manager) return;
    if (chest->isClickedOnLootBoxToStartTimer && chest->isReadyToOpen) {
        SetSlotAsReadyToOpen();
    } else if (chest->isClickedOnLootBoxToStartTimer) {
        AskServer(false);
    } else if (manager->CanClickOnLootBoxToStartTimerToOpenLootBox()) {
        SetSlotAsOpenWithTime();
    } else {
        SetSlotAsOpenWithMoney();
    }
}

// Makes the same choice as DecideOnSlotState but takes a running timer from local data. AskServer
// refreshes the panel through this one, because going through DecideOnSlotState would send a new
// request after each answer.
void LootBoxSlot::UpdateSlotState(LootBoxInInventory* chest) {
    if (!chest) return;
    lootBoxInInventory = chest;
    LootBoxesManager* manager = lootBoxesManager.get();
    if (!manager) return;
    if (chest->isClickedOnLootBoxToStartTimer && chest->isReadyToOpen)
        SetSlotAsReadyToOpen();
    else if (chest->isClickedOnLootBoxToStartTimer)
        SetSlotAsCountingTime();
    else if (manager->CanClickOnLootBoxToStartTimerToOpenLootBox())
        SetSlotAsOpenWithTime();
    else
        SetSlotAsOpenWithMoney();
}

// Fetches the server's time, then settles whether this chest is ready. fromRunout is true when the
// countdown has just ended and false when the slot is being set up; the two cases refresh the rest
// of the panel differently.
void LootBoxSlot::AskServer(bool fromRunout) {
    Ref<LootBoxSlot> self = this;
    lootBoxesManager->SendRequestTime(
        [self, fromRunout](int) {
            LootBoxSlot* slot = self.get();
            if (!slot || !slot->lootBoxesManager) return;
            bool ready = slot->lootBoxesManager->CanOpenLootBoxToGetPrize(slot->slotId);
            if (!fromRunout) {
                if (ready)
                    slot->SetSlotAsReadyToOpen();
                else
                    slot->SetSlotAsCountingTime();
                if (slot->chestEquipmentController) slot->chestEquipmentController->UpdateSlotsWithoutNetworkServer();
                return;
            }
            // The local countdown can end before the manager agrees that the chest is ready.
            // Counting then starts again from a newly computed remainder, which also rejoins the
            // clock that TimeElapsed left.
            if (!ready) {
                slot->SetSlotAsCountingTime();
                return;
            }
            // If the pop-up opened during the countdown is still there, its button changes from
            // buying the remaining time to opening the chest. The link is dropped afterwards,
            // since there is no countdown left to send it.
            if (ChestPopupButton* button = slot->chestPopupButton.get()) {
                Ref<ChestShopPopupController> popup = button->chestShopPopupController;
                button->OnSwitchButtonToOpen([self, popup] {
                    if (self) self->OpenForTime(popup.get());
                });
            }
            slot->chestPopupButton = nullptr;
            slot->SetSlotAsReadyToOpen();
            if (slot->chestEquipmentController) slot->chestEquipmentController->UpdateSlots();
            // SetSlotAsReadyToOpen leaves the arrow transparent for the chest's fade-in to bring
            // up. Here the chest is already standing on the slot, so the arrow is shown directly.
            slot->SetArrowAlpha(1);
        },
        [self](int, HttpResponseResult result) {
            if (self) self->ConnectionProblem(result);
        },
        -1);
}

void LootBoxSlot::ConnectionProblem(HttpResponseResult result) {
    Ref<LootBoxSlot> self = this;
    ConnectionProblemManager::CreateConnectionProblemPopUp(result, [self] {
        if (self) self->OnNetworkError();
    });
}

// Leaves for the career panel first and rebuilds the chests canvas after that. This slot belongs
// to the canvas being replaced, so it should not be used once this returns.
void LootBoxSlot::OnNetworkError() {
    if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->OnCareerPanelClick();
    if (auto* canvas = engine::FindObjectOfType<ChestsCanvasController>(true)) canvas->DestroyChestCanvasController();
}

// Shows the label in one of two layouts: half puts the lower text beside the coin, for prices, and
// otherwise it takes the full width, for times. The unused text is emptied and hidden. The arrow
// goes too, as it marks a ready chest, which has no label.
void LootBoxSlot::Label(const std::shared_ptr<engine::Sprite>& sprite, const std::string& upper, const std::string& lower, bool half) {
    if (labelImage) {
        labelImage->gameObject()->SetActive(true);
        labelImage->sprite = sprite;
    }
    if (upperText) {
        upperText->gameObject()->SetActive(true);
        upperText->text = upper;
    }
    if (lowerTextFull) {
        lowerTextFull->gameObject()->SetActive(!half);
        lowerTextFull->text = half ? "" : lower;
    }
    if (lowerTextHalf) {
        lowerTextHalf->gameObject()->SetActive(half);
        lowerTextHalf->text = half ? lower : "";
    }
    if (coinIcon) coinIcon->SetActive(half);
    if (arrow) arrow->SetActive(false);
}

void LootBoxSlot::ResetLabel() {
    if (labelImage) labelImage->gameObject()->SetActive(false);
    if (upperText) upperText->gameObject()->SetActive(false);
    if (lowerTextFull) lowerTextFull->gameObject()->SetActive(false);
    if (lowerTextHalf) lowerTextHalf->gameObject()->SetActive(false);
    if (coinIcon) coinIcon->SetActive(false);
}

void LootBoxSlot::SetSlotAsReadyToOpen() {
    // Without this return a repeated call would start a second endless tween on the same arrow.
    if (state == State::ReadyToOpen) return;
    state = State::ReadyToOpen;
    // OpenForTime passes lastTimer to the purchase, so a ready chest is opened with no time left
    // to pay for.
    lastTimer = 0;
    ResetLabel();
    if (!arrow) return;
    arrow->SetActive(true);
    SetArrowAlpha(0);
    Ref<LootBoxSlot> self = this;
    // Runs 0 to 1 in 0.6 seconds and back again without end; ArrowTween turns the value into the
    // arrow's height and the light's glow.
    arrowTween_ = engine::Tweens::Value(arrow.get(), 0.0f, 1.0f, 0.6f)
                      .setEase(engine::Ease::easeInOutQuad)
                      .setLoop(engine::LoopType::pingPong)
                      .onUpdate([self](float v) {
                          if (self) self->ArrowTween(v);
                      })
                      .id();
}

void LootBoxSlot::SetSlotAsCountingTime() {
    state = State::CountingTime;
    double elapsed = lootBoxesManager ? lootBoxesManager->GetSecondsOnLootBox(slotId).value_or(0) : 0;
    // With 3600 seconds to open and 600 already elapsed, the timer starts at 3000. lastTimer
    // begins at the full time and is brought into line by the first tick.
    timer = static_cast<float>(TimeToOpen() - elapsed);
    lastTimer = static_cast<float>(TimeToOpen());
    // -1 means no price has been worked out yet. It differs from any real price, so the first tick
    // is sure to write the label.
    shownPrice_ = -1;
    if (GlobalTimer* clock = GlobalTimer::instance()) {
        clock->RegisterTimer(this);
        registered_ = true;
    }
    // TimeElapsed writes the countdown into this text, and OnSlotPressed copies it from here into
    // a new pop-up.
    textWithTimerToChange = upperText;
    Label(blueLabelSprite, Clock(timer), std::to_string(FullPrice()), true);
}

void LootBoxSlot::SetSlotAsOpenWithTime() {
    state = State::ToOpenWithTime;
    ResetLabel();
    Label(greenLabelSprite, ui::Text("ChestsEquipment_Label_UnlockChest"), Clock(static_cast<float>(TimeToOpen())), false);
}

void LootBoxSlot::SetSlotAsOpenWithMoney() {
    state = State::ToOpenWithMoney;
    ResetLabel();
    Label(greenLabelSprite, ui::Text("ChestsEquipment_Label_UnlockChest"), std::to_string(FullPrice()), true);
}

// One tick of the global clock, with the seconds passed since the last one. It keeps two times:
// timer is exact and drives the countdown, while lastTimer is rounded and drives the price.
void LootBoxSlot::TimeElapsed(double seconds) {
    if (state != State::CountingTime) return;
    const float step = updatePriceFrequencyInSeconds;
    timer -= static_cast<float>(seconds);
    // Rounding up to whole steps makes the price fall in stages. With a step of 60, 125 seconds
    // left count as 180. The cap below keeps a rounded value from passing the opening time, and so
    // the price from passing the full one: 95 of 100 seconds would round to 120 and is cut to 100.
    lastTimer = std::ceil(timer / step) * step;
    float timeToOpen = static_cast<float>(TimeToOpen());
    if (lastTimer > timeToOpen) lastTimer = timeToOpen;
    bool ranOut = false;
    if (lastTimer < 0) lastTimer = 0;
    // The slot leaves the clock before asking, so the request goes out once per countdown. It
    // stays in CountingTime, showing zero, until the answer comes.
    if (timer < 0) {
        ranOut = true;
        if (GlobalTimer* clock = GlobalTimer::instance()) clock->UnregisterTimer(this);
        registered_ = false;
        timer = 0;
        AskServer(true);
    }
    std::string countdown = Clock(timer);
    if (textWithTimerToChange) textWithTimerToChange->text = countdown;
    if (ChestPopupButton* button = chestPopupButton.get())
        button->SetButtonValues(shownPrice_ >= 0 ? shownPrice_ : FullPrice(), countdown);
    int price = PriceForLastTimer();
    float steps = timer / step;
    // True when the remaining time is a whole number of steps, within 0.001 to absorb float error.
    // The price text is then rewritten even if the number is unchanged.
    bool wholeStep = std::abs(steps - std::round(steps)) < 0.001f;
    if (price != shownPrice_ || wholeStep || ranOut) {
        shownPrice_ = price;
        if (lowerTextHalf) lowerTextHalf->text = std::to_string(price);
    }
}

// Opens the chest for the price of the time left. The purchase code lives in the pop-up
// controller, so when the pop-up has already gone a temporary one is created for the call and
// destroyed after it.
void LootBoxSlot::OpenForTime(ChestShopPopupController* popup) {
    bool standIn = !popup;
    if (standIn) popup = ChestShopPopupController::Create();
    if (!popup) return;
    popup->OnBuyButtonClick(Type(), lastTimer, slotId);
    if (standIn) engine::Destroy(popup->gameObject());
    // Has to follow the purchase, because it checks whether the chest has left the slot.
    WithdrawReminder();
}

// Works like OpenForTime, but uses the purchase call that takes no remaining time, for a chest
// whose timer was never started.
void LootBoxSlot::OpenForFullPrice(ChestShopPopupController* popup) {
    bool standIn = !popup;
    if (standIn) popup = ChestShopPopupController::Create();
    if (!popup) return;
    popup->OnBuyButtonClick(Type(), slotId);
    if (standIn) engine::Destroy(popup->gameObject());
    WithdrawReminder();
}

// Only once the chest has left its slot: too few coins keep the reminder.
void LootBoxSlot::WithdrawReminder() {
    if (lootBoxesManager && lootBoxesManager->FindLootBoxAtSlot(slotId)) return;
    if (auto* reminders = Reminders()) reminders->RemoveChestReadyToOpenNotification(slotId);
}

void LootBoxSlot::OnSlotPressed() {
    if (state == State::Empty || !lootBoxInInventory) return;
    ChestShopPopupController* popup = ChestShopPopupController::Create();
    if (!popup) return;
    std::vector<LootBoxType> types{Type()};
    Ref<LootBoxSlot> self = this;
    // The button may be pressed after the pop-up is destroyed; asked then gives null, and the open
    // methods create their own.
    Ref<ChestShopPopupController> asked = popup;
    switch (state) {
        case State::ReadyToOpen:
            popup->InitializePopUp(types, [self, asked] {
                if (self) self->OpenForTime(asked.get());
            });
            break;
        // The one state whose button starts the timer instead of opening the chest.
        case State::ToOpenWithTime:
            popup->InitializePopUp(types, [self] {
                if (self) self->OnUnlockButtonClick();
            }, Clock(static_cast<float>(TimeToOpen())));
            break;
        case State::CountingTime:
            // This button is kept because its price and countdown go on changing: TimeElapsed
            // updates it, and AskServer turns it into an open button.
            chestPopupButton = popup->InitializePopUp(types, [self, asked] {
                if (self) self->OpenForTime(asked.get());
            }, FullPrice(), textWithTimerToChange ? textWithTimerToChange->text : Clock(timer));
            break;
        case State::ToOpenWithMoney:
            popup->InitializePopUp(types, [self, asked] {
                if (self) self->OpenForFullPrice(asked.get());
            }, FullPrice());
            break;
        case State::Empty: break;
    }
}

// Asks the manager to start the timer. The label changes only in the success callback, so a failed
// call leaves the slot as it was and shows the connection pop-up.
void LootBoxSlot::OnUnlockButtonClick() {
    LootBoxesManager* manager = lootBoxesManager.get();
    if (!manager) return;
    Ref<LootBoxSlot> self = this;
    manager->ClickOnLootBoxToStartTimerToOpenLootBox(
        slotId,
        [self](int) {
            LootBoxSlot* slot = self.get();
            if (!slot) return;
            slot->ResetLabel();
            slot->SetSlotAsCountingTime();
            // A started timer can change whether the other chests may start theirs, so the filled
            // slots are decided again.
            if (slot->chestEquipmentController) slot->chestEquipmentController->UpdateSlots();
            if (auto* reminders = Reminders()) {
                // A topic left from an earlier chest of this slot would keep the new one from being set.
                reminders->RemoveChestReadyToOpenNotification(slot->slotId);
                reminders->SetChestReadyToOpenNotification(static_cast<int>(std::lround(slot->TimeToOpen())), slot->slotId);
            }
        },
        [self](int, HttpResponseResult result) {
            if (self) self->ConnectionProblem(result);
        });
}

void LootBoxSlot::SetShadowAlpha(float alpha) {
    if (chestShadowOnLog) chestShadowOnLog->color.a = alpha;
}
void LootBoxSlot::SetShadowScale(float scale) {
    if (chestShadowOnLog) chestShadowOnLog->transform()->setLocalScale({scale, scale, 1});
}
void LootBoxSlot::SetSlotLabelAlpha(float alpha) {
    if (labelCanvasGroup) labelCanvasGroup->alpha = alpha;
}
void LootBoxSlot::SetArrowAlpha(float alpha) {
    if (auto* image = arrow ? arrow->GetComponent<engine::Image>() : nullptr) image->color.a = alpha;
}

void LootBoxSlot::ArrowTween(float value) {
    auto* rt = arrow ? arrow->rectTransform() : nullptr;
    if (!rt) return;
    // The resting height is read on the first call and kept, with NaN meaning not read yet.
    // Reading it later would take a height from mid-swing. From 112 the arrow moves down to 82,
    // passing 97 at value 0.5.
    if (std::isnan(arrowStartPosition)) {
        arrowStartPosition = rt->anchoredPosition.y;
        arrowFinalPosition = arrowStartPosition - 30;
    }
    rt->anchoredPosition.y = arrowStartPosition + (arrowFinalPosition - arrowStartPosition) * value;
    if (chestOnSlot) chestOnSlot->SetDynamicLightAlpha(value);
}

void LootBoxSlot::ChangeLabelOnClick(bool active) {
    if (!labelImage) return;
    const auto& shown = labelImage->sprite;
    // A sprite that failed to load is null too, so without this test an empty label could match
    // one of the pairs below.
    if (!shown) return;
    // The colour is taken from the sprite on show and not from the state, so the label returns to
    // the right colour even if it changed while held down.
    if (shown == blueLabelSprite || shown == pressedBlueLabelSprite)
        labelImage->sprite = active ? pressedBlueLabelSprite : blueLabelSprite;
    else if (shown == greenLabelSprite || shown == pressedGreenLabelSprite)
        labelImage->sprite = active ? pressedGreenLabelSprite : greenLabelSprite;
}

void LootBoxSlot::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
    ChangeLabelOnClick(true);
}

void LootBoxSlot::OnPointerUp(engine::PointerEventData&) {
    // Sliding off the slot clears isPressed, so a release after that opens nothing.
    if (!isPressed) return;
    isPressed = false;
    OnSlotPressed();
    ChangeLabelOnClick(false);
}

void LootBoxSlot::OnPointerExit(engine::PointerEventData&) {
    isPressed = false;
    ChangeLabelOnClick(false);
}

// ---- the chest picture

void ChestOnSlot::Awake() {
    staticLight = Named<engine::Image>(gameObject(), "StaticLight");
    dynamicLight = Named<engine::Image>(gameObject(), "DynamicLight");
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // The resting height for a chest that DropChestImmediately settles before its fall has begun.
    targetPositionY = Y();
}

float ChestOnSlot::Y() const {
    auto* rt = gameObject()->rectTransform();
    return rt ? rt->anchoredPosition.y : 0;
}

void ChestOnSlot::SetY(float y) {
    if (auto* rt = gameObject()->rectTransform()) rt->anchoredPosition.y = y;
}

void ChestOnSlot::AnimateChestFalling() {
    // Must be read before the chest is lifted, or the raised height would become the landing
    // height.
    targetPositionY = Y();
    // The fall is recorded as it starts, so a chest whose fall is cut short fades in next time
    // instead of dropping again.
    SaveLootBoxFallingInfo();
    StartFadeInChest();
    startY_ = targetPositionY + kRise;
    SetY(startY_);
    speed_ = kStartSpeed;
    falling = true;
    if (slotController) slotController->SetShadowScale(0);
}

// Moves the fall and the fade-in, which run side by side. A positive speed_ points down and is a
// distance per fixed step, so only gravity is multiplied by the step time.
void ChestOnSlot::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    if (falling) {
        speed_ += kGravity * step;
        SetY(Y() - speed_);
        if (Y() < targetPositionY) {
            // The flag is never cleared here, so the later bounces of the same chest are silent.
            if (!soundPlayed) {
                soundPlayed = true;
                ChestSounds::AddToService();
                if (auto* audio = engine::FindObjectOfType<AudioController>()) audio->Play("chest_dropdown");
            }
            SetY(targetPositionY);
            // Each landing puts the chest back at its resting height and scales its speed by
            // kBounce. The fall ends when the size of the speed, whatever its sign, drops below
            // kRestSpeed.
            speed_ *= kBounce;
            if (std::abs(speed_) < kRestSpeed) {
                falling = false;
                SetY(targetPositionY);
            }
        }
        // The shadow grows from 0 at the top to 1 at rest. For a fall from 300 to 0, a chest at 75
        // gives (75 - 300) / -300 = 0.75. A zero span is skipped, as it would divide by zero.
        float span = targetPositionY - startY_;
        if (slotController && span != 0) slotController->SetShadowScale(std::clamp((Y() - startY_) / span, 0.0f, 1.0f));
    }
    if (fadingIn) {
        // Adds 5 per second, so the fade takes 0.2 seconds.
        alpha_ = std::min(1.0f, alpha_ + 5 * step);
        FadingInChestUpdate(alpha_);
        if (alpha_ >= 1) fadingIn = false;
    }
}

// Jumps to the end of both the fall and the fade, and records the chest as fallen. It works
// equally for a chest still queued, in mid-fall or already at rest.
void ChestOnSlot::DropChestImmediately() {
    falling = false;
    fadingIn = false;
    SetY(targetPositionY);
    if (slotController) slotController->SetShadowScale(1);
    alpha_ = 1;
    FadingInChestUpdate(1);
    SaveLootBoxFallingInfo();
}

void ChestOnSlot::StartFadeInChest() {
    alpha_ = 0;
    fadingIn = true;
    FadingInChestUpdate(0);
}

// The slot's shadow, label and arrow share the chest's alpha, so the whole slot appears as one.
void ChestOnSlot::FadingInChestUpdate(float value) {
    SetChestAlpha(value);
    if (LootBoxSlot* slot = slotController.get()) {
        slot->SetShadowAlpha(value);
        slot->SetSlotLabelAlpha(value);
        slot->SetArrowAlpha(value);
    }
}

void ChestOnSlot::SetChestAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void ChestOnSlot::SetDynamicLightAlpha(float alpha) {
    if (dynamicLight) dynamicLight->color.a = alpha;
}

void ChestOnSlot::SaveLootBoxFallingInfo() {
    // The record is looked up again: the list of held chests may have moved since.
    LootBoxesManager* manager = LootBoxesManager::instance();
    LootBoxInInventory* record = manager && slotController ? manager->FindLootBoxAtSlot(slotController->slotId) : nullptr;
    if (!record) return;
    lootBoxInInventory = record;
    record->chestHaveFallenOnLog = true;
    if (UserPreferences* holder = UserPreferences::FindHolder()) holder->Save(false);
}

// ---- the VIP slot

void VipLootBoxSlot::Awake() {
    // Turns the locked VIP slot into an ordinary one as soon as it wakes: the lock pieces go, the
    // hidden shadow and spawn point are shown, and a LootBoxSlot takes over.
    for (const char* gone : {"VipLabel", "LockShadow", "Lock"})
        if (GameObject* o = engine::FindDeepChildObject(gameObject(), gone)) engine::Destroy(o);
    for (const char* shown : {"Shadow", "SpawnPoint"})
        if (GameObject* o = engine::FindDeepChildObject(gameObject(), shown)) o->SetActive(true);
    auto* slot = gameObject()->AddComponent<LootBoxSlot>();
    slot->slotId = slotId;
    // The panel skips children without a LootBoxSlot, so it has to collect its slots again now
    // that this one has it.
    if (auto* panel = engine::FindObjectOfType<ChestEquipmentController>(true)) panel->GetSlots();
    engine::Destroy(this);
}

// ---- the panel

void ChestEquipmentController::Awake() {
    if (LootBoxesManager* manager = LootBoxesManager::instance()) manager->AddVipSlot();
    GetSlots();
}

void ChestEquipmentController::OnEnable() {
    if (LootBoxesManager* manager = LootBoxesManager::instance()) manager->AddVipSlot();
}

// Rebuilds the list from nothing, so repeated calls add no duplicates. A child without a
// LootBoxSlot is left out, so a position in the list need not equal slotId.
void ChestEquipmentController::GetSlots() {
    lootBoxSlots.clear();
    for (int i = 0; i < 5; ++i) {
        GameObject* o = engine::FindDeepChildObject(gameObject(), "Slot_" + std::to_string(i));
        LootBoxSlot* slot = o ? o->GetComponent<LootBoxSlot>() : nullptr;
        if (!slot) continue;
        slot->chestEquipmentController = this;
        lootBoxSlots.push_back(slot);
    }
}

void ChestEquipmentController::GetChestOnLootBoxSlot() {
    // Slots add their unfallen chests to the queue first, then the dropping starts. If it is
    // already running, the new chests simply join the queue it is working through.
    for (auto& slot : lootBoxSlots)
        if (slot) slot->GetChestOnSlot();
    if (!falling_) falling_ = StartCoroutine(Falling());
}

void ChestEquipmentController::AddFallingAnimationToList(ChestOnSlot* chest) { listOfFallingAnimations.push_back(chest); }

// Drops one queued chest every kFallGap seconds, after a first wait of the same length. A chest
// destroyed while queued is passed over. Clearing falling_ at the end lets a later call start the
// routine again.
engine::Routine ChestEquipmentController::Falling() {
    co_await engine::WaitForSeconds{kFallGap};
    while (!listOfFallingAnimations.empty()) {
        Ref<ChestOnSlot> chest = listOfFallingAnimations.front();
        listOfFallingAnimations.pop_front();
        if (chest) {
            chest->AnimateChestFalling();
            // Kept so that DropChestsWaitingToFall can also finish chests that have left the queue
            // but are still in the air.
            removedFallingChests.push_back(chest);
        }
        co_await engine::WaitForSeconds{kFallGap};
    }
    falling_ = 0;
}

void ChestEquipmentController::DropChestsWaitingToFall() {
    // The routine is stopped before the lists are walked, so it cannot start another fall
    // afterwards.
    if (falling_) StopCoroutine(falling_);
    falling_ = 0;
    for (auto& chest : listOfFallingAnimations)
        if (chest) chest->DropChestImmediately();
    for (auto& chest : removedFallingChests)
        if (chest) chest->DropChestImmediately();
    listOfFallingAnimations.clear();
    removedFallingChests.clear();
}

// Decides every filled slot again, which may send a server request for a running timer. Empty
// slots are skipped; they get their first state from GetChestOnSlot.
void ChestEquipmentController::UpdateSlots() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    for (auto& slot : lootBoxSlots)
        if (slot && slot->state != LootBoxSlot::State::Empty && manager) slot->DecideOnSlotState(manager->FindLootBoxAtSlot(slot->slotId));
}

void ChestEquipmentController::UpdateSlotsWithoutNetworkServer() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    for (auto& slot : lootBoxSlots)
        if (slot && slot->state != LootBoxSlot::State::Empty && manager) slot->UpdateSlotState(manager->FindLootBoxAtSlot(slot->slotId));
}
