/*
 * Leads the players on from a hill's results by changing what the proceed button does: it opens
 * the general classification, then the next hill or the main menu. The score is settled before the
 * button is bound, so the classification shows finished totals. The running competition is kept in
 * gameInfo.
 */
#include "modes/hotseat/SummaryScreenInGameControllerHotSeat.h"

#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "jump/competition/GameInfo.h"
#include "modes/ModesServices.h"
#include "modes/SummaryScreenInGameGUI.h"

void SummaryScreenInGameControllerHotSeat::SetGameModeText() { SetTranslatedText(gameModeText, "HotSeat"); }

void SummaryScreenInGameControllerHotSeat::SetButtonsActionsWinInSeries2() {
    SetTranslatedText(proceedButtonText, "NextButton");
    // In a series the hill's winner is recorded before anything else, and the total is counted
    // here on the last hill only.
    if (IsNextMapReady()) {
        AddPlayerWinHill();
        // Earlier hills were counted by the model as their second series ended.
        if (gameInfo && gameInfo->getCurrentMap() == gameInfo->getMaxMaps()) gameInfo->calculateGlobalScore(true);
    } else if (gameInfo) {
        gameInfo->calculateGlobalScore(true);
    }
    SetNewListenerForButton(proceedButton, [this] { OnClickButtonShowGlobalScore(); });
}

// Adds one entry at most: if several rows share first place, the earliest in the score list is
// taken.
void SummaryScreenInGameControllerHotSeat::AddPlayerWinHill() {
    if (!gameInfo) return;
    for (const auto& row : gameInfo->getScore())
        if (row && row->position == 1) {
            gameInfo->AddPlayerWinHill({row->EntityName(), row->position});
            return;
        }
    engine::Debug::LogWarning("Hot seat: no one placed first on hill " + gameInfo->hillId);
}

void SummaryScreenInGameControllerHotSeat::OnClickButtonShowGlobalScore() {
    if (!gameInfo) return;
    SetTranslatedText(title, "GeneralClassification");
    SetTranslatedText(subTitle, "HotSeat");
    SetTranslatedText(proceedButtonText, "FbGame_PlayerTurn");
    if (summaryScreenInGameGUI)
        summaryScreenInGameGUI->AddBars(&gameInfo->getGlobalData(), "", 999, RoundType::SHOW_GLOBAL_DATA, GameType::HOTSEAT);
    // With three hills, finishing the second leads on and finishing the third ends the game.
    if (gameInfo->getCurrentMap() >= gameInfo->getMaxMaps()) {
        // The game is over: counted once, then the menu.
        ModesServices::Current().WhatNext();
        SetNewListenerForButton(proceedButton, [this] { OnClickButtonMainMenu(); });
    } else {
        SetNewListenerForButton(proceedButton, [this] { OnClickNextHill(); });
    }
}

// Listeners are cleared first, so a second click cannot skip a hill. The new hill and turn order
// are set before the save, and the active scene is then loaded again.
void SummaryScreenInGameControllerHotSeat::OnClickNextHill() {
    ClearAllListenersFromAllButtons();
    if (!gameInfo) return;
    gameInfo->nextMap();
    gameInfo->shuffleHumanPlayerOrder(true);
    if (UserPreferences* holder = UserPreferences::FindHolder()) holder->Save(false);
    ModesServices::Current().StartLoadingCanvasAnimation(engine::Engine::current().activeScene().name);
}

GeneralClassificationMinatureRibbon SummaryScreenInGameControllerHotSeat::GetRibbonType(int) {
    return GeneralClassificationMinatureRibbon::FIRST_PLACE;
}

// An index without a recorded winner gives an empty text: with two winners, index 2 returns "".
std::string SummaryScreenInGameControllerHotSeat::GetRibbonText(int index) {
    if (!gameInfo || index < 0 || index >= static_cast<int>(gameInfo->playersWinHill.size())) return "";
    return gameInfo->playersWinHill[index].name;
}

std::shared_ptr<engine::Sprite> SummaryScreenInGameControllerHotSeat::GetSpriteHeadGeneralClassification(
    const std::vector<PlayerScoreRef>&, const std::string&) {
    return nullptr;
}
