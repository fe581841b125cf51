#include "engine/platform/desktop/DesktopGameServices.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/platform/CallbackQueue.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {

namespace {
const Setting<bool>& SignInSetting() {
    static Setting<bool> s("platform.sign_in", true);
    return s;
}

// Eighteen decimal digits after a letter, the first digit not 0: the id keeps all its digits
// when the game reduces it to a number.
std::string NewPlayerId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9), first(1, 9);
    std::string id = "d" + std::to_string(first(device));
    for (int i = 0; i < 17; ++i) id += static_cast<char>('0' + digit(device));
    return id;
}

bool IsPlayerId(const std::string& id) {
    return id.size() >= 2 && id.size() <= 64 && id.find_first_not_of("0123456789", 1) == std::string::npos;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (SignInSetting(), true);
}  // namespace

std::string OsUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    for (const char* name : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "";
}

std::string DesktopGameServices::KeptPlayerId() const {
    // An unreadable file of that name (directory, FIFO, too large) is moved aside by the read.
    if (auto text = DataFolder::ReadText(kFileName)) {
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object() && json.contains("playerId") && json["playerId"].is_string() &&
            IsPlayerId(json["playerId"].get<std::string>()))
            return json["playerId"].get<std::string>();
        DataFolder::MoveAside(kFileName, "no player id");
    }
    // The account is the id: a lost file takes it back from the save before making a new one.
    std::string id = "d" + savedId_;
    if (IsPlayerId(id))
        Debug::Log("sign-in: the player id is taken back from the save");
    else
        id = NewPlayerId();
    if (!DataFolder::WriteText(kFileName, nlohmann::json{{"playerId", id}}.dump() + "\n")) return "";
    return id;
}

void DesktopGameServices::Authenticate(std::function<void(const SignInResult&)> done) {
    SignInResult result;
    if (!SignInSetting().Get()) {
        Debug::Log("sign-in: disabled by platform.sign_in");
    } else if (std::string id = KeptPlayerId(); !id.empty()) {
        result = {true, id, OsUserName()};
        if (result.userName.empty()) result.userName = "Player";
    } else {
        Debug::LogError("sign-in: the player id cannot be kept in " + DataFolder::Path());
    }
    authenticated_ = result.success;
    CallbackQueue::Post([done = std::move(done), result] {
        if (done) done(result);
    });
}

}  // namespace engine
