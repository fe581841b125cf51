/*
 * Takes the player from a hill's results through the general classification to the next hill, or
 * after the last one to the prize scene. Two records move together: gameInfo holds the running
 * competition, and the TourData found through tour holds the saved progress. Leaving for the next
 * hill or the menu goes through SaveHillFinished, while CreatePrizesMenuTournament resets the
 * progress. The global score has to be calculated before either, because the saved classification
 * is taken from it.
 */
#include "modes/tournaments/SummaryScreenInGameControllerTournament.h"

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/io/IniFile.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/competition/GameInfo.h"
#include "jump/hill/HillsManager.h"
#include "modes/ModesServices.h"
#include "modes/SummaryScreenInGameGUI.h"
#include "modes/tournaments/Tournaments.h"

// tour can be null after this, so the methods that use it test it first.
void SummaryScreenInGameControllerTournament::Awake() {
    SummaryScreenInGameController::Awake();
    tour = Tournaments::Find();
}

// False without a gameInfo as well as before the last hill.
bool SummaryScreenInGameControllerTournament::IsLastHill() const {
    return gameInfo && gameInfo->getCurrentMap() == gameInfo->getMaxMaps();
}

// The saved hill counts from 0, so 2 saved of 7 reads "3 / 7". Without a saved tour the number
// comes from gameInfo, and a tournament missing from the catalogue shows 0 as its total. Nothing
// is written while the counter is hidden.
void SummaryScreenInGameControllerTournament::SetCurrentMapValue() {
    SummaryScreenInGameController::SetCurrentMapValue();
    engine::GameObject* counter = engine::FindDeepChildObject(gameObject(), "HillName (1)");
    if (!counter || !counter->activeInHierarchy() || !gameInfo) return;
    TourData* data = tour ? tour->Tour(gameInfo->tourID) : nullptr;
    int saved = data ? data->currentHill : gameInfo->currentHill;
    engine::IniFile catalogue = engine::IniFile::FromResource(Tournaments::kCatalogue);
    int hills = catalogue.GetInt("turniej_" + std::to_string(gameInfo->tourID), "numberOfHills", 0);
    if (auto* text = counter->GetComponentInChildren<engine::Text>(true))
        text->text = std::to_string(saved + 1) + " / " + std::to_string(hills);
}

void SummaryScreenInGameControllerTournament::SetGameModeText() {
    if (gameInfo) SetTranslatedText(gameModeText, TournamentTextId(gameInfo->tourID));
}

void SummaryScreenInGameControllerTournament::SetButtonsActionsLose() {
    if (retryButton) retryButton->gameObject()->SetActive(false);  // no retry in a tournament
    if (proceedButton) proceedButton->gameObject()->SetActive(true);
    SetTranslatedText(proceedButtonText, "NextButton");
    // Counted before the buttons are bound, because both ways out save the classification.
    if (gameInfo) gameInfo->calculateGlobalScore(false);
    SetNewListenerForButton(proceedButton, [this] { OnClickButtonShowGlobalScore(); });
    // After the last hill the only way on is through the prizes. Leaving by the back button would
    // run SaveHillFinished and move currentHill past the end, from 6 to 7 in a tournament of
    // seven.
    if (IsLastHill())
        DisableBackButton();
    else
        SetNewListenerForButton(backToMenuButton, [this] { OnClickMainMenuTournament(); });
}

void SummaryScreenInGameControllerTournament::SetButtonsActionsWinInSeries2() {
    SetTranslatedText(proceedButtonText, "NextButton");
    // The score of a series is counted here; that of a single hill waits for
    // CreatePrizesMenuTournament.
    if (IsNextMapReady()) {
        if (gameInfo) gameInfo->calculateGlobalScore(true);
        if (IsLastHill())
            DisableBackButton();
        else
            SetNewListenerForButton(backToMenuButton, [this] { OnClickMainMenuTournament(); });
        SetNewListenerForButton(proceedButton, [this] { OnClickButtonShowGlobalScore(); });
    } else {
        // One hill: its standings are the final ones.
        SetNewListenerForButton(proceedButton, [this] { CreatePrizesMenuTournament(); });
    }
}

void SummaryScreenInGameControllerTournament::OnClickButtonShowGlobalScore() {
    if (!gameInfo) return;
    SetTranslatedText(title, "GeneralClassification");
    SetTranslatedText(subTitle, TournamentTextId(gameInfo->tourID));
    SetTranslatedText(proceedButtonText, "NextButton");
    PlayerScoreRef human = gameInfo->getHumanData();
    if (summaryScreenInGameGUI)
        summaryScreenInGameGUI->AddBars(&gameInfo->getGlobalData(), human ? human->EntityName() : "", 999,
                                        RoundType::SHOW_GLOBAL_DATA, GameType::TOURNAMENT);
    // The classification leads to the prizes after the last hill and to the next hill otherwise.
    if (IsLastHill())
        SetNewListenerForButton(proceedButton, [this] { CreatePrizesMenuTournament(); });
    else
        SetNewListenerForButton(proceedButton, [this] { OnClickNextHill(); });
}

