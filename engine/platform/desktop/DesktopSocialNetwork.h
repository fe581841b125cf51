// The desktop has no social network: log-in fails and Graph queries answer an error. For development,
// the setting platform.social_profile may name a local profile file that plays the network:
// {"me": {"id", "name", "picture"}, "friends": [...]}, each "picture" an image file beside it.
#pragma once
#include <string>

#include "engine/platform/scripted/ScriptedSocialNetwork.h"

namespace engine {

class DesktopSocialNetwork : public ScriptedSocialNetwork {
public:
    // The profile named by the setting, if any.
    DesktopSocialNetwork();
    // False (and logged) when the file is missing or not a profile.
    bool LoadProfile(const std::string& path);
};

}  // namespace engine
