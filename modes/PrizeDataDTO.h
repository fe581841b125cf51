// The prizes of a finished competition, handed from the result screens to the prize scene.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "jump/competition/PlayerScore.h"

struct PrizeTypeItem {
    ItemType itemType = ItemType::MONEY;
    int value = 0;
    bool grantItem = false;
    int alternativePrize = 0;
};

struct PrizeTypeLootBox {
    LootBoxType lootBoxType = LootBoxType::COMMON;
    bool granted = false;
};

class PrizeDataDTO {
public:
    PrizeDataDTO() = default;
    PrizeDataDTO(std::vector<PlayerScoreRef> players, std::string localPlayerName, std::string backgroundImage,
                 std::vector<PrizeTypeItem> prizesItems, std::vector<PrizeTypeLootBox> prizesLootBoxes)
        : players(std::move(players)),
          localPlayerName(std::move(localPlayerName)),
          backgroundImage(std::move(backgroundImage)),
          prizesItems(std::move(prizesItems)),
          prizesLootBoxes(std::move(prizesLootBoxes)) {
        for (const auto& row : this->players)
            if (row && row->playerName == this->localPlayerName) localPlayerPosition = row->position;
    }

    std::vector<PlayerScoreRef> players;
    std::string localPlayerName;
    int localPlayerPosition = 0;
    std::string backgroundImage;
    std::vector<PrizeTypeItem> prizesItems;
    std::vector<PrizeTypeLootBox> prizesLootBoxes;
    int gainedRankingPoints = INT_MAX;  // none to show
};
