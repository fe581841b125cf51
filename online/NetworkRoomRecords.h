// The records of an online room as the game server exchanges them: the room with its users and
// their jumps, and the requests that create a quick game or ask for a room. Field names are the
// JSON keys, in the server's order; the game server of development runs reads the same records.
#pragma once
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/server/NetworkAvatar.h"
#include "core/server/NetworkJson.h"
#include "core/server/NetworkMove.h"
#include "engine/io/Json.h"
#include "online/NetworkRecordText.h"

// The phase a room is in (the room's `game_state`).
enum class NetworkGameState { WaitingForPlayers = 1, PauseBetweenRounds = 2, InGame = 3, Finished = 4 };

struct NetworkUser {
    std::string name;  // the player's identity inside a room
    float score = 0;   // total over the game so far
    int gender = 0;    // 0 male, anything else female
    int is_connected = 0;
    std::string facebook_id;
    NetworkAvatar avatar;
    std::vector<NetworkMove> moves;  // one per series jumped, in series order
    int gain = INT_MAX;              // rank points of this game; INT_MAX when the server sent none

    std::string ToString() const;
    // The jump of one series (`current_round` numbering): the move that names it; a list whose moves
    // name no series is read by position. None when the user did not jump that series.
    const NetworkMove* MoveOfSeries(int series) const;
    // A connected user with its jumps (distance, points text), one per series in order: for
    // previews and tests.
    static NetworkUser WithJumps(const std::string& name, std::vector<std::pair<float, std::string>> jumps = {},
                                 int head = 1, int gender = 0) {
        NetworkUser user;
        user.name = name;
        user.gender = gender;
        user.is_connected = 1;
        user.avatar = {head, head, head};
        for (auto& [distance, score] : jumps) {
            NetworkMove move;
            move.roundId = static_cast<int>(user.moves.size());
            move.distance = distance;
            move.score = score;
            user.moves.push_back(move);
        }
        return user;
    }
};
ENGINE_JSON_RECORD(NetworkUser, name, score, gender, is_connected, facebook_id, avatar, moves, gain)

struct NetworkGameRoomData {
    int room_id = 0;
    std::vector<NetworkUser> users;
    int current_hill = 0;   // carried
    int current_round = 0;  // series over the whole game: 2 x hill index + series
    std::vector<int> hills;
    int started = 0;
    int finished = 0;
    NetworkUser winner;  // carried
    int time_left = 0;
    int game_state = 0;  // a NetworkGameState value
    int current_hill_index = 0;
    int time_between_rounds = 0;
    int time_between_series = 0;

    NetworkGameState GameState() const { return static_cast<NetworkGameState>(game_state); }
    std::string ToString() const;
};
ENGINE_JSON_RECORD(NetworkGameRoomData, room_id, users, current_hill, current_round, hills, started, finished,
                   winner, time_left, game_state, current_hill_index, time_between_rounds,
                   time_between_series)

struct NetworkGetRoomData : NetworkJson {
    int room_id = -1;
};
ENGINE_JSON_RECORD_DERIVED(NetworkGetRoomData, NetworkJson, room_id)

struct NetworkCreateGame : NetworkJson {
    std::string name;
    int gender = 0;
    NetworkAvatar avatar;
    int level = 0;  // the player's multiplayer level
};
ENGINE_JSON_RECORD_DERIVED(NetworkCreateGame, NetworkJson, name, gender, avatar, level)
