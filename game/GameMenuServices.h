// The main menu's binding to the game: the rank icon and the ranked points come from ranked play;
// the chest slots and their warning come from the economy; the new-season pop-up is the menu's own.
#pragma once
#include "menu/MenuServices.h"

class GameMenuServices : public MenuServices {
public:
    std::shared_ptr<engine::Sprite> GetRankIcon(bool small) override;
    void UpdateRankPoints() override;
    int GetCurrentRank() override;
    std::shared_ptr<engine::Sprite> GetRankIconForRank(bool small, int rankIndex) override;
    std::string GetCurrentRankName() override;
    int TeamLevelGained() override;
    bool CanAddLootBoxToInventory() override;
    bool OpenNoFreeLootBoxWarning(std::function<void()> play) override;
};
