// The series summary of an online tournament: no mode text, each later hill dated by its first
// series, and at the end the tournament's prizes for the player's place.
#pragma once
#include <optional>
#include <string>

#include "core/save/LootBoxesInInventory.h"

#include "modes/SummaryScreenInGameControllerFriendsGame.h"
#include "online/NetworkTournamentRecords.h"

class SummaryScreenInGameControllerOnlineTournament : public SummaryScreenInGameControllerFriendsGame {
public:
    static void Register();

    void SetGameModeText() override;
    void CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podiumPlayers) override;
    // "HH:mm" over "dd.MM" of the hill's first series in local time; "" when the timetable has no such
    // series or its time does not read.
    std::string GetDateNextHill(int indexHillIdInGameInfo) override;

    static NetworkOnlineTournamentPrize GetPrizesForPlace(const NetworkOnlineTournament& tournament, int pos);
    // One coin reward of the place's extra prize, raised by the negotiation skill; none without a row.
    static NetworkOnlineTournamentPrize CreatePrizeForOutOfPodiumPlayer(int place);
    static void AddExpForOnlineTournament(int place);
    // The fixed item type named by the text in any letter case.
    static std::optional<ItemType> ItemTypeNamed(const std::string& name);
};
