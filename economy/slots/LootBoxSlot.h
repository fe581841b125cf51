// The slots tab of the chests section: five slots on a log, chests dropped onto them with a bounce,
// one chest at a time unlocking on the game server's clock with an early-open price that shrinks,
// and the chest-ready reminder.
#pragma once
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "core/server/HttpResponse.h"
#include "core/server/ITimeElapsed.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

// These types appear below only inside Ref, as raw pointers or as parameters, so declarations are
// enough. ChestOnSlot and ChestEquipmentController are defined further down and refer back to
// LootBoxSlot, so at least one side of that circle has to be declared ahead.
class ChestEquipmentController;
class ChestOnSlot;
class ChestPopupButton;
class ChestShopPopupController;
class LootBoxesManager;
class UserPreferences;

// Holds the references, timers and label pictures for one slot. The server's clock comes in
// through TimeElapsed, apart from the pointer handlers, so a change to the state has to suit both
// ways in.
class LootBoxSlot : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerClickHandler,
                    public ITimeElapsed {
public:
    enum class State { Empty = 0, ReadyToOpen = 1, ToOpenWithTime = 2, ToOpenWithMoney = 3, CountingTime = 4 };
    // Ends in a slash so that a picture's name can be appended directly, whereas kPopUp is already
    // a complete path.
    static constexpr const char* kChestFolder = "LootBoxes/ChestsOnSlots/";
    static constexpr const char* kPopUp = "LootBoxes/PopUps/UI_ChestShop_Popup";

    int slotId = 0;
    State state = State::Empty;
    float updatePriceFrequencyInSeconds = 60;
    // Both timers are single precision, while TimeElapsed and TimeToOpen work in double. At 86400
    // seconds a float still moves in steps of 1/128 second, so whole seconds stay exact but small
    // fractions are rounded.
    float timer = 0;
    // The early-open price is worked out from this value rather than from timer. With a full price
    // of 25, a lastTimer worth half of it gives 12.5, which rounds up to 13.
    float lastTimer = 0;
    engine::Ref<engine::Text> textWithTimerToChange;
    engine::Ref<ChestPopupButton> chestPopupButton;
    bool isPressed = false;
    // NaN marks both positions as not yet known, because 0 could be a real position. Test them
    // with std::isnan, since NaN compares unequal even to itself, and any sum made with an unset
    // one is NaN too.
    float arrowStartPosition = std::numeric_limits<float>::quiet_NaN();
    float arrowFinalPosition = std::numeric_limits<float>::quiet_NaN();
    engine::Ref<engine::GameObject> chestSpawnPoint, arrow, coinIcon;
    engine::Ref<engine::Image> chestShadowOnLog, labelImage;
    engine::Ref<engine::CanvasGroup> labelCanvasGroup;
    engine::Ref<engine::Text> upperText, lowerTextFull, lowerTextHalf;
    std::shared_ptr<engine::Sprite> blueLabelSprite, pressedBlueLabelSprite, greenLabelSprite, pressedGreenLabelSprite;
    engine::Ref<ChestOnSlot> chestOnSlot;
    engine::Ref<ChestEquipmentController> chestEquipmentController;
    engine::Ref<LootBoxesManager> lootBoxesManager;
    engine::Ref<UserPreferences> userPreferences;
    // A plain pointer, unlike the Ref members, so it does not turn null by itself when the chest's
    // record is removed or moved. Null is the starting value, before a chest has been assigned.
    LootBoxInInventory* lootBoxInInventory = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    // Empty on purpose of the interface: a click does nothing here, so the reaction to a press has
    // to come from the down, up and exit handlers.
    void OnPointerClick(engine::PointerEventData&) override {}
    void TimeElapsed(double seconds) override;

    void GetChestOnSlot();
    void DecideOnSlotState(LootBoxInInventory* chest);
    void UpdateSlotState(LootBoxInInventory* chest);
    void SetSlotAsReadyToOpen();
    void SetSlotAsCountingTime();
    void SetSlotAsOpenWithTime();
    void SetSlotAsOpenWithMoney();
    void OnSlotPressed();
    void OnUnlockButtonClick();
    void SetShadowAlpha(float alpha);
    void SetShadowScale(float scale);
    void SetSlotLabelAlpha(float alpha);
    void SetArrowAlpha(float alpha);
    void ArrowTween(float value);
    void ResetLabel();
    void ChangeLabelOnClick(bool active);
    void OnNetworkError();

    LootBoxType Type() const;
    double TimeToOpen() const;
    int FullPrice() const;
    // CeilToInt of lastTimer's share of the full price, narrowed to single precision first.
    int PriceForLastTimer() const;

private:
    void Label(const std::shared_ptr<engine::Sprite>& sprite, const std::string& upper, const std::string& lower, bool half);
    void AskServer(bool fromRunout);
    void ConnectionProblem(HttpResponseResult result);
    // Through the pop-up that asked; a stand-in one when it has gone.
    void OpenForTime(ChestShopPopupController* popup);
    void OpenForFullPrice(ChestShopPopupController* popup);
    void WithdrawReminder();
    bool registered_ = false;
    // No price of zero or more equals -1, so a first comparison with a real price finds a
    // difference, even when that price is 0.
    int shownPrice_ = -1;
    int arrowTween_ = -1;
};

