/*
 * Turns the results of the last games into a list of openers and runs them one at a time. Start
 * fills the list and then waits for the loading curtain's end event, which calls OpenPopUp for the
 * first entry. Initialize creates the pop-up and hooks its OnPanelDestroy back to OpenPopUp, so
 * each closing pop-up starts the next until the list is empty.
 */
#include "menu/popups/PlayerProgressPopUpsController.h"

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/ui/LoadingCanvasController.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "menu/MenuServices.h"
#include "menu/popups/ProgressPopUp.h"

void PlayerProgressPopUpsController::Start() {
    // The order of these checks is the order on screen, and registration comes last because it
    // does nothing while the list is empty.
    CheckForRateAppPanel();
    CheckRankChange();
    CheckLevelUp();
    CheckIfTeamLevelUp();
    RegisterToLoadingCanvas();
}

void PlayerProgressPopUpsController::OnDestroy() { UnregisterFromLoadingCanvas(); }

void PlayerProgressPopUpsController::CheckForRateAppPanel() {
    Globals* g = Globals::instance();
    if (!g || !g->showRateAppPanel) return;
    // Cleared as soon as it is queued, so the next menu start does not ask again.
    g->showRateAppPanel = false;
    popUpsInitialization.push_back([this] { InitializeRateAppPopUp(); });
}

void PlayerProgressPopUpsController::CheckRankChange() {
    // A lower rank opens nothing.
    Globals* g = Globals::instance();
    if (!g || !g->RankUp) return;
    g->RankUp = false;
    popUpsInitialization.push_back([this] { InitializeNewRankPopUp(); });
}

void PlayerProgressPopUpsController::CheckLevelUp() {
    Globals* g = Globals::instance();
    if (!g || !g->playerExpInfo || g->playerExpInfo->levelGained < 1) return;
    popUpsInitialization.push_back([this] { InitializeNewLevelPopUp(); });
    // Called only after a level gain, so the ranked pop-up is queued right behind the level one.
    CheckIfRankedUnlocked();
}

void PlayerProgressPopUpsController::CheckIfRankedUnlocked() {
    UserPreferences* holder = UserPreferences::FindHolder();
    // Compared for equality: a later level-up, say to 7, does not announce ranked play again.
    if (holder && holder->playerData.jumperData.characterLevel == kRankedUnlockLevel)
        popUpsInitialization.push_back([this] { InitializeRankedUnlockedPopUp(); });
}

void PlayerProgressPopUpsController::CheckIfTeamLevelUp() {
    if (MenuServices::Current().TeamLevelGained() >= 1) popUpsInitialization.push_back([this] { InitializeTeamNewLevelPopUp(); });
}

void PlayerProgressPopUpsController::RegisterToLoadingCanvas() {
    if (popUpsInitialization.empty() || curtainListener_ >= 0) return;
    // The curtain event is static and can outlive this component, so the listener checks its
    // reference first.
    engine::Ref<PlayerProgressPopUpsController> self = this;
    curtainListener_ = LoadingCanvasController::OnLoadingAnimationEnd().Add([self] {
        if (self) self->OpenPopUp();
    });
}

void PlayerProgressPopUpsController::UnregisterFromLoadingCanvas() {
    if (curtainListener_ < 0) return;
    LoadingCanvasController::OnLoadingAnimationEnd().Remove(curtainListener_);
    curtainListener_ = -1;
}

void PlayerProgressPopUpsController::OpenPopUp() {
    // Dropped before anything opens; otherwise a later curtain could open a second pop-up over the
    // first.
    UnregisterFromLoadingCanvas();
    if (popUpsInitialization.empty()) return;
    // Taken off the list before it runs, because Initialize may call OpenPopUp again at once. With
    // rate and rank queued and no rate template, that inner call must find rank at the front.
    std::function<void()> opener = std::move(popUpsInitialization.front());
    popUpsInitialization.pop_front();
    opener();
}

void PlayerProgressPopUpsController::Initialize(const char* path) {
    engine::GameObject* root = engine::Engine::HasTemplate(path) ? engine::Instantiate(path) : nullptr;
    ProgressPopUp* popUp = root ? root->GetComponentInChildren<ProgressPopUp>() : nullptr;
    if (!popUp) {
        engine::Debug::LogWarning(std::string("Progress pop-up ") + path + " is not in the resources; skipped");
        if (root) engine::Destroy(root);
        OpenPopUp();
        return;
    }
    engine::Ref<PlayerProgressPopUpsController> self = this;
    popUp->OnPanelDestroy.Add([self] {
        if (self) self->OpenPopUp();
    });
}

void PlayerProgressPopUpsController::InitializeRateAppPopUp() { Initialize(kRateAppTemplate); }
void PlayerProgressPopUpsController::InitializeNewRankPopUp() { Initialize(kNewRankTemplate); }
void PlayerProgressPopUpsController::InitializeNewLevelPopUp() { Initialize(kNewLevelTemplate); }
void PlayerProgressPopUpsController::InitializeRankedUnlockedPopUp() {
    Initialize(kRankedUnlockedTemplate);
}
void PlayerProgressPopUpsController::InitializeTeamNewLevelPopUp() { Initialize(kTeamLevelUpTemplate); }
