// What the development server keeps (users, bots, rooms, records), as JSON records so the state
// file is the same records written out; and the reply records the game reads that core has no
// record of.
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkAvatar.h"
#include "core/server/NetworkJson.h"
#include "core/server/NetworkReplies.h"
#include "engine/io/Json.h"
#include "online/NetworkRoomRecords.h"

namespace devserver {

struct DevUser {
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
ENGINE_JSON_RECORD(DevUser, user_id, name, gender, avatar, level, rank_points, bot, preferences, records,
                   push_device, push_language, team_name, team_flag_id, facebook_id, facebook_friends)

// One room user as the server tracks it, in the order of the room's users.
struct DevMember {
    std::string user_id;
    bool bot = false;
    double move_at = 0;  // a bot's moment in the running window
    bool forgotten = false;  // a friends room the user no longer lists
};
ENGINE_JSON_RECORD(DevMember, user_id, bot, move_at, forgotten)

struct DevRoom {
    NetworkGameRoomData room;
    std::vector<DevMember> members;
    double created = 0;    // seconds of the server clock
    double phase_end = 0;  // end of the running window or pause; of the turn in a friends room
    bool friends = false;  // a friends game: turns of the connected users, no bots, no pauses
};
ENGINE_JSON_RECORD(DevRoom, room, members, created, phase_end, friends)

struct DevTeamRecord {
    int hill_id = 0;
    float distance = 0;
    std::string team_name;
    int team_flag_id = 0;
};
ENGINE_JSON_RECORD(DevTeamRecord, hill_id, distance, team_name, team_flag_id)

// A NEW_FRIEND_RECORD action message waiting for its user: `friend_id` beat the user's record.
struct DevMessageData {
    std::string friend_id;
    int hill = 0;
    float distance = 0;
};
ENGINE_JSON_RECORD(DevMessageData, friend_id, hill, distance)

struct DevMessage {
    int id = 0;
    std::string user_id;
    std::string type;
    DevMessageData data;
};
ENGINE_JSON_RECORD(DevMessage, id, user_id, type, data)
// One online tournament: its place on the server clock, its hills and its room, whose users follow
// `members` (the participants' ids, bots among them) in order.
struct DevTournament {
    int id = 0;
    double begin = 0;  // seconds of the server clock; sign-up runs from here
    std::vector<int> hills;
    std::vector<DevMember> members;
    NetworkGameRoomData room;
};
ENGINE_JSON_RECORD(DevTournament, id, begin, hills, members, room)

struct DevServerState {
    std::vector<DevUser> users;
    std::vector<DevRoom> rooms;
    std::vector<NetworkWordRecord> world_records;
    std::vector<DevTeamRecord> team_records;
    int next_room_id = 1;
    std::vector<DevTournament> tournaments;
    std::vector<DevMessage> messages;
    int next_message_id = 1;
};
ENGINE_JSON_RECORD(DevServerState, users, rooms, world_records, team_records, next_room_id, tournaments, messages,
                   next_message_id)

// The log-in reply as the server sends it (core's record also holds what the game decrypts).
struct DevLoginReply {
    std::string preferences;
    std::string records;
    std::vector<NetworkWordRecord> world_records;
    bool new_season = false;
};
ENGINE_JSON_RECORD(DevLoginReply, preferences, records, world_records, new_season)

struct DevHillRequest : NetworkJson {
    int hill_id = 0;
};
ENGINE_JSON_RECORD_DERIVED(DevHillRequest, NetworkJson, hill_id)

// A hill's world record.
struct DevHillRecord {
    int hill_id = 0;
    float distance = 0;
    std::string name;
    NetworkAvatar profile;
};
ENGINE_JSON_RECORD(DevHillRecord, hill_id, distance, name, profile)

}  // namespace devserver
