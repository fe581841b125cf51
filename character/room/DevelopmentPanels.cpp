/*
 * Runs the room's panels: how they slide and fade, how they join and leave the back stack, and how
 * they get the jumper record they edit. A panel is opened through a static ShowPanel, which
 * instantiates its template, hands it the record and only then shows it. Closing fades it out,
 * takes it off the back stack and raises an event kept in a shared service, so listeners need no
 * pointer to the panel. Leaving the room compares the player's state with a snapshot from Start to
 * decide on a save. The counters read the player's purchases and the skin catalogue each time they
 * refresh.
 */
#include "character/room/DevelopmentPanels.h"

#include <algorithm>

#include "character/SkinsManager.h"
#include "character/room/DevelopmentRoomServices.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// The bars' binding lives with the bars; the panels only hand the record down.
#include "character/room/InfoAboutBarData.h"

namespace {

// The closed events belong to one run of the engine, like every listener of its scenes.
struct ClosedEvents {
    engine::Event<> outfits, skills, equipment;
};
ClosedEvents& Events() { return engine::Services::Get<ClosedEvents>(); }

void PlayButtonSound() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

// Null while there is no Globals, so callers test the result before they register or unregister.
BackManager* Back() {
    Globals* globals = Globals::instance();
    return globals ? globals->backManager.get() : nullptr;
}

}  // namespace

// ---- slide animation

void UIPlayerDevelopementPanelAnimation::Awake() {
    // The starting progress is taken from the group's alpha: a panel built with alpha 0 counts as
    // hidden and can slide in at Start, while one without a group counts as shown, and ShowPanel
    // then returns at once.
    panelRect = gameObject()->rectTransform();
    panelCanvas = GetComponent<engine::Canvas>();
    panelCanvasGroup = GetComponent<engine::CanvasGroup>();
    animationProgress = panelCanvasGroup ? panelCanvasGroup->alpha : 1.0f;
}

void UIPlayerDevelopementPanelAnimation::Start() {
    if (showOnStart) ShowPanel(nullptr);
}

// Starts from the current progress, so a half-finished hide turns round without a jump, and the
// time shrinks with the way left: at progress 0.4 it takes 0.3 * 0.6 = 0.18 s. On a panel already
// at 1 the callback is neither stored nor called.
void UIPlayerDevelopementPanelAnimation::ShowPanel(std::function<void()> onVisible) {
    if (animationProgress == 1.0f) return;
    onPanelVisible = std::move(onVisible);
    // The running tween must go first, or a show and a hide would both write animationProgress.
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), animationProgress, 1.0f, animationTime * (1 - animationProgress))
        .setDelay(0.1f)
        .onUpdate([this](float p) { SetPanelState(p); })
        .onComplete([this] { UpdateCanvasState(); });
    // The canvas is switched on now, not at the end, or the whole slide would run unseen.
    SetCanvasState(true);
}

// Mirrors ShowPanel with the time scaled by the progress itself: from 0.4 it takes 0.12 s. The
// canvas stays enabled until the tween completes.
void UIPlayerDevelopementPanelAnimation::HidePanel(std::function<void()> onInvisible) {
    if (animationProgress == 0.0f) return;
    onPanelInvisible = std::move(onInvisible);
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), animationProgress, 0.0f, animationTime * animationProgress)
        .setDelay(0.1f)
        .onUpdate([this](float p) { SetPanelState(p); })
        .onComplete([this] { UpdateCanvasState(); });
}

void UIPlayerDevelopementPanelAnimation::SetPanelState(float progress) {
    animationProgress = engine::Mathf::Clamp01(progress);
    UpdatePanelUI();
}

void UIPlayerDevelopementPanelAnimation::UpdatePanelUI() {
    if (panelRect) panelRect->anchoredPosition = hidePosition + (showPosition - hidePosition) * animationProgress;
    if (panelCanvasGroup) panelCanvasGroup->alpha = animationProgress;
}

void UIPlayerDevelopementPanelAnimation::UpdateCanvasState() {
    SetCanvasState(animationProgress != 0);
    OnAnimationEndCallback();
}

void UIPlayerDevelopementPanelAnimation::SetCanvasState(bool state) {
    if (panelCanvas) panelCanvas->setEnabled(state);
    if (!state && destroyOnEnd) engine::Destroy(gameObject());
}

void UIPlayerDevelopementPanelAnimation::OnAnimationEndCallback() {
    if (animationProgress == 1.0f && onPanelVisible) {
        // The member is emptied before the call, so a callback that starts another show or hide
        // can store a new callback without it being wiped afterwards.
        auto callback = std::move(onPanelVisible);
        onPanelVisible = nullptr;
        callback();
    } else if (animationProgress == 0.0f && onPanelInvisible) {
        auto callback = std::move(onPanelInvisible);
        onPanelInvisible = nullptr;
        callback();
    }
}

