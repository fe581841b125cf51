#include "game/GameMenuServices.h"

#include "core/state/Globals.h"
#include "online/RankedDataController.h"

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIcon(bool small) {
    if (auto* ranked = Globals::instance()->rankedDataController.get())
        if (auto sprite = ranked->GetRankIcon(small)) return sprite;
    return MenuServices::GetRankIcon(small);
}

void GameMenuServices::UpdateRankPoints() {
    if (auto* ranked = Globals::instance()->rankedDataController.get()) ranked->UpdateRankPoints();
}
