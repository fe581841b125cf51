// The result screens' binding to the game: chests and the completed-games count of the economy,
// the jump scene's next jump and the analytics of the last career levels.
#pragma once
#include "modes/ModesServices.h"

class GameModesServices : public ModesServices {
public:
    bool AddLootBoxToInventory(LootBoxType type) override;
    void WhatNext() override;
    void ResetGamePlay() override;
    void OnLevelFinished(int levelId) override;
    // No friends' records nor social log-in yet: the decision after a jump finds no friend to beat.
    std::optional<ModesFriendRecord> GetFriendHillRecord(int /*hillId*/) override { return std::nullopt; }
    std::optional<bool> IsFacebookUserLoggedIn() override { return false; }
};
