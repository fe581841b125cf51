// A player's jump sent to an online room or tournament (signed over the user, distance and points).
#pragma once
#include "core/server/NetworkJsonSecured.h"
#include "core/server/NetworkMove.h"

struct NetworkSetNewMove : NetworkJsonSecured {
    int tournament = 0;
    int room_id = -1;
    NetworkMove move;

    // Over the user id, whole metres, whole points and the move constant; date is not signed.
    void CreateSecureString() override;
};
ENGINE_JSON_RECORD_DERIVED(NetworkSetNewMove, NetworkJsonSecured, tournament, room_id, move)
