// The result screens' binding to the game: chests and the completed-games count of the economy,
// the jump scene's next jump and the analytics of the last career levels.
#pragma once
#include "modes/ModesServices.h"

class GameModesServices : public ModesServices {
public:
    bool AddLootBoxToInventory(LootBoxType type) override;
    void WhatNext() override;
    std::optional<bool> AddPrizeToPlayer(ItemType type, int value, int alternativePrize,
                                         std::optional<int>& skinId) override;
    void ResetGamePlay() override;
    void ForgetFinishedFriendsRoom(engine::GameObject& screen) override;
    void OnLevelFinished(int levelId) override;
    // The friends' best on the hill, as far as the server has told.
    std::optional<ModesFriendRecord> GetFriendHillRecord(int hillId) override;
    std::optional<bool> IsFacebookUserLoggedIn() override;
    std::string FacebookId() override;
    // The record-beaten scene on the jump scene.
    bool ShowWorldRecordScene(int hillId, float distance, const RecordNew& record, std::function<void()> onContinue) override;
    bool ShowFriendRecordScene(int hillId, float distance, const ModesFriendRecord& record,
                               std::function<void()> onContinue) override;
};
