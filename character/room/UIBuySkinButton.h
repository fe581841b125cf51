// The grids' price button: shown while a tried-on item is not owned, it names the price in coins or
// in cards of the item's kind (held over needed) and runs the grid's buy action when pressed.
#pragma once
#include <functional>
#include <memory>

#include "core/save/LootBoxesInInventory.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine
class MoneyAndPointsUpdater;

class UIBuySkinButton : public engine::Component {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_BuySkinButton";
    static constexpr float kFadeTime = 0.2f;

    std::shared_ptr<engine::Sprite> onCashPriceBackground, onCardsPriceBackground;
    std::shared_ptr<engine::Sprite> coinIcon, footCardIcon, helmetCardIcon, torsoCardIcon, trailCardIcon, setCardIcon;
    engine::Image* backgroundImage = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Text* priceText = nullptr;
    std::function<void()> onButtonPressed;
    int price = 0;
    ItemType priceType = ItemType::MONEY;
    float progress = 0;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Ref<MoneyAndPointsUpdater> moneyAndPointsUpdater;

    void Awake() override;
    void SetPanelSprites();
    void SetPanelText();
    void Show();
    void Hide();
    void Show(int price_, ItemType priceType_, std::function<void()> onButtonPressed_);
    void InitializeUI();
    void OnBuyButtonPressed();
    void SetProgress(float value);
    void UpdateMoneyAndPoints();

    static void Register();

private:
    void FadeTo(float target);
};
