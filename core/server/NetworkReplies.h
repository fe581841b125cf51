// The reply records of the log-in, registration, nickname and time calls (records of the hills as
// the server keeps them, world records, nickname refusals, the server's time).
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkAvatar.h"
#include "engine/io/Json.h"

struct NetworkLocalRecord {
    std::string hill_id;  // the hill id as text
    float distance = 0;
};
ENGINE_JSON_RECORD(NetworkLocalRecord, hill_id, distance)

struct NetworkLocalRecords {
    std::vector<NetworkLocalRecord> records;
};
ENGINE_JSON_RECORD(NetworkLocalRecords, records)

struct NetworkWordRecord {
    std::string hill_id;
    float distance = 0;
    std::string name;
    NetworkAvatar profile;
};
ENGINE_JSON_RECORD(NetworkWordRecord, hill_id, distance, name, profile)

struct NetworkNicknameError {
    bool is_bad = false;
    bool is_taken = false;
    // Both false: the reply is a status instead.
    bool IsNicknameError() const { return is_bad || is_taken; }
};
ENGINE_JSON_RECORD(NetworkNicknameError, is_bad, is_taken)

struct NetworkServerTime {
    std::string server_time;
};
ENGINE_JSON_RECORD(NetworkServerTime, server_time)

// A hill's world record.
struct NetworkHill {
    int hill_id = 0;
    float distance = 0;
    std::string name;
    NetworkAvatar profile;
};
ENGINE_JSON_RECORD(NetworkHill, hill_id, distance, name, profile)
