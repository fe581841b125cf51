/*
 * Sets up a scripted social network that refuses log-in until a local profile is loaded. The
 * constructor installs the failing outcome first and then tries the profile named by the setting,
 * so a missing or broken profile leaves log-in failing. A successful load fills the user, the
 * friends and the picture bytes, and only then switches the outcome to success.
 */
#include "engine/platform/desktop/DesktopSocialNetwork.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {

namespace {
const Setting<std::string>& ProfileSetting() {
    static Setting<std::string> s("platform.social_profile", "");
    return s;
}

std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A picture is a plain file name beside the profile: the profile cannot reach elsewhere.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (ProfileSetting(), true);
}  // namespace

DesktopSocialNetwork::DesktopSocialNetwork() {
    recording = false;
    loginOutcome = LoginOutcome::Failure;
    loginError = "the social network is not available on this platform";
    if (std::string path = ProfileSetting().Get(); !path.empty()) LoadProfile(path);
}

bool DesktopSocialNetwork::LoadProfile(const std::string& path) {
    auto text = FileSystem::Read(path);
    // An unreadable file gives a null value and bad JSON a discarded one; neither is an object, so
    // one test below catches both. It returns before any member changes, so an earlier profile
    // stays in place.
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object() || !json.contains("me") || !json["me"].is_object()) {
        Debug::LogError("social profile: " + path + " is missing or not a profile");
        return false;
    }
    auto folder = std::filesystem::path(path).parent_path();
    auto user = [&](const nlohmann::json& record) {
        SocialUser u{Text(record, "id"), Text(record, "name"), ""};
        std::string picture = Text(record, "picture");
        if (IsPlainFileName(picture)) {
            if (auto bytes = FileSystem::Read((folder / picture).string())) {
                // The made-up address is the key under which the bytes are stored: "me.png"
                // becomes "profile:me.png". A picture that is refused or cannot be read leaves the
                // address empty, and the user is still kept.
                u.pictureUrl = "profile:" + picture;
                pictures[u.pictureUrl] = *bytes;
            }
        }
        return u;
    };
    me = user(json["me"]);
    friends.clear();
    if (json.contains("friends") && json["friends"].is_array())
        for (const auto& f : json["friends"])
            if (f.is_object()) friends.push_back(user(f));
    loginOutcome = LoginOutcome::Success;
    Debug::Log("social profile: playing " + std::to_string(friends.size()) + " friends from " + path);
    return true;
}

}  // namespace engine
