#include "game/GameModesServices.h"

#include "core/analytics/NearEndOfGameAnalytics.h"
#include "engine/scene/GameObject.h"
#include "jump/room/GameController.h"

#include "economy/AdsAndRateAppController.h"
#include "economy/LootBoxesManager.h"

bool GameModesServices::AddLootBoxToInventory(LootBoxType type) {
    LootBoxesManager* manager = LootBoxesManager::instance();
    return manager && manager->AddLootBoxToInventory(type);
}

void GameModesServices::WhatNext() { AdsAndRateAppController::WhatNext(); }

void GameModesServices::ResetGamePlay() {
    if (auto* controller = engine::FindObjectOfType<GameController>()) controller->ResetGamePlay();
}

void GameModesServices::OnLevelFinished(int levelId) { NearEndOfGameAnalytics().OnLevelFinished(levelId); }
