/*
 * Closes a single-player series in two steps. SetButtonsActionsWinInSeries2 books the rewards and
 * keeps the finished record in prizeDataDTO; the proceed button then runs CreatePrizesMenu, which
 * only hands that record to Globals and starts the prize scene. The rewards are therefore booked
 * before the player presses anything.
 */
#include "modes/SummaryScreenInGameControllerSinglePlayer.h"

#include "core/state/Globals.h"
#include "core/progress/PlayerExp.h"
#include "engine/runtime/Culture.h"
#include "engine/ui/Button.h"
#include "jump/competition/GameInfo.h"
#include "jump/hill/HillsManager.h"
#include "jump/competition/JumpSummary.h"
#include "modes/ModesServices.h"

void SummaryScreenInGameControllerSinglePlayer::SetButtonsActionsWinInSeries2() {
    SetTranslatedText(proceedButtonText, "NextButton");
    prizeDataDTO = CreatePrizeDataDTO();
    SetNewListenerForButton(proceedButton, [this] { CreatePrizesMenu(); });
    ModesServices::Current().WhatNext();
}

// Has lasting effects beyond the returned record: it adds experience and money, may add a chest to
// the inventory and may send the analytics event. A second call for the same game would repeat
// them.
std::shared_ptr<PrizeDataDTO> SummaryScreenInGameControllerSinglePlayer::CreatePrizeDataDTO() {
    if (!gameInfo) return nullptr;
    gameInfo->addExpAndMoney();
    std::vector<PlayerScoreRef> podium = FindPodiumPlayers(gameInfo->getScore());

    std::vector<PrizeTypeItem> items = PlaceItems();

    PlayerScoreRef human = gameInfo->getHumanData();
    std::vector<PrizeTypeLootBox> chests;
    if (human && human->position == 1)
        chests.push_back({LootBoxType::COMMON, ModesServices::Current().AddLootBoxToInventory(LootBoxType::COMMON)});
    CheckConditionsToSendEndGameAnalyticsEvent();

    std::string background = LastHillBackground();
    return std::make_shared<PrizeDataDTO>(podium, human ? human->EntityName() : "", background, items, chests);
}

std::vector<PlayerScoreRef> SummaryScreenInGameControllerSinglePlayer::FindPodiumPlayers(
    const std::vector<PlayerScoreRef>& playersList) {
    std::vector<PlayerScoreRef> podium;
    for (const auto& row : playersList)
        if (row && row->position <= 3) podium.push_back(row);
    // The human's row of the last jump summary joins when off the podium.
    PlayerScoreRef shown = jumpSummary ? jumpSummary->GetPlayerScore() : nullptr;
    // Without a jump summary row the competition's own human row is used. A human in place 12 is
    // appended after the podium; one in place 2 is already in the list and is not added twice.
    if (!shown && gameInfo) shown = gameInfo->getHumanData();
    if (shown && shown->position > 3) podium.push_back(shown);
    return podium;
}

void SummaryScreenInGameControllerSinglePlayer::CreatePrizesMenu() {
    // Clearing the listeners first keeps a second press during the fade from starting the scene
    // change again.
    ClearAllListenersFromAllButtons();
    FadeOut();
    if (globals) globals->prizeDataDTO = prizeDataDTO;
    ModesServices::Current().StartLoadingCanvasAnimation(kPrizeScene);
}

void SummaryScreenInGameControllerSinglePlayer::CheckConditionsToSendEndGameAnalyticsEvent() {
    PlayerScoreRef human = gameInfo ? gameInfo->getHumanData() : nullptr;
    // Only a podium finish on a hill whose stored best was below the podium is reported: place 2
    // with a best of 5 passes, with a best of 3 it does not. A null gameInfo also ends here,
    // before hillId is read.
    if (!human || human->position > 3 || !globals || globals->lastPlayedHillBestRankingPosition <= 3) return;
    if (auto id = engine::Culture::ParseInt(gameInfo->hillId)) ModesServices::Current().OnLevelFinished(static_cast<int>(*id));
}
