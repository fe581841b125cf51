/*
 * Ends a friends game by building the prize record and then loading the prize scene.
 * CreatePrizesMenu keeps that order and reaches CreatePrizeDataDTO through a virtual call, so a
 * derived screen can change the prizes without repeating the fade and the scene change.
 */
#include "modes/SummaryScreenInGameControllerFriendsGame.h"

#include "core/progress/PlayerExp.h"
#include "core/state/Globals.h"
#include "jump/competition/GameInfo.h"
#include "modes/ModesServices.h"
#include "modes/PrizeDataDTO.h"

void SummaryScreenInGameControllerFriendsGame::SetGameModeText() { SetTranslatedText(gameModeText, "RivalryFbGame"); }

void SummaryScreenInGameControllerFriendsGame::CreatePrizesMenu() {
    if (!gameInfo) return;
    gameInfo->getGlobalData();
    FadeOut();
    CreatePrizeDataDTO(podium);
    ModesServices::Current().StartLoadingCanvasAnimation(kPrizeScene);
}

void SummaryScreenInGameControllerFriendsGame::CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podiumPlayers) {
    // Checked again because this method is public and can be called without CreatePrizesMenu.
    if (!gameInfo) return;
    std::vector<PrizeTypeItem> items = PlaceItems();
    PlayerScoreRef human = gameInfo->getHumanData();
    std::vector<PrizeTypeLootBox> chests;
    // No draw is made here: place 2 gets the items and no chest.
    if (human && human->position == 1)
        chests.push_back({LootBoxType::COMMON, ModesServices::Current().AddLootBoxToInventory(LootBoxType::COMMON)});
    auto record = std::make_shared<PrizeDataDTO>(podiumPlayers, human ? human->EntityName() : "",
                                                 LastHillBackground(), items, chests);
    if (globals) globals->prizeDataDTO = record;
}
