// The one pop-up of every chest action in the main menu: what a chest can hold (or which chests a
// bundle holds) and exactly one action button; the paying and the hand-off to the opening scene.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "core/ui/IBackAction.h"
#include "economy/LootBoxInfo.h"
#include "economy/LootBoxOpenStatus.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChestShopPopupController;
class ItemTypeTile;
class ChestTypeTile;
class LootBoxesManager;
class UserPreferences;

class ChestPopupButton : public engine::Component {
public:
    std::string PriceSectionName;
    engine::Ref<engine::Text> PriceText, TimeText;
    engine::Ref<ChestShopPopupController> chestShopPopupController;
    std::string priceTextStart;

    void Awake() override;
    void SetButtonValues(int openPrice);
    void SetButtonValues(int openPrice, const std::string& timeLeft);
    void SetButtonValues(const std::string& unlockingTime);
    // The countdown ran out while shown: this button goes, an open button takes its place.
    void OnSwitchButtonToOpen(std::function<void()> buttonAction);
};

class ChestShopPopupController : public engine::Component, public IBackAction {
public:
    static constexpr const char* kTemplate = "LootBoxes/PopUps/UI_ChestShop_Popup";
    static constexpr const char* kOpenButton = "LootBoxes/PopUps/OpenButton";
    static constexpr const char* kUnlockButton = "LootBoxes/PopUps/UnlockButton";
    static constexpr const char* kBuyNoTimeButton = "LootBoxes/PopUps/BuyNoTimeButton";
    static constexpr const char* kBuyTimeButton = "LootBoxes/PopUps/BuyTimeButton";

    float FadingAnimationTime = 0.2f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> chestImage;
    std::vector<engine::Ref<engine::GameObject>> chestShadows;  // common, epic, legendary, bundle
    engine::Ref<engine::Text> chestName1Text, chestName2Text, containsText;
    engine::Ref<engine::GameObject> ContentRect, TilesPanelRect, BgMain;
    float tileStartOffsetX = 20, tileOffsetX = 172, tileChestOffsetX = 200;
    engine::Ref<ItemTypeTile> itemTypeTile;
    engine::Ref<ChestTypeTile> chestTypeTile;
    engine::Ref<LootBoxesManager> lootBoxesManager;
    engine::Ref<UserPreferences> userPreferences;
    bool backPressed = false;

    static void Register();
    // A new pop-up at the top of the scene.
    static ChestShopPopupController* Create();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes, std::function<void()> buttonAction);
    void InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes, std::function<void()> buttonAction,
                         const std::string& unlockingTime);
    void InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes, std::function<void()> buttonAction, int openPrice);
    ChestPopupButton* InitializePopUp(const std::vector<LootBoxType>& lootBoxTypes, std::function<void()> buttonAction,
                                      int openPrice, const std::string& timeLeft);

    void ShowChestContent(const LootBoxInfo* lootBoxInfo);
    void ShowBundleContent(const std::vector<LootBoxType>& lootBoxTypes);
    void SetChestImageAndShadow(bool singleChest, LootBoxType lootBoxType);
    void SetPositionOfTile(engine::GameObject* tile, bool singleChest);
    void SwitchButtonToOpen(std::function<void()> buttonAction);

    // Opening from a slot for the price of `timer` seconds left, or for the full price.
    void OnBuyButtonClick(LootBoxType lootBoxType, float timer, int slotId);
    void OnBuyButtonClick(LootBoxType lootBoxType, int slotId);
    // A bought offer's results (none: the coins did not suffice).
    void OnBuyButtonClick(const std::optional<std::vector<LootBoxOpenStatus>>& lootBoxesOpenStatus, int price);

    void OnFadingAnimationUpdate(float value);
    void OnFadingAnimationCompleted();
    void OnBackAction() override;

private:
    void Contents(const std::vector<LootBoxType>& lootBoxTypes);
    ChestPopupButton* MakeButton(const char* templatePath, std::function<void()> buttonAction);
    void OpenFromSlot(int price, int slotId);
    void Fade(float from, float to);
};
