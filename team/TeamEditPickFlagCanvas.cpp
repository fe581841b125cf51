/*
 * Shows the unlocked flags as pressable cells and records the one the player picks. Open offers
 * the templates and instantiates the canvas; Start then reads the player record, fills the grid
 * and fades the canvas in. A press goes from a cell's button to its element, which moves the mark
 * and passes its flag data up to the parent canvas. The canvas writes the record, refreshes an
 * open team editor and fades out.
 */
#include "team/TeamEditPickFlagCanvas.h"

#include <algorithm>
#include <cmath>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamCanvasFade.h"
#include "team/TeamEditCanvasController.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace UiWidgets;

constexpr Vector2 kCell{168, 124};
constexpr float kGap = 16;
constexpr float kViewWidth = 920;
// Room for exactly two rows and the gap between them: 2 * 124 + 16 = 264.
constexpr float kViewHeight = 2 * kCell.y + kGap;

}  // namespace

GameObject* TeamEditPickFlagCanvas::Build(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("UI_TeamEditPickFlagCanvas", parent, 540);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    Dimmer(root, "Dim", WithAlpha(kDim, 0.45f));
    auto* picker = root->AddComponent<TeamEditPickFlagCanvas>();
    GameObject* card = Panel("Card", root, {0, 0}, {1000, 440}, kNavy);
    Band(card, 212, 940);
    Caption("Title", card, {0, 172}, {900, 44}, Text("TeamEditCanvas_PickFlag"), 30, kWhite, true);
    GameObject* view = Child("FlagsScroll", card, {0, -24}, {kViewWidth, kViewHeight});
    // The mask takes its shape from this image, while showMaskGraphic keeps the image itself from
    // being drawn.
    view->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    view->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* grid = GameObject::CreateUI("FlagsGrid", view->transform());
    auto* rt = grid->rectTransform();
    // Anchored to the view's left edge and stretched to its height, with the pivot on the left, so
    // a wider grid grows only to the right.
    rt->SetAnchors({0, 0}, {0, 1});
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {kViewWidth, 0};
    scroll->content = rt;
    picker->scroll = scroll;
    picker->flagsGrid = grid->transform();
    return root;
}

GameObject* TeamEditPickFlagCanvas::BuildCell(engine::Transform* parent) {
    GameObject* cell = GameObject::CreateUI("UI_TeamEditPickFlagElement", parent);
    cell->rectTransform()->sizeDelta = kCell;
    // This nearly transparent image makes the whole cell pressable; the plate and flag on top
    // ignore raycasts so that they don't take the press.
    cell->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    auto* element = cell->AddComponent<TeamEditPickFlagElement>();
    // The listener tests this reference, so a press does nothing once the element is gone.
    engine::Ref<TeamEditPickFlagElement> self = element;
    cell->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnFlagPressed();
    });
    // Created before the plate and so drawn behind it. The plate is 12 smaller each way, which
    // leaves a frame 6 wide showing when selected.
    engine::Image* selection = Box(cell->transform(), "Selection", kAccent);
    selection->gameObject()->rectTransform()->Stretch();
    selection->setEnabled(false);
    element->selectionImage = selection;
    GameObject* plate = Panel("Plate", cell, {0, 0}, {kCell.x - 12, kCell.y - 12}, kNightLight);
    plate->GetComponent<engine::Image>()->raycastTarget = false;
    element->flagImage = Child("FlagImage", plate, {0, 0}, {0, 0})->AddComponent<engine::Image>();
    element->flagImage->raycastTarget = false;
    return cell;
}

TeamEditPickFlagCanvas* TeamEditPickFlagCanvas::Open() {
    if (GameObject::Find(kObjectName)) return nullptr;
    OfferTemplate(kTemplate, Build);
    OfferTemplate(kCellTemplate, BuildCell);
    GameObject* root = engine::Instantiate(kTemplate);
    return root ? root->GetComponent<TeamEditPickFlagCanvas>() : nullptr;
}

