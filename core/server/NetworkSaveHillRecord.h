// The upload of the player's local record on one hill (signed).
#pragma once
#include <string>

#include "core/server/NetworkJsonSecured.h"

struct NetworkSaveHillRecord : NetworkJsonSecured {
    int hill_id = 0;
    float distance = 0;
    std::string version;

    // Over the prefix, user id, hill id, whole metres, date and the suffix.
    void CreateSecureString() override;
};
ENGINE_JSON_RECORD_DERIVED(NetworkSaveHillRecord, NetworkJsonSecured, hill_id, distance, version)