// ---- title

void UITitlePanel::Awake() { textPanel = GetComponent<engine::Text>(); }

// The first title appears at once, as there is nothing to fade out. A later one only starts the
// fade; the text is swapped when that ends.
void UITitlePanel::SetTitle(const std::string& title) {
    if (title == currentTitle) return;
    if (currentTitle.empty()) {
        if (textPanel) textPanel->text = title;
        SetProgress(1);
    } else {
        SetTitleAnimation();
    }
    // Set after the branch, which needs the old value. ShowNewTitle reads this member when the
    // fade-out completes, so if B and then C arrive while A is fading, A is followed directly by
    // C.
    currentTitle = title;
}

void UITitlePanel::SetProgress(float p) {
    progress = p;
    if (textPanel) textPanel->color.a = p;
}

void UITitlePanel::SetTitleAnimation() {
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), progress, 0.0f, 0.3f)
        .onUpdate([this](float p) { SetProgress(p); })
        .onComplete([this] { ShowNewTitle(); });
}

void UITitlePanel::ShowNewTitle() {
    if (textPanel) textPanel->text = currentTitle;
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), progress, 1.0f, 0.3f).onUpdate([this](float p) { SetProgress(p); });
}

void UITitlePanel::SetSceneTitle(const std::string& title) {
    if (auto* panel = engine::FindObjectOfType<UITitlePanel>()) panel->SetTitle(title);
}

// ---- leaving the room

void UIPlayerDevelopementPanelBackAction::Awake() {
    if (auto* back = Back()) back->RegisterObject(this);
}

// The snapshot that OnBackAction compares with: a change that is undone before leaving gives an
// equal string and no save.
void UIPlayerDevelopementPanelBackAction::Start() {
    if (auto* holder = UserPreferences::FindHolder()) playerSkinsAndSkillsString = holder->GetStringOfPlayerSkinsAndSkills();
}

void UIPlayerDevelopementPanelBackAction::OnBackAction() {
    // Leaving takes time under the curtain, so further presses are ignored once the change has
    // begun.
    if (isSceneChanging) return;
    if (auto* holder = UserPreferences::FindHolder())
        if (holder->GetStringOfPlayerSkinsAndSkills() != playerSkinsAndSkillsString) holder->Save(true);
    if (auto* curtain = engine::FindObjectOfType<LoadingCanvasController>())
        curtain->StartLoadingCanvasAnimation(kMenuScene);
    else if (engine::Engine::HasScene(kMenuScene))
        engine::Engine::current().LoadScene(kMenuScene);
    isSceneChanging = true;
    PlayButtonSound();
}

void UIPlayerDevelopementPanelBackAction::ForceBackAction() {
    if (auto* back = Back()) back->InvokeBackAction();
}

// ---- the three panels

void UIDevelopementPanel::Awake() { panelAnimations = GetComponent<CanvasPanelAnimation>(); }

// Registering puts the panel on the back stack, so back presses can reach it; HidePanel takes it
// off again.
void UIDevelopementPanel::Show() {
    if (auto* back = Back()) back->RegisterObject(this);
    if (panelAnimations) panelAnimations->FadeIn();
    OnShown();
}

void UIDevelopementPanel::HidePanel() {
    if (panelAnimations) panelAnimations->FadeOut();
    if (auto* back = Back()) back->UnregisterObject(this);
}

// Unlike HidePanel alone, this also tells the listeners that the panel has closed.
void UIDevelopementPanel::Hide() {
    HidePanel();
    ClosedEvent().Invoke();
}

void UIDevelopementPanel::OnBackAction() {
    // Still fading in (or out): the press is consumed.
    if (!panelAnimations || !panelAnimations->Interactable()) return;
    Hide();
    PlayButtonSound();
}

