// The records of the rankings: one player's row, the global and the friends list, the friends
// request; and the rank records: the thresholds between the ranks and the player's rank points.
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkJson.h"
#include "engine/io/Json.h"
#include "online/NetworkRecordText.h"

struct NetworkRanksRankingPlayerProfile {
    int head = 0;
    int torso = 0;
    int foot = 0;
};
ENGINE_JSON_RECORD(NetworkRanksRankingPlayerProfile, head, torso, foot)

struct NetworkRanksRankingPlayer {
    std::string name;
    NetworkRanksRankingPlayerProfile profile;
    int rank_score = 0;
    int gender = 0;  // Globals::GENDER
    std::string facebook_id;
};
ENGINE_JSON_RECORD(NetworkRanksRankingPlayer, name, profile, rank_score, gender, facebook_id)

struct NetworkBestPlayersList {
    std::vector<NetworkRanksRankingPlayer> best_players;  // best first
};
ENGINE_JSON_RECORD(NetworkBestPlayersList, best_players)

struct NetworkFriendsPlayersList {
    std::vector<NetworkRanksRankingPlayer> friends_ranking;
};
ENGINE_JSON_RECORD(NetworkFriendsPlayersList, friends_ranking)

struct NetworkGetFriendsRanking : NetworkJson {
    std::vector<std::string> friends;  // the friends' ids, then the player's own
};
ENGINE_JSON_RECORD_DERIVED(NetworkGetFriendsRanking, NetworkJson, friends)

// The rank thresholds: element i is the lowest number of points of rank i + 1.
struct GameRankedData {
    std::vector<int> ranksRange;
};
ENGINE_JSON_RECORD(GameRankedData, ranksRange)

struct PlayerRankedData : NetworkJson {
    int playerRankPoints = 0;
};
ENGINE_JSON_RECORD_DERIVED(PlayerRankedData, NetworkJson, playerRankPoints)