class ChestOnSlot : public engine::Component {
public:
    static constexpr float kRise = 300;
    static constexpr float kStartSpeed = 10;
    static constexpr float kGravity = 29.43f;
    // Multiplying a speed by this reverses its direction and keeps 30 percent of its size: 10
    // becomes -3, and a later 3 becomes -0.9. The size must stay below 1 for bounces to die down.
    static constexpr float kBounce = -0.3f;
    static constexpr float kRestSpeed = 0.5f;

    LootBoxType lootBoxType = LootBoxType::COMMON;
    engine::Ref<engine::Image> staticLight, dynamicLight;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float targetPositionY = 0;
    bool falling = false;
    bool fadingIn = false;
    bool soundPlayed = false;
    engine::Ref<LootBoxSlot> slotController;
    LootBoxInInventory* lootBoxInInventory = nullptr;

    void Awake() override;
    void FixedUpdate() override;
    void SetLootBoxSlotController(LootBoxSlot* slot) { slotController = slot; }
    // Stores the pointer and nothing else: no picture, light or position changes here. The record
    // must outlive this component's use of it, or be replaced through this call.
    void SetLootBoxInInventoryData(LootBoxInInventory* chest) { lootBoxInInventory = chest; }
    void AnimateChestFalling();
    void DropChestImmediately();
    void StartFadeInChest();
    void FadingInChestUpdate(float value);
    void SetChestAlpha(float alpha);
    void SetDynamicLightAlpha(float alpha);
    void SaveLootBoxFallingInfo();
    float Y() const;

private:
    void SetY(float y);
    float speed_ = 0;
    float startY_ = 0;
    float alpha_ = 0;
};

// The VIP slot as placed: the player holds the status, so it turns into an ordinary slot at once.
class VipLootBoxSlot : public engine::Component {
public:
    int slotId = 0;
    // The one engine hook this class overrides, so the change into an ordinary slot starts here,
    // with slotId as the only data of its own to pass on.
    void Awake() override;
};

class ChestEquipmentController : public engine::Component {
public:
    static constexpr float kFallGap = 0.2f;

    std::vector<engine::Ref<LootBoxSlot>> lootBoxSlots;
    // A deque lets chests join at the back and leave from the front without shifting the rest,
    // which keeps the falls in the order they were queued.
    std::deque<engine::Ref<ChestOnSlot>> listOfFallingAnimations;
    std::vector<engine::Ref<ChestOnSlot>> removedFallingChests;

    void Awake() override;
    void OnEnable() override;
    void GetSlots();
    void GetChestOnLootBoxSlot();
    void AddFallingAnimationToList(ChestOnSlot* chest);
    void DropChestsWaitingToFall();
    void UpdateSlots();
    void UpdateSlotsWithoutNetworkServer();

private:
    engine::Routine Falling();
    engine::RoutineId falling_ = 0;
};

namespace ChestSlots {
// The chest pictures' templates and the slots tab's layout under `panel`.
void Register();
void BuildPanel(engine::GameObject* panel);
}  // namespace ChestSlots
