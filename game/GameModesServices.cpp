#include "game/GameModesServices.h"

#include "economy/AdsAndRateAppController.h"
#include "economy/LootBoxesManager.h"

bool GameModesServices::AddLootBoxToInventory(LootBoxType type) { return LootBoxesManager::AddLootBoxToInventory(type); }

void GameModesServices::WhatNext() { AdsAndRateAppController::WhatNext(); }
