// One hill's records: the player's best distance and the world record with its holder.
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkAvatar.h"
#include "engine/io/Json.h"

struct RecordNew {
    std::string hillId;
    float localRecord = 0;
    std::string worldRecordName;
    float worldRecord = 0;
    NetworkAvatar worldAvatar{1, 1, 1};
};
ENGINE_JSON_RECORD(RecordNew, hillId, localRecord, worldRecordName, worldRecord, worldAvatar)

// Every hill's records, at most one per hill, in the order they were created.
struct RecordsDataNew {
    std::vector<RecordNew> records;
};
ENGINE_JSON_RECORD(RecordsDataNew, records)
