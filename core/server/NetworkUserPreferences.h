// The log-in reply: the server copies of the save record and of the local records (encrypted
// texts), the world records, and whether a new season has begun.
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkReplies.h"
#include "core/save/PlayerDataNew.h"

struct NetworkUserPreferences {
    std::string preferences;  // Base64 of the DES cipher of the save record's JSON
    std::string records;      // the same of a NetworkLocalRecords
    std::vector<NetworkWordRecord> world_records;
    bool new_season = false;
    // Filled by the receiver from the two texts; a reply need not carry them.
    PlayerDataNew playerData;
    NetworkLocalRecords recordsData;
};
ENGINE_JSON_RECORD(NetworkUserPreferences, preferences, records, world_records, new_season, playerData, recordsData)
