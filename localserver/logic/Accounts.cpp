// Accounts and saves: registration, log-in, the save copy, nicknames, the push device, the team
// and the clock.
#include <ctime>

#include "core/launch/NameRules.h"
#include "core/server/HashStringGenerator.h"
#include "core/server/NetworkRequests.h"
#include "core/server/NetworkSaveUserPreferences.h"
#include "engine/io/Des.h"
#include "engine/io/Utf8.h"
#include "engine/runtime/Log.h"
#include "localserver/logic/LocalServer.h"
#include "localserver/logic/Requests.h"
#include "team/TeamDataServerCommunication.h"

namespace localserver {

using namespace requests;

namespace {
// A short list for trying the refusal; the real server's list is its own.
constexpr const char* kBadWords[] = {"FUCK", "SHIT", "IDIOT"};

// The text must already be in upper case, because the listed words are compared as they stand. A
// listed word inside a longer one counts as well.
bool HasBadWord(const std::string& upper) {
    for (const char* word : kBadWords)
        if (upper.find(word) != std::string::npos) return true;
    return false;
}
}  // namespace

// The upper-case copy serves the checks alone; SendTeam stores the name as it was sent.
bool LocalServer::TeamNameAccepted(const std::string& name) const {
    std::string upper = engine::Utf8::ToUpper(name);
    return NameRules{}.CheckEditedTeamName(upper).passed() && !HasBadWord(upper);
}

// An empty or unchanged name counts as accepted and changes nothing, so a game can be created
// without renaming the player. On a refusal the user stays as it was, and the caller learns only
// that it failed, not whether the name was bad or taken.
bool LocalServer::TakeCreationName(StoredUser& user, const std::string& name) {
    if (name.empty() || name == user.name) return true;
    if (!NicknameRefusal(name, user.user_id).empty()) return false;
    user.name = name;
    return true;
}

// Gives an empty string for an acceptable name, otherwise the finished JSON body that Register and
// SetNickname send back unchanged. The player's own id is left out of the search, so sending one's
// present name again is not "taken". Names of bots do not block a player either.
std::string LocalServer::NicknameRefusal(const std::string& name, const std::string& userId) const {
    std::string upper = engine::Utf8::ToUpper(name);
    // The game's own rules of a nickname first: a name it would not send is refused too.
    bool bad = !NameRules{}.CheckNickname(upper).passed() || HasBadWord(upper);
    if (bad) return R"({"is_bad":true,"is_taken":false})";
    for (const StoredUser& u : state_.users)
        if (!u.bot && u.user_id != userId && SameText(u.name, name))
            return R"({"is_bad":false,"is_taken":true})";
    return "";
}

LocalServer::Outcome LocalServer::Version(const std::string&) {
    // Never newer than a running game: the development server asks for no update.
    return {{200, R"({"android":"0.0.0","ios":"0.0.0"})"}, "ok"};
}

// Serves first registration and repeated registration alike: a known player's id gets the new name
// and gender, and its other fields stay.
LocalServer::Outcome LocalServer::Register(const std::string& body) {
    auto request = ReadRequest<NetworkRegister>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    // The name is judged before a user is looked up or added, so a refused registration leaves no
    // nameless record behind.
    if (std::string refusal = NicknameRefusal(request->name, request->user_id); !refusal.empty())
        return {{200, refusal}, "nickname refused"};
    StoredUser* user = FindUser(request->user_id);
    if (!user) {
        state_.users.push_back(StoredUser{});
        // Taken after the push_back, since growing the vector can move its elements and leave
        // older pointers into it dangling.
        user = &state_.users.back();
        user->user_id = request->user_id;
    } else if (user->bot) {
        return {{200, Result(kResultError)}, "refused: a bot's id"};
    }
    user->name = engine::Utf8::ToUpper(request->name);
    user->gender = request->gender;
    // Marks the record as changed. Without the mark Persist would not look at it, and the change
    // would live in memory alone.
    Touch(*user);
    return {{200, Result(kResultOk)}, "registered"};
}

LocalServer::Outcome LocalServer::Login(const std::string& body) {
    auto request = ReadRequest<NetworkLogin>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    LoginReply reply;
    // Goes back just as SaveCopy kept it, still encrypted, so it needs no work here.
    reply.preferences = user->preferences;
    NetworkLocalRecords records;
    records.records = user->records;
    // The records are stored as plain data and encrypted at each log-in, with the same key
    // SaveCopy uses to decrypt.
    reply.records = engine::Des::EncryptToBase64(engine::Json::Write(records), settings_.copyKey);
    reply.world_records = state_.world_records;
    return {{200, engine::Json::Write(reply)}, "logged in"};
}

LocalServer::Outcome LocalServer::SaveCopy(const std::string& body) {
    auto request = ReadRequest<NetworkSaveUserPreferences>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    // Decrypted only to check the signature, which covers the plain text and not the encrypted
    // one.
    std::string plain = engine::Des::DecryptFromBase64(request->preferences, settings_.copyKey);
    // The order of the parts matters: constant, plain text, user id, date, constant again. The
    // sender has to join them the same way, or the hashes differ.
    std::string expected = HashStringGenerator::GenerateMd5Hash(
        settings_.suffixConstant + plain + request->user_id + request->date + settings_.suffixConstant);
    // An empty plain text is refused even if its hash would match, so a copy that decrypts to
    // nothing cannot replace the one already kept.
    if (plain.empty() || request->s != expected) {
        engine::Debug::LogWarning("localserver: a save copy with a bad signature from " + request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    user->preferences = request->preferences;
    Touch(*user);
    return {{200, Result(kResultOk)}, "copy kept"};
}

LocalServer::Outcome LocalServer::SetNickname(const std::string& body) {
    auto request = ReadRequest<NetworkSaveUserName>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    // Checked before the user is changed, so a refusal leaves the old nickname in place.
    if (std::string refusal = NicknameRefusal(request->name, request->user_id); !refusal.empty())
        return {{200, refusal}, "nickname refused"};
    user->name = engine::Utf8::ToUpper(request->name);
    Touch(*user);
    return {{200, Result(kResultOk)}, "nickname set"};
}

LocalServer::Outcome LocalServer::PushRegistration(const std::string& body) {
    auto request = ReadRequest<NetworkPushRegisterDevice>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    user->push_device = request->device_id;  // a token: never logged
    user->push_language = request->language;
    Touch(*user);
    return {{200, Result(kResultOk)}, "device registered"};
}

// Formats seconds since the Unix epoch as UTC, whatever the machine's time zone: 90.7 becomes
// "1970-01-01 00:01:30".
std::string ServerTimeText(double seconds) {
    // Rounds down for times before the epoch too: -0.5 becomes -1, where a bare cast would give 0.
    std::time_t whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm utc{};
    gmtime_r(&whole, &utc);
    // The text takes 19 characters and its terminator for a four-digit year, so 32 bytes leave
    // room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

LocalServer::Outcome LocalServer::ServerTime(const std::string&) {
    NetworkServerTime reply{ServerTimeText(clock_())};
    return {{200, engine::Json::Write(reply)}, "ok"};
}

LocalServer::Outcome LocalServer::SendTeam(const std::string& body) {
    auto request = ReadRequest<NetworkSendTeamData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    // The name is checked before either field is written, so name and flag change together or not
    // at all.
    if (!TeamNameAccepted(request->team_name)) return {{200, Result(kResultError)}, "refused: the team's name"};
    user->team_name = request->team_name;
    user->team_flag_id = request->team_flag_id;
    Touch(*user);
    return {{200, Result(kResultOk)}, "team kept"};
}

}  // namespace localserver
