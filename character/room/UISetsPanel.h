// The sets grid: whole sets at a price that falls with each part the player owns; a set is tried
// on the preview, put on whole when owned, bought for coins (normal) or set cards (elite); sets new
// to the game carry a tag until first tapped.
#pragma once
#include <memory>
#include <string>

#include "character/room/UIOutfitGrid.h"
#include "core/ui/UIItemTypeLabel.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class SkeletonAttachmentController;
class UISetsPanel;
struct SetSkin;

class SetPick : public engine::Component {
public:
    enum class ITEM_STATE { LOCKED = 0, UNLOCKED = 1, IN_USE = 2 };
    static constexpr float kLockedAlpha = 0.75f;
    std::shared_ptr<engine::Sprite> itemInUseBackground, itemLockedBackground, itemUnlockedBackground;
    std::shared_ptr<engine::Sprite> itemInUseStatus, itemLockedStatus, itemUnlockedStatus;
    engine::Image* selectedImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Image* statusLabel = nullptr;
    engine::Image* trailsImage = nullptr;
    engine::Image* setImage = nullptr;
    engine::Image* newItemTag = nullptr;
    engine::Text* setNameText = nullptr;  // elite tiles
    engine::Text* setPrice = nullptr;     // normal tiles
    const SetSkin* targetSetSkin = nullptr;
    ITEM_STATE itemState = ITEM_STATE::LOCKED;
    bool itemHighlighted = false;
    engine::Ref<UISetsPanel> setsController;

    // The set's price for this player, afresh at every read: less a share for each part owned.
    int Price() const;
    void Awake() override;
    void Start() override;
    void InitializeSetSkin(const SetSkin* set);
    void SetLocked();
    void SetUnlocked();
    void SetInUse();
    void SetHighlight(bool active);
    void SetColour();
    void SetAlpha();
    void HideNewItemTag();
    void OnItemClicked();
    bool Owned() const;
    bool newTagShown() const;

private:
    void Look(const std::shared_ptr<engine::Sprite>& background, const std::shared_ptr<engine::Sprite>& status, bool showPrice);
};

class UISetsPanel : public UIOutfitGrid {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_SetsGrid";
    static constexpr const char* kSetsPrefab = "PlayerDevelopement/UI_SetPick";
    static constexpr const char* kEpicSetsPrefab = "PlayerDevelopement/UI_EpicSetPick";

    engine::Ref<SetPick> setInUse;

    static UISetsPanel* ShowPanel(JumperData* targetJumper);
    static void Register();

    void Start() override;
    const char* TitleId() const override { return "sets"; }
    bool ShowsTrails() const override { return true; }
    void OnSetHighlight(SetPick& tile);
    void OnSetSetIn(SetPick& tile);
    void OnBuySkinButtonPressed();
    void BuyForCash();
    void BuyForCards();
    void OnItemPurchased();
    void InitializeSetsGrid();
    void LoadSetsSkins(const std::vector<const SetSkin*>& sets, UIItemTypeLabel::ItemQuality quality);
    SetPick* CreateSet(const SetSkin* set, UIItemTypeLabel::ItemQuality quality);
    bool IsSetInUse(const SetSkin& set) const;
    bool IsSetTaggedNew(const SetSkin& set) const;
    void SetSetAttachements(const SetSkin& set, bool isElite);

private:
    void Buy(int price, bool forCards);
    bool built_ = false;
};

// Dresses the skeleton on its own object in the player's skins when it first runs.
class SetPlayerSkin : public engine::Component {
public:
    engine::Ref<SkeletonAttachmentController> skeleton;
    void Start() override;
};
