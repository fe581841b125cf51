// The result screens' binding to the game: chests and the completed-games count of the economy,
// and the jump scene's next jump.
#pragma once
#include "modes/ModesServices.h"

class GameModesServices : public ModesServices {
public:
    bool AddLootBoxToInventory(LootBoxType type) override;
    void WhatNext() override;
    void ResetGamePlay() override;
};
