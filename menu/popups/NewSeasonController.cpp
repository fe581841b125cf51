/*
 * Runs the new-season pop-up from creation to removal. Awake fetches the shared state and sets the
 * first press handler; Start grants and saves the reward, registers for the back action and fills
 * in the figures. OnBackButton holds the current stage: it runs ShowSeasonWinner, then HidePanel,
 * and is then empty. OnBackAction checks okButtonEnabled before it runs the handler, so a press
 * during a lock does nothing.
 */
#include "menu/popups/NewSeasonController.h"

#include <string>

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/BackManager.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "menu/display/PanelMovingAnimation.h"

NewSeasonController* NewSeasonController::Open() {
    // The clone's name is the test for a pop-up already open, so kObjectName must stay the
    // template's root name with "(Clone)" added.
    if (!engine::Engine::HasTemplate(kTemplate) || engine::GameObject::Find(kObjectName)) return nullptr;
    engine::GameObject* root = engine::Instantiate(kTemplate);
    return root ? root->GetComponentInChildren<NewSeasonController>() : nullptr;
}

void NewSeasonController::Awake() {
    globals = Globals::instance();
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    OnBackButton = [this] { ShowSeasonWinner(); };
    activePanel = newSeasonPanel;
}

void NewSeasonController::Start() {
    // Looked up before GiveReward, which refreshes the coin and point displays through it.
    moneyAndPointsUpdater = engine::FindObjectOfType<MoneyAndPointsUpdater>();
    // BuildNewSeason assigns newSeasonPanel after adding this component, so an Awake run at that
    // moment would have left activePanel empty.
    if (!activePanel) activePanel = newSeasonPanel;
    GiveReward();
    if (globals) backManager_ = globals->backManager;
    if (backManager_) backManager_->RegisterObject(this);
    if (globals) {
        if (CoinsPrizeValueText) CoinsPrizeValueText->text = "+" + std::to_string(globals->newSeasonsCoinsValue);
        if (GemsPrizeValueText) GemsPrizeValueText->text = "+" + std::to_string(globals->newSeasonsGemsValue);
        if (CardsPrizeValueText) CardsPrizeValueText->text = "+" + std::to_string(globals->newSeasonsCardSetValue);
    }
    if (auto* fade = GetComponent<CanvasPanelAnimation>()) fade->FadeIn();
    StartCoroutine(RebuildRoutine());
}

// Given before any press: the reward stays even if the game closes with the pop-up open.
void NewSeasonController::GiveReward() {
    if (!userPreferences || !globals) return;
    PlayerDataNew& data = userPreferences->playerData;
    // Set together with the amounts, so one save records both the reward and the fact that it was
    // given.
    data.newSeasonInfoShown = true;
    data.money = engine::Mathf::AddSaturated(data.money, globals->newSeasonsCoinsValue);
    data.jumperData.unusedPoints =
        engine::Mathf::AddSaturated(data.jumperData.unusedPoints, globals->newSeasonsGemsValue);
    data.cardsSet = engine::Mathf::AddSaturated(data.cardsSet, globals->newSeasonsCardSetValue);
    userPreferences->Save(false);
    if (moneyAndPointsUpdater) {
        moneyAndPointsUpdater->updateMoney();
        moneyAndPointsUpdater->updatePoints();
    }
}

engine::Routine NewSeasonController::RebuildRoutine() {
    co_await engine::WaitForEndOfFrame{};
    if (auto* rt = gameObject()->rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void NewSeasonController::OnBackAction() {
    if (okButtonEnabled && OnBackButton) OnBackButton();
}

void NewSeasonController::ShowSeasonWinner() {
    if (activePanel) activePanel->HidePanel();
    if (lastSeasonWinnerPanel) {
        lastSeasonWinnerPanel->ShowPanel();
        activePanel = lastSeasonWinnerPanel;
    }
    // Locks presses for kPressLock, one second, so a quick double press cannot close the winner
    // page just as it appears.
    okButtonEnabled = false;
    StartCoroutine(UnlockRoutine());
    OnBackButton = [this] { HidePanel(); };
}

engine::Routine NewSeasonController::UnlockRoutine() {
    co_await engine::WaitForSecondsRealtime(kPressLock);
    okButtonEnabled = true;
}

void NewSeasonController::HidePanel() {
    okButtonEnabled = false;
    OnBackButton = nullptr;
    // With a fade, removal is left to its destroyOnHide, which BuildNewSeason sets; without one
    // the object is destroyed here.
    if (auto* fade = GetComponent<CanvasPanelAnimation>()) fade->FadeOut();
    else engine::Destroy(gameObject());
}

void NewSeasonController::OnDestroy() {
    if (backManager_) backManager_->UnregisterObject(this);
}
