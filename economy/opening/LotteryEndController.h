// The reveal panel that ends a chest's opening: it takes the first opening result off the list and
// shows the prize in its colours, artwork, words, picture and sparkles; OK opens the next chest or
// goes back to the main menu. A skin already owned turns into the coins given instead.
#pragma once
#include <memory>
#include <string>

#include "economy/LootBoxOpenStatus.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Forward declarations are enough while the panel just holds references to these two; a source
// file that calls into them has to include their own headers.
class LootBoxesManager;
class LoadingCanvasController;

// ChestOpening::Register runs this class's Register() before it registers the opening scene, so
// that setup is done by the time a reveal can be asked for.
class LotteryEndController : public engine::Component {
public:
    static constexpr const char* kTemplate = "LootBoxes/LotteryEndCanvas";
    static constexpr float kTwoRowsRaise = 23;
    static constexpr float kSetRaise = 16;

    engine::Ref<engine::Image> stripeBarImage, stripesImage, itemBackground, itemImage;
    engine::Ref<engine::Text> itemText, itemSecondText;
    engine::Ref<LootBoxesManager> lootBoxesManager;
    engine::Ref<LoadingCanvasController> loadingCanvasController;
    std::shared_ptr<engine::Sprite> moneySprite, gemsSprite, normalItemSprite, legendaryItemSprite;
    engine::Color orangeColor, stripesOrangeColor, blueColor, stripesBlueColor, greenColor, stripesGreenColor,
        purpleColor, stripesPurpleColor;
    // One template path per theme.
    std::string goldSparkles, greenSparkles, blueSparkles, violetSparkles;
    std::string goldShine, greenShine, blueShine, violetShine;
    std::string goldDynamicShine, greenDynamicShine, blueDynamicShine, violetDynamicShine;
    engine::Ref<engine::GameObject> shineParticlesSystem, dynamicShineParticlesSystem;

    static void Register();

    void Awake() override;
    void Start() override;

    void DefineConnections();
    void InitializeColors();
    void LoadSpritesFromResources();
    void GetPrize();
    // The status comes by reference. If it refers to an entry of the chest list, that entry has to
    // stay in the list until the call returns; take a copy first when the entry is to be removed
    // earlier.
    void AdjustPanelToItemType(const LootBoxOpenStatus& status);

    // A plain amount is enough for money and diamonds. The three item variants below take the
    // whole status, because the elite picture and the set name are looked up from it.
    void SetItemTypeMoney(int value);
    void SetItemTypeDiamonds(int value);
    void SetItemTypeCommonItem(const LootBoxOpenStatus& status);
    void SetItemTypeEliteItem(const LootBoxOpenStatus& status);
    void SetItemTypeEliteCard(const LootBoxOpenStatus& status);

    // The text helpers from here to GetEliteCardText are static, so their wording depends on the
    // argument alone and cannot pick up state from an open panel.
    static std::string GetMoneySuffix(int money);
    static std::string GetDiamondsSuffix(int diamonds);
    static std::string GetCommonItemText(ItemType itemType);
    static std::string GetEliteItemText(ItemType itemType);
    static std::string GetEliteCardText(const ItemInfo& item);
    // Const members rather than static, so these two can read the panel's own sprite fields
    // without changing them; the card getter below has no panel to read from.
    std::shared_ptr<engine::Sprite> GetCommonItemSprite(const ItemInfo& item) const;
    std::shared_ptr<engine::Sprite> GetEliteItemSprite(const LootBoxOpenStatus& status) const;
    static std::shared_ptr<engine::Sprite> GetEliteCardSprite(ItemType itemType);
    static engine::Vector3 GetItemSpriteScale(ItemType itemType);
    static void CheckIfSpriteNeedsToAdjust(ItemType itemType, engine::Image* image);
    void SetItemTextInTwoRows();
    // The set name shown under an elite item; "" when the catalogue has no such set.
    std::string EliteSetName(const LootBoxOpenStatus& status) const;

    // The argument is a template path, such as one of the theme strings above, not a particle
    // object.
    void LoadSparklesParticles(const std::string& particles);
    void LoadStaticShineParticles(const std::string& particles);
    void LoadDynamicShineParticles(const std::string& particles);
    void StartShineParticles();
    void StartDynamicParticles();

    void OnClickOK();

private:
    void Stripes(engine::Color bar, engine::Color stripes);
    void Background(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowPicture(const std::shared_ptr<engine::Sprite>& sprite, ItemType itemType, bool scaled);
    // Returns a routine, which has to be handed to StartCoroutine for the engine to serve its
    // waits, as LotteryScrollController does with Scrolling.
    engine::Routine Settle();
    // Belongs to one panel, so a panel created for the next chest begins at false again.
    bool okClicked_ = false;
};

// Holds its own references to itemText and itemSecondText, which the panel class has too, so
// replacing one of those text objects means updating both components.
class LotteryEndAlternativePrizeAnimation : public engine::Component {
public:
    static constexpr float kDelay = 1.3f;
    static constexpr float kTweenTime = 0.4f;
    static constexpr float kDrop = 30;
    static constexpr const char* kEliteDuplicate = "#FF5EF9FF";

    engine::Ref<engine::Text> itemText, itemSecondText, duplicateText, alternativePrizeValue;
    engine::Ref<engine::GameObject> alternativePrize;
    engine::Ref<engine::CanvasGroup> alternativePrizeCanvasGroup;
    engine::Color eliteDuplicate;
    // A tween callback receives just the current value; this field lets one call hand a value on
    // to the next, and it starts at 0 in a new component.
    float previousTweenValue = 0;

    void Awake() override;
    void SetDuplicateTextColor(bool isItemCommon);
    void SetAlternativePrizeValue(int value);
    engine::Routine HideItemDescription();
    void ShowAlternativePrize();
    // This and the next method take a single float, the shape a tween's onUpdate callback needs.
    void HidingItemDescriptionTween(float value);
    void ShowingAlternativePrizeTween(float value);
    static void SetTextAlpha(engine::Text* text, float alpha);
};
