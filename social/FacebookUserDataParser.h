// Reads one Graph user record: "id", "name" and the photo address at "picture"/"data"/"url".
#pragma once
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "social/FacebookUser.h"

class FacebookUserDataParser {
public:
    // None (logged) for a record without an id; other missing or mistyped fields read "".
    static std::optional<FacebookUser> CreateFacebookUserFromGraphData(const nlohmann::json& userGraphData);
};
