// The prizes of a finished competition, handed from the result screens to the prize scene.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "jump/competition/PlayerScore.h"

// Carries a finished competition's standings and its item and loot box prizes by value, with the
// local player's place worked out once, during construction.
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
    PrizeDataDTO(std::vector<PlayerScoreRef> players_, std::string localPlayerName_, std::string backgroundImage_,
                 std::vector<PrizeTypeItem> prizesItems_, std::vector<PrizeTypeLootBox> prizesLootBoxes_)
        : players(std::move(players_)),
          localPlayerName(std::move(localPlayerName_)),
          backgroundImage(std::move(backgroundImage_)),
          prizesItems(std::move(prizesItems_)),
          prizesLootBoxes(std::move(prizesLootBoxes_)) {
        // Reads the members because the parameters have already been moved from. Null rows are
        // skipped, and if several rows carry the local name the last one decides.
        for (const auto& row : this->players)
            if (row && row->playerName == this->localPlayerName) localPlayerPosition = row->position;
    }

    std::vector<PlayerScoreRef> players;
    std::string localPlayerName;
    // Stays 0 when no row matches the local name, and is not recomputed if players or
    // localPlayerName is changed later.
    int localPlayerPosition = 0;
    std::string backgroundImage;
    std::vector<PrizeTypeItem> prizesItems;
    std::vector<PrizeTypeLootBox> prizesLootBoxes;
    int gainedRankingPoints = INT_MAX;  // none to show
};
