// The server copy of the player's save record (signed): the signature covers the plain JSON text,
// which is then sent encrypted.
#pragma once
#include <string>

#include "core/server/NetworkJsonSecured.h"

struct NetworkSaveUserPreferences : NetworkJsonSecured {
    std::string preferences;  // the plain JSON text of the record until signed, then its cipher text

    void CreateSecureString() override;
};
ENGINE_JSON_RECORD_DERIVED(NetworkSaveUserPreferences, NetworkJsonSecured, preferences)
