// The status a game-server reply may carry beside its own fields; negative means refused.
#pragma once
#include "engine/io/Json.h"

struct NetworkError {
    int result = 0;
};
ENGINE_JSON_RECORD(NetworkError, result)
