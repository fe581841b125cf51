#include "game/GameMenuServices.h"

#include "core/state/Globals.h"
#include "economy/LootBoxesManager.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "engine/scene/GameObject.h"
#include "online/RankedDataController.h"
#include "team/TeamExp.h"

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIcon(bool small) {
    if (auto* ranked = Globals::instance()->rankedDataController.get())
        if (auto sprite = ranked->GetRankIcon(small)) return sprite;
    return MenuServices::GetRankIcon(small);
}

void GameMenuServices::UpdateRankPoints() {
    if (auto* ranked = Globals::instance()->rankedDataController.get()) ranked->UpdateRankPoints();
}

int GameMenuServices::GetCurrentRank() {
    auto* ranked = Globals::instance()->rankedDataController.get();
    return ranked ? ranked->GetCurrentRank(ranked->PlayerRankedScore()) : MenuServices::GetCurrentRank();
}

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIconForRank(bool small, int rankIndex) {
    if (auto* ranked = Globals::instance()->rankedDataController.get()) return ranked->GetRankIconForRank(small, rankIndex);
    return MenuServices::GetRankIconForRank(small, rankIndex);
}

std::string GameMenuServices::GetCurrentRankName() {
    auto* ranked = Globals::instance()->rankedDataController.get();
    return ranked ? ranked->GetCurrentRankName() : MenuServices::GetCurrentRankName();
}

int GameMenuServices::TeamLevelGained() {
    auto& team = Globals::instance()->teamExpInfo;
    return team ? team->levelGained : 0;
}

bool GameMenuServices::CanAddLootBoxToInventory() {
    auto* manager = LootBoxesManager::instance();
    return manager && manager->CanAddLootBoxToInventory();
}

bool GameMenuServices::OpenNoFreeLootBoxWarning(std::function<void()> play) {
    if (engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName)) return false;
    auto* warning = NoFreeLootBoxSlotsMessage::Open();
    if (!warning) return false;
    warning->SetActionOnPlayButtonClick(std::move(play));
    return true;
}
