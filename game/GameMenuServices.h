// The main menu's binding to the game: the rank icon and the ranked points come from ranked play;
// the chest slots and their warning come from the economy; the new-season pop-up keeps the menu's default (none) until it is built.
#pragma once
#include "menu/MenuServices.h"

class GameMenuServices : public MenuServices {
public:
    std::shared_ptr<engine::Sprite> GetRankIcon(bool small) override;
    void UpdateRankPoints() override;
    bool CanAddLootBoxToInventory() override;
    bool OpenNoFreeLootBoxWarning(std::function<void()> play) override;
    void SetTeamGameInfo(const std::string& hillId) override;
    void RequestTeamGlobalRecord(int hillId) override;
    void OpenQuickGame() override;
};
