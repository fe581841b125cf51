/*
 * Runs the room's player summary: its title, the buttons that swap it for the outfits, skills or
 * equipment panel, and the labels for level, name, rank and travel distance. Opening a panel hides
 * this one, and that panel's closed event brings it back. The labels are separate components that
 * read the save or the rank services once, when they awake or start, and fall back to plain
 * defaults when those are absent.
 */
#include "character/room/PlayerDataPanel.h"

#include "character/room/DevelopmentPanels.h"
#include "character/room/DevelopmentRoomServices.h"
#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/StringFormater.h"
#include "core/ui/UiWidgets.h"
#include "core/ui/WidgetAnimations.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIPlayerDataPanel::Awake() { panelAnimation = GetComponent<UIPlayerDevelopementPanelAnimation>(); }

// The handlers capture this, so their handles are kept for OnDisable to remove; each enable must
// be paired with a disable or one close would call ShowPanel twice.
void UIPlayerDataPanel::OnEnable() {
    outfitsClosed = UIOutfitsPanel::OnOutfitsUIClosed().Add([this] { ShowPanel(); });
    skillsClosed = UISkillsPanel::OnSkillsUIClosed().Add([this] { ShowPanel(); });
    equipmentClosed = UIEquipmentPanel::OnEquipmentUIClosed().Add([this] { ShowPanel(); });
}

void UIPlayerDataPanel::OnDisable() {
    UIOutfitsPanel::OnOutfitsUIClosed().Remove(outfitsClosed);
    UISkillsPanel::OnSkillsUIClosed().Remove(skillsClosed);
    UIEquipmentPanel::OnEquipmentUIClosed().Remove(equipmentClosed);
}

void UIPlayerDataPanel::Start() {
    SetTitle();
    if (auto& update = DevelopmentRoomServices::Get().updateRankPoints) update();
}

// Shared path of the three buttons. The flag is set on the first press and cleared by
// ResetButtonPress after kDebounce seconds, so a quick second press cannot open another panel
// while this one is hiding.
template <class Open>
void UIPlayerDataPanel::OnButton(Open open) {
    if (buttonClicked) return;
    open();
    HidePanel();
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    buttonClicked = true;
    StartCoroutine(ResetButtonPress());
}

void UIPlayerDataPanel::OnOutfitsButtonPressed() {
    OnButton([] { UIOutfitsPanel::ShowPanel(nullptr); });
}
void UIPlayerDataPanel::OnSkillsButtonPressed() {
    OnButton([] { UISkillsPanel::ShowPanel(nullptr); });
}
void UIPlayerDataPanel::OnEquipmentsButtonPressed() {
    OnButton([] { UIEquipmentPanel::ShowPanel(nullptr); });
}

void UIPlayerDataPanel::ShowPanel() {
    if (panelAnimation) panelAnimation->ShowPanel(nullptr);
    SetTitle();
}

void UIPlayerDataPanel::HidePanel() {
    if (panelAnimation) panelAnimation->HidePanel(nullptr);
}

void UIPlayerDataPanel::SetTitle() {
    auto* title = engine::FindObjectOfType<UITitlePanel>();
    UserPreferences* holder = UserPreferences::FindHolder();
    if (title && holder) title->SetTitle(holder->playerData.playerName);
}

engine::Routine UIPlayerDataPanel::ResetButtonPress() {
    co_await engine::WaitForSeconds(kDebounce);
    buttonClicked = false;
}

void UISetPlayerLevel::Start() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (playerLevelText)
        playerLevelText->text = holder ? std::to_string(holder->playerData.jumperData.characterLevel) : "1";
    Globals* globals = Globals::instance();
    // Without the globals, the experience table or a save, the ring is left as it was. Otherwise
    // 30 experience towards a next level of 120 gives 0.25.
    if (!levelProgress || !globals || !holder || !globals->playerExpInfo) return;
    LevelExp next = globals->playerExpInfo->getNextLevel();
    // A row asking for no experience is reached already: a full ring, not a division by zero.
    float progress = next.exp > 0 ? static_cast<float>(holder->playerData.jumperData.currentExp) / static_cast<float>(next.exp) : 1.0f;
    levelProgress->Progress(progress);
}

void UISetPlayerName::Awake() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    UserPreferences* holder = UserPreferences::FindHolder();
    text->text = holder ? holder->playerData.playerName : "";
}

// Each service function is tested on its own, because calling an empty std::function throws. With
// none set, the ring shows 0 and the unranked picture and name appear.
void UISetPlayerRank::Start() {
    auto& ranks = DevelopmentRoomServices::Get();
    if (rankedProgress) rankedProgress->Progress(ranks.currentRankProgress ? ranks.currentRankProgress() : 0.0f);
    if (rankedImage) {
        rankedImage->sprite = ranks.rankIcon ? ranks.rankIcon(false) : engine::SpriteLibrary::Load("RanksImages/rank_unranked");
        // Must follow the sprite assignment, since the native size is taken from the current
        // sprite.
        rankedImage->SetNativeSize();
    }
    if (rankNameText) rankNameText->text = ranks.currentRankName ? ranks.currentRankName() : UiWidgets::Text("Rank0");
}

void UISetTravelDistance::Start() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    UserPreferences* holder = UserPreferences::FindHolder();
    // Without a save the label still reads 0 followed by the distance suffix.
    std::string number = holder ? core::StringFormater::NumberTousandSpaces(holder->playerData.jumperData.travelDistance) : "0";
    text->text = number + UiWidgets::Text("DistanceSuffix");
}
