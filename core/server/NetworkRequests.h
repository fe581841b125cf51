// The plain (unsigned) request records of the log-in, registration, nickname, push and hill-record calls.
#pragma once
#include <string>

#include "core/server/NetworkJson.h"

struct NetworkLogin : NetworkJson {};
ENGINE_JSON_RECORD_DERIVED(NetworkLogin, NetworkJson)

struct NetworkRegister : NetworkJson {
    std::string name;  // upper case
    int gender = 0;    // Globals::GENDER
};
ENGINE_JSON_RECORD_DERIVED(NetworkRegister, NetworkJson, name, gender)

struct NetworkSaveUserName : NetworkJson {
    std::string name;  // upper case
};
ENGINE_JSON_RECORD_DERIVED(NetworkSaveUserName, NetworkJson, name)

struct NetworkPushRegisterDevice : NetworkJson {
    std::string device_id;
    int language = 0;  // the server's language code
};
ENGINE_JSON_RECORD_DERIVED(NetworkPushRegisterDevice, NetworkJson, device_id, language)

struct NetworkSaveFacebookId : NetworkJson {
    std::string facebook_id;
};
ENGINE_JSON_RECORD_DERIVED(NetworkSaveFacebookId, NetworkJson, facebook_id)

// A hill's world record asked for.
struct NetworkGetHillRecord : NetworkJson {
    int hill_id = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkGetHillRecord, NetworkJson, hill_id)
