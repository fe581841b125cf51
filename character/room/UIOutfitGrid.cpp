/*
 * Carries the life of an item grid: finding its helpers, showing and hiding, going back, and
 * cleaning up. Open, in the header, instantiates a template and then sets jumperData and calls
 * Show, so Awake must not rely on jumperData. Show and Hide keep the back handler's registration
 * in step with the panel's fade.
 */
#include "character/room/UIOutfitGrid.h"

#include "character/PlayerDevelopementTrailsController.h"
#include "character/SkeletonAttachmentController.h"
#include "character/room/DevelopmentPanels.h"
#include "character/room/UIBuySkinButton.h"
#include "core/save/JumperData.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/UiWidgets.h"

namespace {

BackManager* Back() {
    Globals* globals = Globals::instance();
    return globals ? globals->backManager.get() : nullptr;
}

}  // namespace

JumperData* UIOutfitGrid::PlayerJumper() {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder ? &holder->playerData.jumperData : nullptr;
}

void UIOutfitGrid::Awake() {
    userPreferences = UserPreferences::FindHolder();
    if (userPreferences) userItems = &userPreferences->playerData.purchaseItemsData;
    if (engine::GameObject* preview = engine::GameObject::Find(kPreviewName)) {
        skeletonAttachmentController = preview->GetComponent<SkeletonAttachmentController>();
        if (ShowsTrails()) {
            trailsController = preview->GetComponentInChildren<PlayerDevelopementTrailsController>();
            adjustTrailsPosition = preview->GetComponentInChildren<AdjustTrailsPosition>();
        }
    }
    // Instantiated without a parent, the button has a hierarchy of its own, so it does not go with
    // the grid and OnDestroy has to remove it by its root.
    if (engine::GameObject* button = engine::Instantiate(UIBuySkinButton::kTemplate, nullptr))
        buySkinButton = button->GetComponentInChildren<UIBuySkinButton>();
    // This grid's own animation: the outfits panel's still exists while the grid is made.
    panelAnimations = GetComponent<CanvasPanelAnimation>();
    if (engine::GameObject* container = engine::FindDeepChildObject(gameObject(), "ItemsGrid")) itemsGrid = container;
}

void UIOutfitGrid::OnDestroy() {
    // Puts the skin stored in jumperData back on the preview, so items merely tried on do not stay
    // there.
    if (skeletonAttachmentController && jumperData) skeletonAttachmentController->SetJumperSkin(*jumperData);
    if (trailsController) trailsController->RemoveTrails();
    if (buySkinButton) engine::Destroy(buySkinButton->transform()->root()->gameObject());
    // Hide unregisters too, but Open destroys an older grid without calling Hide.
    if (auto* back = Back()) back->UnregisterObject(this);
}

void UIOutfitGrid::Show() {
    if (auto* back = Back()) back->RegisterObject(this);
    if (panelAnimations) panelAnimations->FadeIn();
    SetTitle();
}

void UIOutfitGrid::Hide() {
    if (auto* back = Back()) back->UnregisterObject(this);
    if (buySkinButton) buySkinButton->Hide();
    if (panelAnimations) panelAnimations->FadeOut();
}

void UIOutfitGrid::SetTitle() { UITitlePanel::SetSceneTitle(UiWidgets::Text(TitleId())); }

void UIOutfitGrid::OnBackAction() {
    // Back is ignored while the panel is not interactable, so Hide and the return to the outfits
    // panel are not started then.
    if (!panelAnimations || !panelAnimations->Interactable()) return;
    Hide();
    // The same jumper is passed on, so the outfits panel continues with the one this grid was
    // dressing.
    UIOutfitsPanel::ShowPanel(jumperData);
    if (auto* audio = AudioController::instance()) audio->Play("snd_button", nullptr, false);
}

void UIOutfitGrid::CreateItemQualityLabel(UIItemTypeLabel::ItemQuality quality) {
    if (!itemsGrid) return;
    engine::GameObject* label = engine::Instantiate(kLabelPrefab, itemsGrid->transform());
    if (auto* l = label ? label->GetComponent<UIItemTypeLabel>() : nullptr) l->SetItemType(quality);
}
