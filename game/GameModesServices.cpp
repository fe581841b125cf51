/*
 * Carries out what the result screens ask for: giving chests and prizes, resetting the jump, and
 * showing a beaten record. The methods keep no state of their own and look up the manager,
 * controller or scene when called. An absent chest manager or jump controller turns the request
 * into false, an empty optional or no action.
 */
#include "game/GameModesServices.h"

#include "core/analytics/NearEndOfGameAnalytics.h"
#include "engine/scene/GameObject.h"
#include "jump/room/GameController.h"
#include "online/OnlineServices.h"
#include "core/state/Globals.h"
#include "social/FriendsGameControllerNetwork.h"
#include "social/FriendsRecordsController.h"
#include "social/RecordBeatenSceneController.h"

#include "economy/AdsAndRateAppController.h"
#include "economy/LootBoxesManager.h"

bool GameModesServices::AddLootBoxToInventory(LootBoxType type) {
    LootBoxesManager* manager = LootBoxesManager::instance();
    // False covers a missing manager as well as a chest the manager did not take.
    return manager && manager->AddLootBoxToInventory(type);
}

std::optional<bool> GameModesServices::AddPrizeToPlayer(ItemType type, int value, int alternativePrize,
                                                        std::optional<int>& skinId) {
    LootBoxesManager* manager = LootBoxesManager::instance();
    // Empty means that no manager was there to ask, which differs from a manager answering false;
    // skinId is left untouched.
    if (!manager) return std::nullopt;
    return manager->AddPrizeToPlayer(ItemInfo(type, 0, value, alternativePrize), skinId);
}

void GameModesServices::WhatNext() { AdsAndRateAppController::WhatNext(); }

void GameModesServices::ResetGamePlay() {
    if (auto* controller = engine::FindObjectOfType<GameController>()) controller->ResetGamePlay();
}

void GameModesServices::ForgetFinishedFriendsRoom(engine::GameObject& screen) {
    FriendsGameControllerNetwork::ForgetFinishedRoom(screen);
}

void GameModesServices::OnLevelFinished(int levelId) { NearEndOfGameAnalytics().OnLevelFinished(levelId); }

// This binding never returns an empty optional: without a social controller the answer is a plain
// false.
std::optional<bool> GameModesServices::IsFacebookUserLoggedIn() { return OnlineServices::Current().IsSocialUserLoggedIn(); }

std::string GameModesServices::FacebookId() { return OnlineServices::Current().GetSocialUserId(); }

std::optional<ModesFriendRecord> GameModesServices::GetFriendHillRecord(int hillId) {
    auto* records = Globals::instance()->friendsRecordsController.get();
    auto record = records ? records->GetFriendHillRecord(hillId) : std::nullopt;
    if (!record) return std::nullopt;
    return ModesFriendRecord{record->distance, record->facebook_id, record->profile};
}

bool GameModesServices::ShowWorldRecordScene(int hillId, float distance, const RecordNew& record, std::function<void()> onContinue) {
    RecordBeatenSceneController* scene = RecordBeatenSceneController::FindOrCreate();
    scene->InitializeAnimationSceneForGlobalRecord(hillId, distance, record);
    scene->SetContinueButtonAction(std::move(onContinue));
    return true;
}

bool GameModesServices::ShowFriendRecordScene(int hillId, float distance, const ModesFriendRecord& record,
                                              std::function<void()> onContinue) {
    RecordBeatenSceneController* scene = RecordBeatenSceneController::FindOrCreate();
    std::optional<FriendHillRecord> stored;
    // The controller's stored record wins over the one passed in. If the caller brings 120.5 and
    // the controller holds 123.0 for the hill, the scene gets 123.0; with nothing stored, it gets
    // 120.5.
    if (auto* records = Globals::instance()->friendsRecordsController.get()) stored = records->GetFriendHillRecord(hillId);
    scene->InitializeAnimationSceneForFriendRecord(
        hillId, distance, stored.value_or(FriendHillRecord{hillId, record.distance, record.facebook_id, record.profile}));
    scene->SetContinueButtonAction(std::move(onContinue));
    return true;
}