void TeamEditPickFlagCanvas::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0;
    UserPreferences* holder = UserPreferences::FindHolder();
    const CompetitionTeamData* team = holder ? &holder->playerData.teamData : nullptr;
    int chosen = team && team->teamFlag ? static_cast<int>(team->teamFlag->type) : -1;
    std::vector<CompetitionTeamFlagData> flags = CompetitionTeamFlags::Current().GetUnlockedFlagsDataList();
    OfferTemplate(kCellTemplate, BuildCell);
    // The top row fills first: 7 flags give 4 columns, so index 5 lands in row 1, column 1, at
    // (184, -140). The minimum of 1 keeps columns - 1 below from wrapping round when the list is
    // empty.
    size_t columns = std::max<size_t>(1, (flags.size() + 1) / 2);
    for (size_t k = 0; k < flags.size(); ++k) {
        GameObject* cell = engine::Instantiate(kCellTemplate, flagsGrid);
        if (!cell) continue;
        size_t row = k / columns, column = k % columns;
        auto* rt = cell->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->anchoredPosition = {column * (kCell.x + kGap), -(row * (kCell.y + kGap))};
        if (auto* element = cell->GetComponent<TeamEditPickFlagElement>())
            element->Initialize(flags[k], static_cast<int>(flags[k].type) == chosen);
    }
    if (auto* grid = flagsGrid ? flagsGrid->gameObject()->rectTransform() : nullptr) {
        float width = columns * kCell.x + (columns - 1) * kGap;
        // The grid is never narrower than the view. Three flags make 2 columns, 352 wide, and are
        // centred by a shift of 284; 6 columns, 1088 wide, overflow the view and scroll.
        grid->sizeDelta = {std::max(width, kViewWidth), 0};
        if (width < kViewWidth) grid->anchoredPosition = {(kViewWidth - width) / 2, 0};
    }
    StartCoroutine(FadeTeamCanvas(canvasGroup, gameObject(), 0, 1, kFadeTime, false));
    // A normalized position depends on the sizes of content and view, so the layout is brought up
    // to date before it is set.
    engine::Canvas::ForceUpdateCanvases();
    if (scroll) scroll->setHorizontalNormalizedPosition(CompetitionTeamFlags::PickerPosition(std::max(chosen, 0), flags.size()));
}

void TeamEditPickFlagCanvas::ResetChosenFlag() {
    if (!flagsGrid) return;
    for (auto* cell : flagsGrid->gameObject()->GetComponentsInChildren<TeamEditPickFlagElement>(true)) cell->ResetSelection();
}

void TeamEditPickFlagCanvas::OnFlagSelected(const CompetitionTeamFlagData& flagData) {
    if (chosen_) return;
    chosen_ = true;
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    if (UserPreferences* holder = UserPreferences::FindHolder()) {
        holder->playerData.teamData.teamFlag = flagData;
        holder->Save(false);
    }
    // SetFlagSprite is given no flag, so the record has to hold the new one before this call.
    if (GameObject* open = GameObject::Find(TeamEditCanvasController::kObjectName))
        if (auto* editor = open->GetComponent<TeamEditCanvasController>()) editor->SetFlagSprite();
    // A fade-in may still be running and would also write the alpha. Starting from the current
    // alpha avoids a jump after an early press.
    StopAllCoroutines();
    StartCoroutine(FadeTeamCanvas(canvasGroup, gameObject(), canvasGroup ? canvasGroup->alpha : 1, 0, kFadeTime, true));
}

void TeamEditPickFlagElement::Initialize(const CompetitionTeamFlagData& data, bool isCurrentlyChosen) {
    flagData = data;
    if (flagImage) {
        flagImage->sprite = engine::SpriteLibrary::Load(data.straightSprite);
        flagImage->SetNativeSize();
    }
    if (selectionImage && isCurrentlyChosen) selectionImage->setEnabled(true);
    gameObject()->setName(std::string("Flag_") + CompetitionTeamFlags::Name(data.type));
}

// Clears the mark on every cell before setting its own, so the previous choice need not be known.
void TeamEditPickFlagElement::OnFlagPressed() {
    auto* picker = GetComponentInParent<TeamEditPickFlagCanvas>();
    if (picker) picker->ResetChosenFlag();
    if (selectionImage) selectionImage->setEnabled(true);
    if (picker) picker->OnFlagSelected(flagData);
}

void TeamEditPickFlagElement::ResetSelection() {
    if (selectionImage) selectionImage->setEnabled(false);
}