// Clears the listeners before it counts, so a double click cannot add the same hill twice. Without
// a saved tour it logs an error and the caller still goes on.
void SummaryScreenInGameControllerTournament::SaveHillFinished() {
    ClearAllListenersFromAllButtons();
    if (!gameInfo) return;
    if (TourData* data = tour ? tour->Tour(gameInfo->tourID) : nullptr) {
        data->currentHill += 1;
        data->classification = CopyPlayerList(gameInfo->getGlobalData());
        tour->Save();
    } else {
        engine::Debug::LogError("Tournament " + std::to_string(gameInfo->tourID) + ": no saved progress to write");
    }
}

// The save comes before nextMap, so it takes the classification as it stood at the end of this
// hill.
void SummaryScreenInGameControllerTournament::OnClickNextHill() {
    SaveHillFinished();
    if (!gameInfo) return;
    gameInfo->nextMap();
    if (uprefs) uprefs->Save(false);
    ModesServices::Current().StartLoadingCanvasAnimation(engine::Engine::current().activeScene().name);
}

// Moves the saved progress on but leaves gameInfo at the finished hill.
void SummaryScreenInGameControllerTournament::OnClickMainMenuTournament() {
    SaveHillFinished();
    OnClickButtonMainMenu();
}

void SummaryScreenInGameControllerTournament::CreatePrizesMenuTournament() {
    ClearAllListenersFromAllButtons();
    if (!gameInfo) return;
    ModesServices::Current().WhatNext();
    // A one-hill tournament reaches here before any classification was counted.
    if (gameInfo->globalScore.empty()) gameInfo->calculateGlobalScore(true);
    // The prize record shows this award only (nothing left from an earlier game).
    std::shared_ptr<PlayerExp> exp = globals ? globals->playerExpInfo : nullptr;
    if (exp) exp->expGained = exp->moneyGainedFromPosition = 0;
    gameInfo->addExpAndMoney();
    // The rows on the summary screen are preferred; the global data stands in when there is no
    // screen.
    std::vector<PlayerScoreRef> players =
        summaryScreenInGameGUI ? summaryScreenInGameGUI->GetAllPlayerScore() : gameInfo->getGlobalData();
    PlayerScoreRef human;
    // The first row with a unique_id of 0 or more is taken as the player; human stays null if
    // there is none.
    for (const auto& row : players)
        if (row && row->unique_id >= 0) {
            human = row;
            break;
        }
    // A win is counted for first place only, but the progress goes back to hill 0 with an empty
    // classification whatever the place.
    if (TourData* data = tour ? tour->Tour(gameInfo->tourID) : nullptr) {
        if (human && human->position == 1) data->timesWon += 1;
        data->currentHill = 0;
        data->classification.clear();
        tour->Save();
    }
    // Stored before the prize scene starts to load, so the data is ready for it.
    if (globals) globals->prizeDataDTO = CreatePrizeDataDTO(players, human);
    FadeOut();
    ModesServices::Current().StartLoadingCanvasAnimation(kPrizeScene);
}

// Keeps the rows placed third or better and adds the player after them if placed lower: a player
// in seventh gives 1, 2, 3, 7. One already among the first three is not added twice.
std::vector<PlayerScoreRef> SummaryScreenInGameControllerTournament::FindPodiumPlayers(
    const std::vector<PlayerScoreRef>& playersList, const PlayerScoreRef& human) {
    std::vector<PlayerScoreRef> podium;
    for (const auto& row : playersList)
        if (row && row->position <= 3) podium.push_back(row);
    if (human && human->position > 3) podium.push_back(human);
    return podium;
}

// Also changes the inventory: a win adds an epic chest during the call, so a second call would add
// another. Without a first place the chest list stays empty.
std::shared_ptr<PrizeDataDTO> SummaryScreenInGameControllerTournament::CreatePrizeDataDTO(
    const std::vector<PlayerScoreRef>& players, const PlayerScoreRef& human) {
    std::vector<PrizeTypeItem> items = PlaceItems();
    std::vector<PrizeTypeLootBox> chests;
    if (human && human->position == 1)
        chests.push_back({LootBoxType::EPIC, ModesServices::Current().AddLootBoxToInventory(LootBoxType::EPIC)});
    std::string background = LastHillBackground();
    PlayerScoreRef named = gameInfo ? gameInfo->getHumanData() : nullptr;
    return std::make_shared<PrizeDataDTO>(FindPodiumPlayers(players, human), named ? named->EntityName() : "",
                                          background, items, chests);
}

// Takes away the button's clicks and its look, including inactive children, but leaves the object
// itself active.
void SummaryScreenInGameControllerTournament::DisableBackButton() {
    if (!backToMenuButton) return;
    backToMenuButton->onClick.RemoveAllListeners();
    backToMenuButton->interactable = false;
    backToMenuButton->setEnabled(false);
    engine::GameObject* o = backToMenuButton->gameObject();
    for (auto* image : o->GetComponentsInChildren<engine::Image>(true)) image->setEnabled(false);
    for (auto* text : o->GetComponentsInChildren<engine::Text>(true)) text->setEnabled(false);
}
