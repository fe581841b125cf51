/*
 * Picks the series summary screen by game type from a table of makers and adds it to the template
 * object. The table lives in a service shared by the whole run, so a maker stored by Register is
 * found by each later CreateObject. Awake passes in the competition held by Globals, which must
 * exist by then.
 */
#include "modes/SummaryScreenInGameFactory.h"

#include <map>

#include "core/state/Globals.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/competition/GameInfo.h"
#include "modes/SummaryScreenInGameControllerFastGame.h"
#include "modes/SummaryScreenInGameControllerFriendsGame.h"
#include "modes/SummaryScreenInGameControllerSinglePlayer.h"
#include "modes/hotseat/SummaryScreenInGameControllerHotSeat.h"
#include "modes/tournaments/SummaryScreenInGameControllerTournament.h"

namespace {
// The run's makers, one per game mode.
struct SummaryMakers {
    std::map<GameType, SummaryScreenInGameFactory::Maker> byType{
        {GameType::SINGLEPLAYER,
         [](engine::GameObject* o) -> SummaryScreenInGameController* {
             return o->AddComponent<SummaryScreenInGameControllerSinglePlayer>();
         }},
        {GameType::HOTSEAT,
         [](engine::GameObject* o) -> SummaryScreenInGameController* {
             return o->AddComponent<SummaryScreenInGameControllerHotSeat>();
         }},
        {GameType::FAST_GAME,
         [](engine::GameObject* o) -> SummaryScreenInGameController* {
             return o->AddComponent<SummaryScreenInGameControllerFastGame>();
         }},
        {GameType::FRIENDS_GAME,
         [](engine::GameObject* o) -> SummaryScreenInGameController* {
             return o->AddComponent<SummaryScreenInGameControllerFriendsGame>();
         }},
        {GameType::TOURNAMENT,
         [](engine::GameObject* o) -> SummaryScreenInGameController* {
             return o->AddComponent<SummaryScreenInGameControllerTournament>();
         }},
    };
};

// Returns a reference into the service, not a copy, so that Register's writes last.
std::map<GameType, SummaryScreenInGameFactory::Maker>& makers() { return engine::Services::Get<SummaryMakers>().byType; }
}  // namespace

// A type that already has a maker gets the new one in its place.
void SummaryScreenInGameFactory::Register(GameType type, Maker maker) { makers()[type] = std::move(maker); }

void SummaryScreenInGameFactory::Awake() { CreateObject(Globals::instance()->gameInfo, gameObject()); }

// Without a competition, or with a type that has no maker, no screen is added, but the factory
// still removes itself.
void SummaryScreenInGameFactory::CreateObject(std::shared_ptr<GameInfo> gameInfo, engine::GameObject* obj) {
    if (gameInfo) {
        auto it = makers().find(gameInfo->gameType);
        // The maker may return null. The competition is assigned after the component has been
        // created, so a screen's constructor cannot use gameInfo.
        if (it != makers().end())
            if (SummaryScreenInGameController* screen = it->second(obj)) screen->gameInfo = gameInfo;
    }
    engine::Destroy(this);
}
