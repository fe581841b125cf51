// The base of every game-server request record: who sends it and from which platform.
#pragma once
#include <string>

#include "engine/io/Json.h"

struct NetworkJson {
    std::string user_id;
    bool ios = false;
};
ENGINE_JSON_RECORD(NetworkJson, user_id, ios)
