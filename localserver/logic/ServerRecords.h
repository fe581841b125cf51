// What the development server keeps (users, bots, rooms, records), as JSON records so the state
// file is the same records written out; and the reply records the game reads that core has no
// record of.
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkAvatar.h"
#include "core/server/NetworkJson.h"
#include "core/server/NetworkReplies.h"
#include "core/server/NetworkRequests.h"
#include "engine/io/Json.h"
#include "online/NetworkRoomRecords.h"

namespace localserver {

struct StoredUser {
    std::string user_id;
    std::string name;
    int gender = 0;
    NetworkAvatar avatar;
    int level = 0;
    int rank_points = 0;
    bool bot = false;
    std::string preferences;  // the save copy's cipher text, kept as posted
    std::vector<NetworkLocalRecord> records;
    std::string push_device;
    int push_language = 0;
    std::string team_name;
    int team_flag_id = 0;
    std::string facebook_id;
    std::vector<std::string> facebook_friends;  // the friends' social ids, as the game last sent them
};
ENGINE_JSON_RECORD(StoredUser, user_id, name, gender, avatar, level, rank_points, bot, preferences, records,
                   push_device, push_language, team_name, team_flag_id, facebook_id, facebook_friends)

// One room user as the server tracks it, in the order of the room's users.
struct StoredMember {
    std::string user_id;
    bool bot = false;
    double move_at = 0;      // a bot's moment in the running window
    bool forgotten = false;  // a friends room the user no longer lists
};
ENGINE_JSON_RECORD(StoredMember, user_id, bot, move_at, forgotten)

struct StoredRoom {
    NetworkGameRoomData room;
    std::vector<StoredMember> members;
    double created = 0;    // seconds of the server clock
    double phase_end = 0;  // end of the running window or pause; of the turn in a friends room
    bool friends = false;  // a friends game: turns of the connected users, no bots, no pauses
};
ENGINE_JSON_RECORD(StoredRoom, room, members, created, phase_end, friends)

struct StoredTeamRecord {
    int hill_id = 0;
    float distance = 0;
    std::string team_name;
    int team_flag_id = 0;
};
ENGINE_JSON_RECORD(StoredTeamRecord, hill_id, distance, team_name, team_flag_id)

// A NEW_FRIEND_RECORD action message waiting for its user: `friend_id` beat the user's record.
struct StoredMessageData {
    std::string friend_id;
    int hill = 0;
    float distance = 0;
};
ENGINE_JSON_RECORD(StoredMessageData, friend_id, hill, distance)

struct StoredMessage {
    int id = 0;
    std::string user_id;
    std::string type;
    StoredMessageData data;
};
ENGINE_JSON_RECORD(StoredMessage, id, user_id, type, data)
// One online tournament: its place on the server clock, its hills and its room, whose users follow
// `members` (the participants' ids, bots among them) in order.
struct StoredTournament {
    int id = 0;
    double begin = 0;  // seconds of the server clock; sign-up runs from here
    std::vector<int> hills;
    std::vector<StoredMember> members;
    NetworkGameRoomData room;
};
ENGINE_JSON_RECORD(StoredTournament, id, begin, hills, members, room)

struct ServerState {
    std::vector<StoredUser> users;
    std::vector<StoredRoom> rooms;
    std::vector<NetworkWordRecord> world_records;
    std::vector<StoredTeamRecord> team_records;
    int next_room_id = 1;
    std::vector<StoredTournament> tournaments;
    std::vector<StoredMessage> messages;
    int next_message_id = 1;
};
ENGINE_JSON_RECORD(ServerState, users, rooms, world_records, team_records, next_room_id, tournaments,
                   messages, next_message_id)

// The log-in reply as the server sends it (core's record also holds what the game decrypts).
struct LoginReply {
    std::string preferences;
    std::string records;
    std::vector<NetworkWordRecord> world_records;
    bool new_season = false;
};
ENGINE_JSON_RECORD(LoginReply, preferences, records, world_records, new_season)

}  // namespace localserver
