#include "game/GameMenuServices.h"

#include "team/TeamDataServerCommunication.h"
#include "team/TeamGameInfo.h"

#include "core/state/Globals.h"
#include "economy/LootBoxesManager.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "online/FastGameController.h"
#include "engine/scene/GameObject.h"
#include "online/RankedDataController.h"

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIcon(bool small) {
    if (auto* ranked = Globals::instance()->rankedDataController.get())
        if (auto sprite = ranked->GetRankIcon(small)) return sprite;
    return MenuServices::GetRankIcon(small);
}

void GameMenuServices::UpdateRankPoints() {
    if (auto* ranked = Globals::instance()->rankedDataController.get()) ranked->UpdateRankPoints();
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

void GameMenuServices::SetTeamGameInfo(const std::string& hillId) {
    Globals::instance()->teamGameInfo = TeamGameInfo::Create(hillId);
}

void GameMenuServices::RequestTeamGlobalRecord(int hillId) { TeamDataServerCommunication::RequestTeamGlobalRecordOnHill(hillId); }
void GameMenuServices::OpenQuickGame() { FastGameController::Open(); }
