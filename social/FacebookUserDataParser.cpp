/*
 * Turns one Graph JSON record into a FacebookUser, looking each field up without throwing, so that
 * bad network data costs at most a blank field or a skipped user.
 */
#include "social/FacebookUserDataParser.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"

namespace {
// An absent key and a value of another type both read as "", so a numeric id such as 42 counts as
// no id.
std::string Text(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<FacebookUser> FacebookUserDataParser::CreateFacebookUserFromGraphData(const nlohmann::json& userGraphData) {
    if (!userGraphData.is_object() || Text(userGraphData, "id").empty()) {
        engine::Debug::LogError("Graph user record without an id skipped");
        return std::nullopt;
    }
    FacebookUser user;
    user.userId = Text(userGraphData, "id");
    user.userName = Text(userGraphData, "name");
    auto picture = userGraphData.find("picture");
    const nlohmann::json* data = nullptr;
    if (picture != userGraphData.end() && picture->is_object()) {
        auto d = picture->find("data");
        if (d != picture->end() && d->is_object()) data = &*d;
    }
    user.userPhotoUrl = data ? Text(*data, "url") : "";
    if (user.userPhotoUrl.empty()) engine::Debug::Log("No user photo url for user: " + user.userId);
    return user;
}
