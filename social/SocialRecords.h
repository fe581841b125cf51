// The social requests' records as the game server reads and writes them (keys in the server's order).
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkAvatar.h"
#include "core/server/NetworkJson.h"
#include "online/NetworkRoomRecords.h"

struct NetworkSetFacebookFriends : NetworkJson {
    std::vector<std::string> friends;
};
ENGINE_JSON_RECORD_DERIVED(NetworkSetFacebookFriends, NetworkJson, friends)

struct NetworkDownloadActionMessages : NetworkJson {};
ENGINE_JSON_RECORD_DERIVED(NetworkDownloadActionMessages, NetworkJson)

struct NetworkRemoveActionMessage : NetworkJson {
    int message = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkRemoveActionMessage, NetworkJson, message)

struct NetworkGetFriendsRecordsOnHill : NetworkJson {
    std::vector<int> hills;
};
ENGINE_JSON_RECORD_DERIVED(NetworkGetFriendsRecordsOnHill, NetworkJson, hills)

struct NetworkFriendsHillRecordData {
    float distance = 0;
    std::string facebook_id;
    NetworkAvatar profile;
};
ENGINE_JSON_RECORD(NetworkFriendsHillRecordData, distance, facebook_id, profile)

struct NetworkFriendsHillRecord {
    int hill_id = 0;
    std::vector<NetworkFriendsHillRecordData> records;
};
ENGINE_JSON_RECORD(NetworkFriendsHillRecord, hill_id, records)

struct NetworkFriendsHillsRecords {
    std::vector<NetworkFriendsHillRecord> hills_records;
};
ENGINE_JSON_RECORD(NetworkFriendsHillsRecords, hills_records)

// The friends games: creating one, the player's list of rooms, and forgetting a room.
struct NetworkCreateFriendsGame : NetworkJson {
    std::string name;
    int gender = 0;
    NetworkAvatar avatar;
    std::vector<std::string> invited_friends;  // social ids
    std::vector<int> hills;                    // in the order chosen
};
ENGINE_JSON_RECORD_DERIVED(NetworkCreateFriendsGame, NetworkJson, name, gender, avatar, invited_friends, hills)

struct NetworkGetFriendsAllRoomsData : NetworkJson {};
ENGINE_JSON_RECORD_DERIVED(NetworkGetFriendsAllRoomsData, NetworkJson)

struct NetworkFriendsAllRoomData {
    std::vector<NetworkGameRoomData> user_games;  // running and finished rooms not yet forgotten
};
ENGINE_JSON_RECORD(NetworkFriendsAllRoomData, user_games)

struct NetworkForgetFriendsRoom : NetworkJson {
    int room_id = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkForgetFriendsRoom, NetworkJson, room_id)
