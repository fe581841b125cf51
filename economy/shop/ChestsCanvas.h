// The main menu's chests section: one canvas with the chest shop and the chest slots as tabs. It
// fades in and out for the menu's overlay, picks its first tab and remembers the one last used.
#pragma once
#include <functional>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "menu/sections/MenuSection.h"

class AdaptiveTopButton;
class ChestInShopPanel;

class ChestsCanvasController : public MenuSection {
public:
    static constexpr const char* kTemplate = "LootBoxes/ChestsCanvas";
    static constexpr const char* kObjectName = "ChestsCanvas";
    static constexpr float kInTime = 0.2f;
    static constexpr float kOutTime = 0.12f;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<AdaptiveTopButton> shopButton, equipmentButton;
    engine::Ref<engine::GameObject> shopPanel, equipmentPanel;
    bool firstOpenInGameRun = true;
    bool animationEnded = true;
    bool destroyChestCanvasController = false;

    // The template and the chests section's builder.
    static void Register();

    void Awake() override;
    void OnDestroy() override;
    void FadeIn() override;
    void FadeOut() override;
    bool IsAnimationEnded() const override { return animationEnded; }

    void OnShopButtonPressed();
    void OnEquipmentButtonPressed();
    void DecideWhichPanelToShow();
    void SetShopPanelAsStartingOne();
    void SetEquipmentPanelAsStartingOne();
    void FadingTween(float alpha);
    void OnFadeOutCompleted();
    // After a failed server call: the canvas is rebuilt, closed, under the same parent and name.
    void DestroyChestCanvasController();

private:
    void PlaceChests();
    bool ShopShown() const { return shopPanel && shopPanel->activeSelf(); }
};

// The shop tab: the offers slide up into place each time it is shown; an offer opens the pop-up.
class ChestsShopController : public engine::Component, public engine::Slots {
public:
    static constexpr const char* PopUpPath = "LootBoxes/PopUps/UI_ChestShop_Popup";

    engine::Ref<engine::GameObject> panelTransform;
    engine::Vector2 initialPanelPosition, finalPanelPosition;

    ChestsShopController();
    void Awake() override;
    void OnEnable() override;
    void OnClickAction(ChestInShopPanel* chestInShopPanel);
    void PanelMotionTween(float value);
};

// One offer on the shelf: its chests, its price and a pressed look.
class ChestInShopPanel : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
public:
    std::vector<LootBoxType> lootBoxTypes;
    int price = 0;
    std::function<void(ChestInShopPanel*)> OnPressEvent;
    engine::Ref<engine::Image> panelBackgroundImage, buttonImage;
    engine::Ref<engine::Text> priceText;
    std::shared_ptr<engine::Sprite> normalPanelSprite, pressedPanelSprite, normalButtonSprite, pressedButtonSprite;
    bool isPressed = false;

    void Awake() override;
    void Start() override { RefreshPrice(); }
    // The chest service reads its definitions when it starts: a one-type offer's price waits for it.
    void Update() override {
        if (!priceKnown_) RefreshPrice();
    }
    void RefreshPrice();
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    void OnClickAction();
    void OnPointerDown(engine::PointerEventData&) override { OnPointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
    void OnPointerExit(engine::PointerEventData&) override { OnPointerExit(); }
    // The release raises the offer; the click itself adds nothing.
    void OnPointerClick(engine::PointerEventData&) override {}

private:
    void Look(bool pressed);
    bool priceKnown_ = false;
};
