// The skin ids (helmet, suit, skis) of a player or record holder as the server exchanges them.
#pragma once
#include <string>

#include "engine/io/Json.h"

struct NetworkAvatar {
    int head = 0;
    int torso = 0;
    int foot = 0;

    NetworkAvatar() = default;
    NetworkAvatar(int head_, int torso_, int foot_) : head(head_), torso(torso_), foot(foot_) {}
    bool operator==(const NetworkAvatar&) const = default;
    std::string ToString() const {
        return "[NetworkAvatar: head=" + std::to_string(head) + ", torso=" + std::to_string(torso) +
               ", foot=" + std::to_string(foot) + "]";
    }
};
ENGINE_JSON_RECORD(NetworkAvatar, head, torso, foot)
