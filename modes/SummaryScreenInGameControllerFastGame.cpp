/*
 * Moves a quick online game on after each hill and turns its final standings into a prize record.
 * Both steps do nothing without gameInfo. OnClickNextHill advances the competition, saves the
 * preferences and loads the active scene again. CreatePrizesMenu gathers the items and a possible
 * chest, leaves the record in Globals and starts the prize scene, so podium has to be filled
 * before it is called.
 */
#include "modes/SummaryScreenInGameControllerFastGame.h"

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/GameInfo.h"
#include "jump/hill/HillsManager.h"
#include "modes/IRankingGainSource.h"
#include "modes/ModesServices.h"
#include "modes/PrizeDataDTO.h"

SummaryScreenInGameControllerFastGame::SummaryScreenInGameControllerFastGame()
    : drawPercent([] { return engine::Random::Range(0.0f, 100.0f); }) {}

void SummaryScreenInGameControllerFastGame::SetGameModeText() { SetTranslatedText(gameModeText, "FastGame"); }

void SummaryScreenInGameControllerFastGame::OnClickNextHill() {
    if (!gameInfo) return;
    gameInfo->nextMap();
    if (UserPreferences* holder = UserPreferences::FindHolder()) holder->Save(false);
    ModesServices::Current().StartLoadingCanvasAnimation(engine::Engine::current().activeScene().name);
}

void SummaryScreenInGameControllerFastGame::CreatePrizesMenu() {
    if (!gameInfo) return;
    gameInfo->getGlobalData();
    FadeOut();
    std::vector<PrizeTypeItem> items = PlaceItems();

    PlayerScoreRef human = gameInfo->getHumanData();
    int place = human ? human->position : 0;
    std::vector<PrizeTypeLootBox> chests;
    if (place == 1) {
        chests.push_back({LootBoxType::EPIC, ModesServices::Current().AddLootBoxToInventory(LootBoxType::EPIC)});
    } else {
        // A missing draw function counts as 100, which fails the default chance of 6. With that
        // chance a player in place 4 or lower wins on 6.0 and not on 6.1; places 2 and 3, and the
        // 0 of a missing human row, get no chest.
        float draw = drawPercent ? drawPercent() : 100;
        if (place >= 4 && draw <= procentChanceToGetLootBox)
            chests.push_back({LootBoxType::COMMON, ModesServices::Current().AddLootBoxToInventory(LootBoxType::COMMON)});
    }

    auto record =
        std::make_shared<PrizeDataDTO>(podium, human ? human->EntityName() : "", LastHillBackground(), items, chests);
    if (auto* source = dynamic_cast<IRankingGainSource*>(gameInfo.get()))
        record->gainedRankingPoints = source->GetUserGainedRanking();
    if (globals) globals->prizeDataDTO = record;
    ModesServices::Current().StartLoadingCanvasAnimation(kPrizeScene);
}