// The definition can stay in this source file because the ShowPanel functions below are what
// instantiate it. The record is passed on by address, so edits go straight into it and it must
// outlive the panel.
template <class T>
T* UIDevelopementPanel::Open(const char* path, JumperData* target) {
    if (!target) {
        UserPreferences* holder = UserPreferences::FindHolder();
        if (!holder) {
            engine::Debug::LogError(std::string(path) + ": no player record to edit");
            return nullptr;
        }
        target = &holder->playerData.jumperData;
    }
    // Done before the new panel is made, or the search would find that one too. The whole root
    // goes, since the component may sit deeper in the template.
    for (T* old : engine::FindObjectsOfType<T>()) engine::Destroy(old->transform()->root()->gameObject());
    engine::GameObject* object = engine::Instantiate(path);
    T* panel = object ? object->GetComponentInChildren<T>() : nullptr;
    if (!panel) {
        engine::Debug::LogError(std::string(path) + ": no such panel template");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // The record comes before Show, so that it is already in place when OnShown runs and the
    // buttons become usable.
    panel->InitializeJumper(*target);
    panel->Show();
    return panel;
}

engine::Event<>& UIOutfitsPanel::OnOutfitsUIClosed() { return Events().outfits; }
engine::Event<>& UISkillsPanel::OnSkillsUIClosed() { return Events().skills; }
engine::Event<>& UIEquipmentPanel::OnEquipmentUIClosed() { return Events().equipment; }

UIOutfitsPanel* UIOutfitsPanel::ShowPanel(JumperData* targetJumper) { return Open<UIOutfitsPanel>(kTemplate, targetJumper); }
UISkillsPanel* UISkillsPanel::ShowPanel(JumperData* targetJumper) { return Open<UISkillsPanel>(kTemplate, targetJumper); }
UIEquipmentPanel* UIEquipmentPanel::ShowPanel(JumperData* targetJumper) {
    return Open<UIEquipmentPanel>(kTemplate, targetJumper);
}

void UILevelBarsPanel::InitializeJumper(JumperData& jumper) {
    for (InfoAboutBarData* bar : gameObject()->GetComponentsInChildren<InfoAboutBarData>()) bar->InitializeJumperData(jumper);
}

void UIOutfitsPanel::SetTitle() { UITitlePanel::SetSceneTitle(UiWidgets::Text("clothesMenuLabel")); }

void UIOutfitsPanel::OnHelmetsButtonPressed() { OpenGrid(static_cast<int>(DevelopmentRoomServices::Grid::Helmets)); }
void UIOutfitsPanel::OnSuitsButtonPressed() { OpenGrid(static_cast<int>(DevelopmentRoomServices::Grid::Suits)); }
void UIOutfitsPanel::OnSkisButtonPressed() { OpenGrid(static_cast<int>(DevelopmentRoomServices::Grid::Skis)); }
void UIOutfitsPanel::OnSetsButtonPressed() { OpenGrid(static_cast<int>(DevelopmentRoomServices::Grid::Sets)); }
void UIOutfitsPanel::OnTrailsButtonPressed() { OpenGrid(static_cast<int>(DevelopmentRoomServices::Grid::Trails)); }

// The grid number indexes the table of registered openers, so it must be a valid Grid value. With
// no opener or no record the press does nothing and the panel stays open.
void UIOutfitsPanel::OpenGrid(int grid) {
    if (buttonClicked) return;
    auto& open = DevelopmentRoomServices::Get().openGrid[static_cast<size_t>(grid)];
    if (!open || !jumperData) return;
    open(*jumperData);
    // HidePanel rather than Hide: the panel gives way to a grid, and the closed event isn't
    // raised.
    HidePanel();
    PlayButtonSound();
    AnalyticsController::PlayerDevelopementEvents(grid == static_cast<int>(DevelopmentRoomServices::Grid::Sets)
                                                      ? AnalyticsController::PlayerDevelopementEvent::SetsButtonPressed
                                                      : AnalyticsController::PlayerDevelopementEvent::PartButtonPressed);
    buttonClicked = true;
    StartCoroutine(ResetButtonPress());
}

engine::Routine UIOutfitsPanel::ResetButtonPress() {
    co_await engine::WaitForSeconds(kDebounce);
    buttonClicked = false;
}

// ---- counters

void UIOutfirstProgress::Start() {
    UpdateOutffitProgress();
    initialized = true;
}

// The first enabling comes before Start and is passed over, as the target part and the text may
// not be assigned yet. Later enablings refresh the count.
void UIOutfirstProgress::OnEnable() {
    if (initialized) UpdateOutffitProgress();
}

void UIOutfirstProgress::UpdateOutffitProgress() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder || !outfitProgressText) return;
    int owned = holder->playerData.purchaseItemsData.GetPurchasedSkinsPartsCount(targetSkinParts);
    // The total includes the VIP item: 20 normal helmets give 21. Without a catalogue it is 0.
    int total = SkinsManager::instance() ? SkinsManager::instance()->GetSkinPartCount(targetSkinParts) : 0;
    outfitProgressText->text = std::to_string(owned) + "/" + std::to_string(total);
}

void UISetsProgress::Start() {
    UpdateOutffitProgress();
    initialized = true;
}

void UISetsProgress::OnEnable() {
    if (initialized) UpdateOutffitProgress();
}

void UISetsProgress::UpdateOutffitProgress() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder || !outfitProgressText) return;
    auto owned = holder->playerData.purchaseItemsData.GetPurchasedSetsData().size();
    int total = SkinsManager::instance() ? SkinsManager::instance()->GetSetsCount() : 0;
    outfitProgressText->text = std::to_string(owned) + "/" + std::to_string(total);
}
