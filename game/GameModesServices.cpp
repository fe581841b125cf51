#include "game/GameModesServices.h"

#include "core/analytics/NearEndOfGameAnalytics.h"
#include "engine/scene/GameObject.h"
#include "jump/room/GameController.h"
#include "online/OnlineServices.h"
#include "core/state/Globals.h"
#include "social/FriendsRecordsController.h"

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

std::optional<bool> GameModesServices::IsFacebookUserLoggedIn() { return OnlineServices::Current().IsSocialUserLoggedIn(); }

std::string GameModesServices::FacebookId() { return OnlineServices::Current().GetSocialUserId(); }

std::optional<ModesFriendRecord> GameModesServices::GetFriendHillRecord(int hillId) {
    auto* records = Globals::instance()->friendsRecordsController.get();
    auto record = records ? records->GetFriendHillRecord(hillId) : std::nullopt;
    if (!record) return std::nullopt;
    return ModesFriendRecord{record->distance, record->facebook_id};
}
