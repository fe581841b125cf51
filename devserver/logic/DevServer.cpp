/*
 * Plays the game's backend in one process: the request path picks a handler, which reads the JSON
 * body, works on the state in memory and returns a reply, a log note and a changed flag. Handle
 * holds the lock for the whole request and saves when a change is reported. No timer runs here:
 * rooms and tournaments move on when a request touches them, by catching up with the clock. In
 * both, the users shown to the game and the members kept by the server are parallel lists, so one
 * index must mean the same player in each.
 */
#include "devserver/logic/DevServer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "core/server/HashStringGenerator.h"
#include "core/server/NetworkRequests.h"
#include "core/server/NetworkSaveHillRecord.h"
#include "core/server/NetworkSaveUserPreferences.h"
#include "core/server/NetworkSetNewMove.h"
#include "engine/io/Des.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"
#include "engine/runtime/Log.h"
#include "online/NetworkRankingRecords.h"
#include "social/SocialRecords.h"
#include "online/NetworkTournamentRecords.h"
#include "team/TeamDataServerCommunication.h"

namespace devserver {

namespace {
constexpr size_t kBestPlayers = 50;
// An upper limit: with fewer configured names there are fewer bots.
constexpr int kBots = 24;
constexpr double kFinishedRoomKept = 600;  // seconds a finished room still answers
// Counted in UTF-16 units, not in bytes, so an accented letter does not use up two places.
constexpr size_t kMaxNickname = 16;
// A short list for trying the refusal; the real server's list is its own.
constexpr const char* kBadWords[] = {"FUCK", "SHIT", "IDIOT"};

// Refusals travel with HTTP status 200 and are told apart by this number; 404 is kept for paths
// without a route.
std::string Result(int result) { return "{\"result\":" + std::to_string(result) + "}"; }

// The fields every request carries; none when the body is no JSON object or names no user.
std::optional<engine::Json::Tree> Object(const std::string& body) {
    if (body.empty()) return std::nullopt;
    auto tree = engine::Json::Parse(body);
    if (!tree || !tree->is_object()) return std::nullopt;
    return tree;
}

// Gives nothing when the body is no JSON object, does not fit T, or names no user although one is
// needed. Handlers turn each of these into the same error reply, so past this point they can use
// the record without checking its form again.
template <class T>
std::optional<T> ReadRequest(const std::string& body, bool needsUser = true) {
    auto tree = Object(body);
    if (!tree) return std::nullopt;
    T record{};
    if (!engine::Json::FromTree(*tree, record)) return std::nullopt;
    // Decided at compile time, because a T that does not derive from NetworkJson need not have a
    // user_id at all; for such a type needsUser has no effect.
    if constexpr (std::is_base_of_v<NetworkJson, T>) {
        if (needsUser && record.user_id.empty()) return std::nullopt;
    }
    return record;
}

// Signatures are built from whole numbers, rounded down: 123.7 gives "123" and -0.5 gives "-1".
// Infinity and NaN become "0", since converting them to an integer is undefined.
std::string Floored(double value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::floor(value)));
}

bool SameText(const std::string& a, const std::string& b) { return engine::Utf8::ToUpper(a) == engine::Utf8::ToUpper(b); }

// Points per metre for a hill whose construction point is k. Each limit belongs to its own step,
// so 99 gives 2.0 and 100 gives 1.8; from just above 169 it is 1.2. The tests must stay in rising
// order, as the first that fits decides.
float MeterValue(float k) {
    if (k <= 24) return 4.8f;
    if (k <= 29) return 4.4f;
    if (k <= 34) return 4.0f;
    if (k <= 39) return 3.6f;
    if (k <= 49) return 3.2f;
    if (k <= 59) return 2.8f;
    if (k <= 69) return 2.4f;
    if (k <= 79) return 2.2f;
    if (k <= 99) return 2.0f;
    if (k <= 169) return 1.8f;
    return 1.2f;
}

// Rounds count from 0 and each hill has two, so three hills end with round 5.
int LastRound(const NetworkGameRoomData& room) { return static_cast<int>(room.hills.size()) * 2 - 1; }

// The guard behind one jump per round: the move handlers refuse a second one by it, and bots are
// skipped by it when a round is looked at again.
bool MovedIn(const NetworkUser& user, int round) {
    return std::any_of(user.moves.begin(), user.moves.end(), [round](const NetworkMove& m) { return m.roundId == round; });
}
}  // namespace

// Reads points written with a comma or a dot, whatever the locale: "123,5" and "123.5" both give
// 123.5. The whole text must be a number, so "12a", an empty text or an infinite value counts as
// 0.
double ParsePoints(const std::string& text) {
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    double value = 0;
    auto [end, error] = std::from_chars(dotted.data(), dotted.data() + dotted.size(), value);
    if (error != std::errc() || end != dotted.data() + dotted.size() || !std::isfinite(value)) return 0;
    return value;
}

// The sender must join the same parts in the same order. Both numbers are floored first, so user
// "u1" with 101.5 and 130.2 signs "u1101130" followed by the constant, and a difference in the
// decimals does not break the match.
std::string MoveSignature(const std::string& userId, double distance, double points, const std::string& constant) {
    return HashStringGenerator::GenerateMd5Hash(userId + Floored(distance) + Floored(points) + constant);
}

// Places count from 0. With five players the gains are 25, 15, 5, -5 and -15. A lone player gains
// nothing, which also keeps the division below from dividing by zero.
int GainForPlace(int place, int players) {
    if (players <= 1) return 0;
    // From +25 for the winner down to -15 for the last, evenly.
    double share = static_cast<double>(place) / static_cast<double>(players - 1);
    return static_cast<int>(std::lround(25.0 - 40.0 * share));
}

DevServer::DevServer(DevServerConfig config, Clock clock)
    : settings_(std::move(config)), clock_(std::move(clock)), random_(settings_.seed) {
    // The key is the whole path with its query, compared as plain text. Another order of
    // parameters or one more of them finds no route and ends in a 404.
    routes_ = {
        {"VersionTest.php", &DevServer::Version},
        {"UserRequests.php?t=1", &DevServer::Register},
        {"UserRequests.php?t=2", &DevServer::Login},
        {"UserRequests.php?t=4", &DevServer::SaveCopy},
        {"UserRequests.php?t=5", &DevServer::SetNickname},
        {"UserRequests.php?t=8", &DevServer::SaveHillRecord},
        {"UserRequests.php?t=10", &DevServer::HillRecord},
        {"UserRequests.php?t=13", &DevServer::PushRegistration},
        {"UserRequests.php?t=14", &DevServer::RankRanges},
        {"UserRequests.php?t=15", &DevServer::RankPoints},
        {"UserRequests.php?t=17", &DevServer::BestPlayers},
        {"UserRequests.php?t=18", &DevServer::ListedPlayers},
        {"UserRequests.php?t=19", &DevServer::ServerTime},
        {"UserRequests.php?t=21", &DevServer::SendTeam},
        {"UserRequests.php?t=22", &DevServer::TeamRecord},
        {"GameRequest.php?t=1", &DevServer::CreateGame},
        {"GameRequest.php?t=2", &DevServer::RoomState},
        {"GameRequest.php?t=3", &DevServer::NewMove},
        {"GameRequest.php?t=4", &DevServer::CreateFriendsGame},
        {"GameRequest.php?t=5", &DevServer::FriendsRooms},
        {"GameRequest.php?t=6", &DevServer::ForgetFriendsRoom},
        {"GameRequest.php?t=7", &DevServer::FriendsRoomState},
        {"GameRequest.php?t=8", &DevServer::FriendsMove},
        {"UserRequests.php?t=3", &DevServer::SetFacebookId},
        {"SocialRequests.php?t=1", &DevServer::SetFacebookFriends},
        {"SocialRequests.php?t=2", &DevServer::FriendsRecords},
        {"SocialRequests.php?t=4", &DevServer::ActionMessages},
        {"SocialRequests.php?t=6", &DevServer::RemoveActionMessage},
        {"TournamentsRequest.php?t=1", &DevServer::ActiveTournaments},
        {"TournamentsRequest.php?t=2", &DevServer::RegisterToTournament},
        {"TournamentsRequest.php?t=5", &DevServer::TournamentGame},
        {"TournamentsRequest.php?t=6", &DevServer::TournamentMove},
        {"TournamentsRequest.php?t=7", &DevServer::ForgetTournament},
    };
    // Bots exist from the start, even when no saved state is ever loaded.
    EnsureBots();
}

DevReply DevServer::Handle(const std::string& path, const std::string& body) {
    // Handlers run inside this lock and share the state without taking it again.
    std::lock_guard g(lock_);
    std::string user = "-";
    // Read here for the log alone; each handler reads and checks the user for itself. A body that
    // does not parse is logged as "-" and still goes on to the route.
    if (auto tree = Object(body)) {
        std::string id = engine::Json::AsString(engine::Json::Member(*tree, "user_id"));
        if (!id.empty()) user = id;
    }
    // A scripted file wins over the route of the same path and also answers paths that have none.
    // The handler is then not called, so the state stays untouched and nothing is saved.
    if (auto scripted = ScriptedReply(path)) {
        engine::Debug::Log("devserver: " + path + " user=" + user + " -> scripted reply");
        return {200, *scripted};
    }
    auto route = routes_.find(path);
    if (route == routes_.end()) {
        engine::Debug::Log("devserver: " + path + " user=" + user + " -> 404");
        return {404, ""};
    }
    Outcome outcome = (this->*(route->second))(body);
    engine::Debug::Log("devserver: " + path + " user=" + user + " -> " + outcome.note);
    // Handlers that only looked something up leave the flag unset and cost no write; without a
    // statePath everything stays in memory.
    if (outcome.changed && !settings_.statePath.empty()) Save();
    return outcome.reply;
}

// The path serves as a file name inside repliesDir, query included, so the file for a login is
// called "UserRequests.php?t=2". A path with a slash, a leading dot or a zero byte could point
// elsewhere and is treated as having no script.
std::optional<std::string> DevServer::ScriptedReply(const std::string& path) const {
    if (settings_.repliesDir.empty() || path.empty() || path.front() == '.' || path.find('/') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return std::nullopt;
    std::string file = settings_.repliesDir + "/" + path;
    if (!engine::FileSystem::Exists(file)) return std::nullopt;
    // A file that exists but cannot be read gives no text, and the request goes on to its route.
    return engine::FileSystem::Read(file);
}

void DevServer::Load() {
    std::lock_guard g(lock_);
    const std::string& path = settings_.statePath;
    if (path.empty() || !engine::FileSystem::Exists(path)) return;
    std::optional<std::string> text = engine::FileSystem::Read(path);
    std::optional<engine::Json::Tree> tree = text ? engine::Json::Parse(*text) : std::nullopt;
    // Read into a separate object, so a tree that fails halfway leaves no mixture in state_.
    DevServerState read;
    if (!tree || !tree->is_object() || !engine::Json::FromTree(*tree, read)) {
        // Moved out of the way before the next save writes to the same path and would overwrite
        // it. An empty result means the move did not work, and the log then says the file is kept
        // as it is.
        std::string aside = engine::FileSystem::MoveAside(path, "the development server's state does not read");
        engine::Debug::LogError("devserver: " + path + " does not read; kept as " + (aside.empty() ? "is" : aside) +
                                ", starting empty");
        state_ = DevServerState{};
    } else {
        state_ = std::move(read);
        engine::Debug::Log("devserver: state read from " + path + " (" + std::to_string(state_.users.size()) + " users, " +
                           std::to_string(state_.rooms.size()) + " rooms)");
    }
    // The loaded state has replaced the bots made by the constructor, and a state without bots
    // needs new ones.
    EnsureBots();
}

bool DevServer::Save() const {
    // Called with the lock held from Handle; from outside, only while no request runs.
    return engine::FileSystem::WriteAtomic(settings_.statePath, engine::Json::Write(state_));
}

// Returns a copy made under the lock, so the caller can read it while requests go on.
DevServerState DevServer::state() const {
    std::lock_guard g(lock_);
    return state_;
}

void DevServer::EnsureBots() {
    // A single bot is enough to stop here, so bots read from a saved state keep their ids, names
    // and points, and a later change to botNames has no effect on them.
    if (std::any_of(state_.users.begin(), state_.users.end(), [](const DevUser& u) { return u.bot; })) return;
    std::vector<std::string> names = settings_.botNames;
    std::shuffle(names.begin(), names.end(), random_);
    // Takes the first names of the shuffled copy and numbers the bots from "bot-1". The index
    // stops at the shorter of kBots and the name list, so an empty list simply gives no bots.
    for (int i = 0; i < kBots && i < static_cast<int>(names.size()); ++i) {
        DevUser bot;
        bot.user_id = "bot-" + std::to_string(i + 1);
        bot.name = engine::Utf8::ToUpper(names[static_cast<size_t>(i)]);
        bot.bot = true;
        bot.gender = 0;
        bot.avatar = NetworkAvatar(static_cast<int>(random_() % 10), static_cast<int>(random_() % 10),
                                   static_cast<int>(random_() % 10));
        // Levels run from 1 to 30 and rank points from 0 to 2999.
        bot.level = 1 + static_cast<int>(random_() % 30);
        bot.rank_points = static_cast<int>(random_() % 3000);
        state_.users.push_back(std::move(bot));
    }
}

// The pointer leads into the user list itself, so changes through it are kept. Do not hold it
// across adding users, which may move them. Bots are found as well; handlers that act for a player
// test for them separately.
DevUser* DevServer::FindUser(const std::string& id) {
    for (DevUser& u : state_.users)
        if (u.user_id == id) return &u;
    return nullptr;
}

DevRoom* DevServer::FindRoom(int id) {
    for (DevRoom& r : state_.rooms)
        if (r.room.room_id == id) return &r;
    return nullptr;
}

// Returns the finished reply text for a refusal and an empty string when the name may be used.
// Badness is decided first, so a name that is both bad and taken is reported as bad only.
std::string DevServer::NicknameRefusal(const std::string& name, const std::string& userId) const {
    std::string upper = engine::Utf8::ToUpper(name);
    bool bad = upper.empty() || engine::Utf8::Utf16Length(upper) > kMaxNickname;
    // The words match anywhere in the upper-case name, so "Idiotic" is refused for containing one.
    for (const char* word : kBadWords)
        if (upper.find(word) != std::string::npos) bad = true;
    if (bad) return R"({"is_bad":true,"is_taken":false})";
    // Names of bots do not count as taken, and neither does the user's own, which lets a player
    // send the present name again or change just its case.
    for (const DevUser& u : state_.users)
        if (!u.bot && u.user_id != userId && SameText(u.name, name)) return R"({"is_bad":false,"is_taken":true})";
    return "";
}

DevServer::Outcome DevServer::Version(const std::string&) {
    // Never newer than a running game: the development server asks for no update.
    return {{200, R"({"android":"0.0.0","ios":"0.0.0"})"}, "ok"};
}

DevServer::Outcome DevServer::Register(const std::string& body) {
    auto request = ReadRequest<NetworkRegister>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    // Checked before the user is looked up or added, so a refused nickname leaves no half-made
    // user behind.
    if (std::string refusal = NicknameRefusal(request->name, request->user_id); !refusal.empty())
        return {{200, refusal}, "nickname refused"};
    DevUser* user = FindUser(request->user_id);
    if (!user) {
        // A known id is not an error: registering again updates the name and gender and keeps
        // records, points and friends.
        state_.users.push_back(DevUser{});
        user = &state_.users.back();
        user->user_id = request->user_id;
    } else if (user->bot) {
        // Bots share the user list, so without this a request using the id "bot-1" would take one
        // over.
        return {{200, Result(kResultError)}, "refused: a bot's id"};
    }
    user->name = engine::Utf8::ToUpper(request->name);
    user->gender = request->gender;
    return {{200, Result(kResultOk)}, "registered", true};
}

// Hands back what was kept for the player. The preferences go out exactly as they were received,
// still encrypted, while the records are stored in plain form and encrypted for this reply with
// the same key.
DevServer::Outcome DevServer::Login(const std::string& body) {
    auto request = ReadRequest<NetworkLogin>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    DevLoginReply reply;
    reply.preferences = user->preferences;
    NetworkLocalRecords records;
    records.records = user->records;
    reply.records = engine::Des::EncryptToBase64(engine::Json::Write(records), settings_.copyKey);
    reply.world_records = state_.world_records;
    return {{200, engine::Json::Write(reply)}, "logged in"};
}

DevServer::Outcome DevServer::SaveCopy(const std::string& body) {
    auto request = ReadRequest<NetworkSaveUserPreferences>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    // Decrypted just to check the signature, which covers the plain text; what is stored below is
    // the encrypted text as sent.
    std::string plain = engine::Des::DecryptFromBase64(request->preferences, settings_.copyKey);
    // The same constant stands at both ends, around the plain text, the user id and the date. The
    // order must match the sender's exactly.
    std::string expected = HashStringGenerator::GenerateMd5Hash(settings_.suffixConstant + plain + request->user_id +
                                                                request->date + settings_.suffixConstant);
    // An empty result is refused even if the hash fits, so an empty copy cannot replace a good
    // one.
    if (plain.empty() || request->s != expected) {
        engine::Debug::LogWarning("devserver: a save copy with a bad signature from " + request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    user->preferences = request->preferences;
    return {{200, Result(kResultOk)}, "copy kept", true};
}

DevServer::Outcome DevServer::SetNickname(const std::string& body) {
    auto request = ReadRequest<NetworkSaveUserName>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    // Unlike registering, this needs a user who already exists and never creates one.
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    if (std::string refusal = NicknameRefusal(request->name, request->user_id); !refusal.empty())
        return {{200, refusal}, "nickname refused"};
    user->name = engine::Utf8::ToUpper(request->name);
    return {{200, Result(kResultOk)}, "nickname set", true};
}

DevServer::Outcome DevServer::SaveHillRecord(const std::string& body) {
    auto request = ReadRequest<NetworkSaveHillRecord>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    // Joins the prefix, user, hill, whole metres, date and suffix; a distance of 131.5 is signed
    // as "131".
    std::string expected = HashStringGenerator::GenerateMd5Hash(settings_.prefixConstant + request->user_id +
                                                                std::to_string(request->hill_id) +
                                                                Floored(request->distance) + request->date +
                                                                settings_.suffixConstant);
    // The signature alone does not settle the distance: Floored turns infinity and NaN into "0",
    // which would sign like a real zero. Such a value must not get into the records, where
    // comparisons with NaN are false.
    if (request->s != expected || !std::isfinite(request->distance) || request->distance < 0) {
        engine::Debug::LogWarning("devserver: a hill record with a bad signature from " + request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    std::string hill = std::to_string(request->hill_id);
    auto own = std::find_if(user->records.begin(), user->records.end(),
                            [&](const NetworkLocalRecord& r) { return r.hill_id == hill; });
    // Taken before the record is raised, because the check for beaten friends needs to know where
    // the player stood until now. No record counts as 0.
    float before = own == user->records.end() ? 0.0f : own->distance;
    // Each user has one record per hill, and a shorter jump leaves it alone while the request
    // still succeeds.
    if (own == user->records.end()) user->records.push_back({hill, request->distance});
    else own->distance = std::max(own->distance, request->distance);
    int told = TellBeatenFriends(*user, hill, before, request->distance);

    auto world = std::find_if(state_.world_records.begin(), state_.world_records.end(),
                              [&](const NetworkWordRecord& r) { return r.hill_id == hill; });
    std::string note = "record kept";
    // An equal distance does not take the record, so the first to reach it stays the holder.
    if (world == state_.world_records.end() || request->distance > world->distance) {
        // Name and avatar are copied in, so the entry keeps showing them as they were at the jump,
        // even after the player changes them.
        NetworkWordRecord record{hill, request->distance, user->name, user->avatar};
        if (world == state_.world_records.end()) state_.world_records.push_back(record);
        else *world = record;
        note = "world record";
    }
    if (told) note += ", " + std::to_string(told) + " friends told";
    return {{200, Result(kResultOk)}, note, true};
}

DevServer::Outcome DevServer::SetFacebookId(const std::string& body) {
    auto request = ReadRequest<NetworkSaveFacebookId>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    user->facebook_id = request->facebook_id;
    return {{200, Result(kResultOk)}, "social id set", true};
}

DevServer::Outcome DevServer::SetFacebookFriends(const std::string& body) {
    auto request = ReadRequest<NetworkSetFacebookFriends>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    // Replaces the whole list instead of adding to it, so an empty list removes the friends.
    user->facebook_friends = request->friends;
    return {{200, Result(kResultOk)}, std::to_string(request->friends.size()) + " friends", true};
}

// Friendship is read from this user's list alone; the other side need not list the user back.
// Users without a social id, bots and the user themself are left out. The pointers lead into the
// user list and are meant for use within the same request.
std::vector<const DevUser*> DevServer::Friends(const DevUser& user) const {
    std::vector<const DevUser*> out;
    for (const DevUser& other : state_.users)
        if (&other != &user && !other.bot && !other.facebook_id.empty() &&
            std::find(user.facebook_friends.begin(), user.facebook_friends.end(), other.facebook_id) != user.facebook_friends.end())
            out.push_back(&other);
    return out;
}

int DevServer::TellBeatenFriends(const DevUser& user, const std::string& hill, float before, float distance) {
    // The message names the sender by social id, so without one there is nothing to send.
    if (user.facebook_id.empty()) return 0;
    int told = 0;
    // With a friend's record of 120, a jump from 118 to 125 tells the friend, and a later one from
    // 125 to 127 does not. A friend without a record on the hill hears nothing.
    for (const DevUser* other : Friends(user)) {
        auto theirs = std::find_if(other->records.begin(), other->records.end(),
                                   [&](const NetworkLocalRecord& r) { return r.hill_id == hill; });
        // Only the jump that goes past the friend's record tells, not every later one.
        if (theirs == other->records.end() || distance <= theirs->distance || before > theirs->distance) continue;
        // Records hold the hill as text but the message wants a number; a text that is no number
        // leaves 0.
        int hillId = 0;
        std::from_chars(hill.data(), hill.data() + hill.size(), hillId);
        state_.messages.push_back({state_.next_message_id++, other->user_id, "NEW_FRIEND_RECORD", {user.facebook_id, hillId, distance}});
        ++told;
    }
    return told;
}

DevServer::Outcome DevServer::ActionMessages(const std::string& body) {
    auto request = ReadRequest<NetworkDownloadActionMessages>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    // Filters by user id without asking whether the user exists, so an unknown one gets an empty
    // list. Reading does not remove the messages: they come again until the game asks for their
    // removal.
    engine::Json::Tree list = engine::Json::Tree::array();
    for (const DevMessage& m : state_.messages)
        if (m.user_id == request->user_id)
            list.push_back({{"id", m.id},
                            {"type", m.type},
                            {"data", {{"friend", m.data.friend_id}, {"hill", m.data.hill}, {"distance", m.data.distance}}}});
    // Counted before the list is moved into the reply.
    std::string note = std::to_string(list.size()) + " messages";
    return {{200, engine::Json::Tree{{"notifications", std::move(list)}}.dump()}, note};
}

DevServer::Outcome DevServer::RemoveActionMessage(const std::string& body) {
    auto request = ReadRequest<NetworkRemoveActionMessage>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    // Both the id and the owner must match, so a user cannot remove someone else's message by its
    // number.
    size_t removed = std::erase_if(state_.messages, [&](const DevMessage& m) {
        return m.id == request->message && m.user_id == request->user_id;
    });
    // Removing a message that is already gone still succeeds, so a repeated request does no harm,
    // and nothing is saved for it.
    return {{200, Result(kResultOk)}, removed ? "message removed" : "no such message", removed > 0};
}

DevServer::Outcome DevServer::FriendsRecords(const std::string& body) {
    auto request = ReadRequest<NetworkGetFriendsRecordsOnHill>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    NetworkFriendsHillsRecords reply;
    // Worked out once, as it walks through all users and does not depend on the hill.
    auto friends = Friends(*user);
    for (int hillId : request->hills) {
        NetworkFriendsHillRecord hill{hillId, {}};
        // Requests give hill ids as numbers while records keep them as text, so the comparison is
        // made on text.
        std::string key = std::to_string(hillId);
        for (const DevUser* other : friends)
            for (const NetworkLocalRecord& r : other->records)
                if (r.hill_id == key) hill.records.push_back({r.distance, other->facebook_id, other->avatar});
        // Hills without a friend's record are left out.
        if (!hill.records.empty()) reply.hills_records.push_back(std::move(hill));
    }
    std::string note = std::to_string(reply.hills_records.size()) + " hills";
    return {{200, engine::Json::Write(reply)}, note};
}

DevServer::Outcome DevServer::HillRecord(const std::string& body) {
    auto request = ReadRequest<DevHillRequest>(body, false);  // anyone may look a record up
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevHillRecord reply;
    // The id is set first, so a hill without a world record still gets a reply naming it, with the
    // remaining fields at their defaults.
    reply.hill_id = request->hill_id;
    std::string hill = std::to_string(request->hill_id);
    for (const NetworkWordRecord& r : state_.world_records)
        if (r.hill_id == hill) reply = {request->hill_id, r.distance, r.name, r.profile};
    return {{200, engine::Json::Write(reply)}, "ok"};
}

DevServer::Outcome DevServer::PushRegistration(const std::string& body) {
    auto request = ReadRequest<NetworkPushRegisterDevice>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    // One device per user: a later registration replaces the earlier one.
    user->push_device = request->device_id;  // a token: never logged
    user->push_language = request->language;
    return {{200, Result(kResultOk)}, "device registered", true};
}

DevServer::Outcome DevServer::RankRanges(const std::string&) {
    GameRankedData reply;
    reply.ranksRange = settings_.rankRanges;
    return {{200, engine::Json::Write(reply)}, "ok"};
}

DevServer::Outcome DevServer::RankPoints(const std::string& body) {
    auto request = ReadRequest<PlayerRankedData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    PlayerRankedData reply;
    reply.user_id = user->user_id;
    reply.ios = request->ios;
    reply.playerRankPoints = user->rank_points;
    return {{200, engine::Json::Write(reply)}, std::to_string(user->rank_points) + " points"};
}

namespace {
NetworkRanksRankingPlayer RankingRow(const DevUser& u) {
    NetworkRanksRankingPlayer row;
    row.name = u.name;
    row.profile = {u.avatar.head, u.avatar.torso, u.avatar.foot};
    row.rank_score = u.rank_points;
    row.gender = u.gender;
    row.facebook_id = u.facebook_id;
    return row;
}
}  // namespace

DevServer::Outcome DevServer::BestPlayers(const std::string&) {
    // Sorts pointers rather than copies of the users. Bots take part in the ranking, and users
    // without a name are left out.
    std::vector<const DevUser*> players;
    for (const DevUser& u : state_.users)
        if (!u.name.empty()) players.push_back(&u);
    // A stable sort keeps players with equal points in the order of the user list, so the table
    // does not shuffle between two requests.
    std::stable_sort(players.begin(), players.end(),
                     [](const DevUser* a, const DevUser* b) { return a->rank_points > b->rank_points; });
    NetworkBestPlayersList reply;
    for (size_t i = 0; i < players.size() && i < kBestPlayers; ++i) reply.best_players.push_back(RankingRow(*players[i]));
    return {{200, engine::Json::Write(reply)}, std::to_string(reply.best_players.size()) + " players"};
}

DevServer::Outcome DevServer::ListedPlayers(const std::string& body) {
    auto request = ReadRequest<NetworkGetFriendsRanking>(body, false);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    NetworkFriendsPlayersList reply;
    // The game lists social ids (its own last); a user id is taken as well.
    for (const std::string& id : request->friends) {
        if (id.empty()) continue;
        // A user id wins over a social id. The loop below stops replacing u once it has found one,
        // so the first user with that social id is taken. Unknown ids are dropped, and the reply
        // follows the order of the request, not the points.
        const DevUser* u = FindUser(id);
        for (const DevUser& other : state_.users)
            if (!u && other.facebook_id == id) u = &other;
        if (u && !u->name.empty()) reply.friends_ranking.push_back(RankingRow(*u));
    }
    return {{200, engine::Json::Write(reply)}, std::to_string(reply.friends_ranking.size()) + " players"};
}

// Formats seconds since the epoch as UTC, dropping the fraction, so 0 gives "1970-01-01 00:00:00".
// The fixed width matters: the tournament record cuts the hour and minute out by position.
std::string ServerTimeText(double seconds) {
    std::time_t whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

DevServer::Outcome DevServer::ServerTime(const std::string&) {
    NetworkServerTime reply{ServerTimeText(clock_())};
    return {{200, engine::Json::Write(reply)}, "ok"};
}

DevServer::Outcome DevServer::SendTeam(const std::string& body) {
    auto request = ReadRequest<NetworkSendTeamData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    user->team_name = request->team_name;
    user->team_flag_id = request->team_flag_id;
    return {{200, Result(kResultOk)}, "team kept", true};
}

DevServer::Outcome DevServer::TeamRecord(const std::string& body) {
    auto request = ReadRequest<DevHillRequest>(body, false);  // anyone may look a record up
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevTeamRecord reply;
    reply.hill_id = request->hill_id;
    // A hill without a team record gets a reply with its id and default values.
    for (const DevTeamRecord& r : state_.team_records)
        if (r.hill_id == request->hill_id) reply = r;
    return {{200, engine::Json::Write(reply)}, "ok"};
}

// --- Quick games.

std::string DevServer::UniqueName(const DevRoom& room, const std::string& name) const {
    // The names in a room must differ. A second "ANNA" becomes "ANNA 2" and a third "ANNA 3"; the
    // account's own name is not changed. The search ends because a room holds a limited number of
    // names.
    auto taken = [&room](const std::string& candidate) {
        return std::any_of(room.room.users.begin(), room.room.users.end(),
                           [&](const NetworkUser& u) { return u.name == candidate; });
    };
    if (!taken(name)) return name;
    for (int n = 2;; ++n)
        if (std::string candidate = name + " " + std::to_string(n); !taken(candidate)) return candidate;
}

NetworkGameRoomData DevServer::RoomRecord(const DevRoom& room, double now) const {
    // Works on a copy: the time left depends on the moment of asking and is filled in for the
    // reply without touching the stored room.
    NetworkGameRoomData data = room.room;
    switch (data.GameState()) {
        case NetworkGameState::WaitingForPlayers:
            // Rounded up, so 0 appears when the time is really over: created at 100 with a
            // fillAfter of 10, a request at 103.5 shows 7.
            data.time_left = static_cast<int>(std::max(0.0, std::ceil(room.created + settings_.fillAfter - now)));
            break;
        case NetworkGameState::InGame:
        case NetworkGameState::PauseBetweenRounds:
            data.time_left = static_cast<int>(std::max(0.0, std::ceil(room.phase_end - now)));
            break;
        default: data.time_left = 0; break;
    }
    return data;
}

// Erases rooms from the list, so pointers and references to rooms obtained earlier must not be
// used after it.
void DevServer::PruneRooms(double now) {
    std::erase_if(state_.rooms, [now](const DevRoom& r) {
        // A friends room stays listed until every player has forgotten it.
        if (r.friends)
            return std::all_of(r.members.begin(), r.members.end(), [](const DevMember& m) { return m.forgotten; });
        // For a finished room phase_end is the moment it ended, and the keeping time counts from
        // there so that late requests can still fetch the result.
        return r.room.GameState() == NetworkGameState::Finished && now > r.phase_end + kFinishedRoomKept;
    });
}

DevServer::Outcome DevServer::CreateGame(const std::string& body) {
    auto request = ReadRequest<NetworkCreateGame>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    // An empty name keeps the stored one, while gender, avatar and level are taken from the
    // request each time.
    if (!request->name.empty()) user->name = request->name;
    user->gender = request->gender;
    user->avatar = request->avatar;
    user->level = request->level;

    double now = clock_();
    PruneRooms(now);
    // Brings waiting rooms up to date before one is chosen. A room whose waiting time has run out
    // starts here with bots and is then no longer offered to the new player.
    for (DevRoom& r : state_.rooms) Advance(r, now);
    DevRoom* room = nullptr;
    // The first waiting room is remembered, but the search goes on, because the player may already
    // sit in a later one. Asking again while waiting returns that room instead of a second place.
    for (DevRoom& r : state_.rooms) {
        if (r.room.GameState() != NetworkGameState::WaitingForPlayers) continue;
        bool inside = std::any_of(r.members.begin(), r.members.end(), [&](const DevMember& m) { return m.user_id == user->user_id; });
        if (inside) {
            return {{200, RoomReply(r, now)}, "still waiting in room " + std::to_string(r.room.room_id)};
        }
        if (!room) room = &r;
    }
    std::string note;
    if (!room) {
        state_.rooms.push_back(DevRoom{});
        room = &state_.rooms.back();
        room->room.room_id = state_.next_room_id++;
        room->room.game_state = static_cast<int>(NetworkGameState::WaitingForPlayers);
        room->room.time_between_rounds = settings_.timeBetweenRounds;
        room->room.time_between_series = settings_.timeBetweenSeries;
        room->created = now;
        note = "new room ";
    } else {
        note = "joined room ";
    }
    NetworkUser joined;
    // Chosen before the player is added; afterwards the name would clash with itself.
    joined.name = UniqueName(*room, user->name);
    joined.gender = user->gender;
    joined.is_connected = 1;
    joined.avatar = user->avatar;
    room->room.users.push_back(joined);
    // Added right after the user above, so both lists keep the same order.
    room->members.push_back({user->user_id, false, 0});
    // This player may be the last one needed, and then the reply already shows the running game.
    Advance(*room, now);
    return {{200, RoomReply(*room, now)}, note + std::to_string(room->room.room_id), true};
}

// Shared by quick and friends games. A room of the other kind is reported as unknown, so each
// request type reaches its own rooms only, and a user who is not a member gets no look inside.
DevServer::Outcome DevServer::RoomStateFor(const std::string& body, bool friends) {
    auto request = ReadRequest<NetworkGetRoomData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevRoom* room = FindRoom(request->room_id);
    if (!room || room->friends != friends) return {{200, Result(kResultError)}, "unknown room"};
    bool inside = std::any_of(room->members.begin(), room->members.end(),
                              [&](const DevMember& m) { return m.user_id == request->user_id; });
    if (!inside) return {{200, Result(kResultError)}, "not in room " + std::to_string(room->room.room_id)};
    double now = clock_();
    // Packs state and round into one number to notice either changing: state 2 in round 3 gives
    // 2003. It stays unambiguous as long as rounds are below 1000.
    int before = room->room.game_state * 1000 + room->room.current_round;
    Advance(*room, now);
    bool changed = before != room->room.game_state * 1000 + room->room.current_round;
    return {{200, RoomReply(*room, now)},
            "room " + std::to_string(room->room.room_id) + " state " + std::to_string(room->room.game_state) + " round " +
                std::to_string(room->room.current_round),
            changed};
}

// Takes a jump in either kind of room. The signature comes first, then the room and membership,
// and the rules of the running round last, after the room has been brought up to date.
DevServer::Outcome DevServer::MoveFor(const std::string& body, bool friends) {
    auto request = ReadRequest<NetworkSetNewMove>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    // Points arrive as text and are signed as a floored number, so they are parsed before the
    // check. A text that does not parse is signed as 0.
    double points = ParsePoints(request->move.score);
    if (request->s != MoveSignature(request->user_id, request->move.distance, points, settings_.moveConstant)) {
        engine::Debug::LogWarning("devserver: a move with a bad signature from " + request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    DevRoom* room = FindRoom(request->room_id);
    if (!room || room->friends != friends) return {{200, Result(kResultError)}, "unknown room"};
    size_t index = room->members.size();
    for (size_t i = 0; i < room->members.size(); ++i)
        if (room->members[i].user_id == request->user_id) index = i;
    if (index == room->members.size()) return {{200, Result(kResultError)}, "not in room"};
    double now = clock_();
    // A window that ran out before this request must close first; otherwise a late jump would
    // still be accepted.
    Advance(*room, now);
    NetworkUser& user = room->room.users[index];
    // The round must be the one now open, which refuses early, late and pause-time jumps alike.
    if (room->room.GameState() != NetworkGameState::InGame || request->move.roundId != room->room.current_round)
        return {{200, Result(kResultError)}, "refused: series " + std::to_string(request->move.roundId) + " is not running"};
    // A player who missed a window stays out for the rest of the game.
    if (!user.is_connected) return {{200, Result(kResultError)}, "refused: disconnected"};
    if (MovedIn(user, request->move.roundId)) return {{200, Result(kResultError)}, "refused: already moved"};
    NetworkMove move = request->move;
    // The hill comes from the room, whatever the request says, since it is not part of the
    // signature.
    move.hillId = room->room.current_hill;
    AddMove(user, move);
    // This may have been the last missing jump, and then the window closes at once instead of at
    // the next request.
    Advance(*room, now);
    return {{200, Result(kResultOk)}, "move in series " + std::to_string(move.roundId), true};
}

// Sums every move again instead of adding to the old score, then rounds to one decimal, so float
// errors do not pile up and equal results compare as equal: 120.5 and 118.3 give 238.8.
void DevServer::AddMove(NetworkUser& user, const NetworkMove& move) {
    user.moves.push_back(move);
    float total = 0;
    for (const NetworkMove& m : user.moves) total += static_cast<float>(ParsePoints(m.score));
    user.score = std::round(total * 10.0f) / 10.0f;
}

void DevServer::BotMove(DevRoom& room, size_t index) {
    NetworkUser& bot = room.room.users[index];
    // Makes a second call in the same round harmless; the window check and the closing both call
    // this.
    if (MovedIn(bot, room.room.current_round)) return;
    AddMove(bot, BotJump(room.room.current_hill, room.room.current_round));
}

// Makes up a plausible jump from the hill's size. An unknown hill id falls back to the first
// configured hill, so the hill list must not be empty.
NetworkMove DevServer::BotJump(int hillId, int round) {
    const DevHill* hill = &settings_.hills.front();
    for (const DevHill& h : settings_.hills)
        if (h.id == hillId) hill = &h;
    float k = hill->constructionPoint, hs = hill->hillSize;
    // Centres the jump a little beyond the construction point: with k = 120 and hs = 134 the mean
    // is 125.6 and the spread 10.6. The spread is at least 1, as a normal distribution needs a
    // positive one.
    std::normal_distribution<float> spread((hs - k) * 0.4f, std::max(1.0f, (hs - k) * 0.5f + k * 0.03f));
    // Cuts off the extremes, for the same hill at 84 and about 139.4 metres.
    float distance = std::clamp(k + spread(random_), k * 0.7f, hs * 1.04f);
    distance = std::round(distance * 2.0f) / 2.0f;
    std::uniform_real_distribution<float> style(45.0f, 57.0f);
    // A base of 60, or 120 from k = 170 on, plus the metres beyond k and a style score in half
    // points. A jump of 130 with k = 120 and style 51 gives 60 + 18 + 51 = 129.
    float points = (k >= 170 ? 120.0f : 60.0f) + (distance - k) * MeterValue(k) + std::round(style(random_) * 2) / 2;
    NetworkMove move;
    move.roundId = round;
    move.hillId = hill->id;
    move.distance = distance;
    // A very short jump on a small hill can lose more than the base, so the score stops at 0.
    move.SetScore(std::max(0.0f, points));
    return move;
}

// Picks the hills and opens the first window at the given time, which may lie in the past when a
// request comes late. At least one hill must be configured, as the first one is read without a
// check.
void DevServer::StartRoom(DevRoom& room, double at) {
    NetworkGameRoomData& data = room.room;
    std::vector<int> ids;
    for (const DevHill& h : settings_.hills) ids.push_back(h.id);
    std::shuffle(ids.begin(), ids.end(), random_);
    // One to three hills, or fewer when the configuration has fewer. The shuffle above means that
    // no hill comes twice in a game.
    size_t count = std::min<size_t>(ids.size(), 1 + random_() % 3);
    data.hills.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
    data.started = 1;
    data.current_round = 0;
    data.current_hill_index = 0;
    data.current_hill = data.hills.front();
    OpenWindow(room, at);
}

void DevServer::OpenWindow(DevRoom& room, double at) {
    room.room.game_state = static_cast<int>(NetworkGameState::InGame);
    // Rounds 0 and 1 use the first hill, 2 and 3 the second. The round must be set before this
    // call, as the hill follows from it.
    room.room.current_hill_index = room.room.current_round / 2;
    room.room.current_hill = room.room.hills[static_cast<size_t>(room.room.current_hill_index)];
    room.phase_end = at + settings_.jumpWindow;
    // Bots jump at random moments that leave the edges of the window free: 3 to 48 seconds into a
    // window of 60, or 2 to 8 into one of 10.
    std::uniform_real_distribution<double> moment(std::min(3.0, settings_.jumpWindow * 0.2), settings_.jumpWindow * 0.8);
    for (DevMember& m : room.members)
        if (m.bot) m.move_at = at + moment(random_);
}

// Settles a round: bots that have not jumped do so now, and connected players without a jump are
// disconnected. They keep their place and score in the lists, but later rounds no longer wait for
// them.
void DevServer::CloseWindow(DevRoom& room, double at) {
    NetworkGameRoomData& data = room.room;
    for (size_t i = 0; i < room.members.size(); ++i) {
        if (room.members[i].bot) {
            BotMove(room, i);
        } else if (!MovedIn(data.users[i], data.current_round) && data.users[i].is_connected) {
            data.users[i].is_connected = 0;
            engine::Debug::Log("devserver: " + room.members[i].user_id + " made no move in room " +
                               std::to_string(data.room_id) + ", disconnected");
        }
    }
    if (data.current_round >= LastRound(data)) {
        // Records when the game ended; the keeping time of the finished room counts from it.
        room.phase_end = at;
        Finish(room);
        return;
    }
    data.game_state = static_cast<int>(NetworkGameState::PauseBetweenRounds);
    // An even round is the first on its hill, so the shorter-named pause, time_between_rounds,
    // follows it; after an odd one the game changes hills and time_between_series applies.
    bool afterFirstSeries = data.current_round % 2 == 0;
    room.phase_end = at + (afterFirstSeries ? data.time_between_rounds : data.time_between_series);
}

// Ranks the players and pays out rank points. It must run once per room, since a second run would
// add the gains again; setting the finished state here is what keeps Advance from coming back.
void DevServer::Finish(DevRoom& room) {
    NetworkGameRoomData& data = room.room;
    data.game_state = static_cast<int>(NetworkGameState::Finished);
    data.finished = 1;
    data.time_left = 0;
    // Sorts indexes and leaves the users where they are, because moving them would break their
    // match with the members.
    std::vector<size_t> order(data.users.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return data.users[a].score > data.users[b].score; });
    int players = static_cast<int>(order.size());
    for (size_t place = 0; place < order.size(); ++place) {
        // Equal totals share the better place.
        size_t shared = place;
        while (shared > 0 && data.users[order[shared - 1]].score == data.users[order[place]].score) --shared;
        size_t index = order[place];
        // With totals 250, 240, 240 and 230 the places are 0, 1, 1 and 3, and the gains 25, 12, 12
        // and -15.
        int gain = GainForPlace(static_cast<int>(shared), players);
        data.users[index].gain = gain;
        // Points never fall below 0, while the gain shown in the room stays as computed: a player
        // with 10 points and a gain of -15 ends at 0. Bots gain and lose as well, which moves them
        // in the ranking.
        if (DevUser* user = FindUser(room.members[index].user_id)) user->rank_points = std::max(0, user->rank_points + gain);
    }
    // With a tie at the top, the stable sort makes the player who joined first the winner.
    if (!order.empty()) data.winner = data.users[order.front()];
}

// Carries a room through every phase that is due by now. Each phase starts when the one before it
// ended, not when the request came, so a room nobody asked about for a while catches up to the
// same timetable.
void DevServer::Advance(DevRoom& room, double now) {
    if (room.friends) {
        AdvanceFriends(room, now);
        return;
    }
    NetworkGameRoomData& data = room.room;
    // A bound against looping forever. A quick game with three hills needs 12 steps: the start,
    // six windows and five pauses.
    for (int guard = 0; guard < 64; ++guard) {
        switch (data.GameState()) {
            case NetworkGameState::WaitingForPlayers: {
                int real = static_cast<int>(std::count_if(room.members.begin(), room.members.end(),
                                                          [](const DevMember& m) { return !m.bot; }));
                // Enough real players start the game now, without bots and without the rest of the
                // waiting time.
                if (real >= settings_.players) {
                    StartRoom(room, now);
                    continue;
                }
                double fillAt = room.created + settings_.fillAfter;
                if (now < fillAt) return;
                std::vector<const DevUser*> bots;
                for (const DevUser& u : state_.users)
                    if (u.bot) bots.push_back(&u);
                std::shuffle(bots.begin(), bots.end(), random_);
                for (const DevUser* bot : bots) {
                    // Bots fill the room to its limit; with too few of them it starts smaller.
                    if (data.users.size() >= static_cast<size_t>(kMaxRoomUsers)) break;
                    NetworkUser joined;
                    joined.name = UniqueName(room, bot->name);
                    joined.gender = bot->gender;
                    joined.is_connected = 1;
                    joined.avatar = bot->avatar;
                    data.users.push_back(joined);
                    room.members.push_back({bot->user_id, true, 0});
                }
                // Counted from when the waiting time ended. If the request comes much later, the
                // next passes play the missed windows.
                StartRoom(room, fillAt);
                continue;
            }
            case NetworkGameState::InGame: {
                // The window ends at phase_end even if the request is later, so events are never
                // dated past it.
                double end = std::min(now, room.phase_end);
                for (size_t i = 0; i < room.members.size(); ++i)
                    if (room.members[i].bot && room.members[i].move_at <= end) BotMove(room, i);
                // Waits for real, connected players only. Once they have all been disconnected
                // this stays true and the remaining rounds close without waiting.
                bool everyoneMoved = true;
                for (size_t i = 0; i < room.members.size(); ++i)
                    if (!room.members[i].bot && data.users[i].is_connected && !MovedIn(data.users[i], data.current_round))
                        everyoneMoved = false;
                bool anyReal = std::any_of(room.members.begin(), room.members.end(), [&](const DevMember& m) { return !m.bot; });
                // Once every connected player has jumped, nobody waits for the rest of the window.
                if (now >= room.phase_end || (everyoneMoved && anyReal)) {
                    // With a window from 100 to 160, all jumps in by 130 close it at 130, while a
                    // request at 200 closes it at 160. The pause is counted from that moment.
                    CloseWindow(room, end);
                    continue;
                }
                return;
            }
            case NetworkGameState::PauseBetweenRounds:
                if (now < room.phase_end) return;
                data.current_round += 1;
                // Opens at the planned end of the pause, so late requests do not push the game
                // back.
                OpenWindow(room, room.phase_end);
                continue;
            default: return;
        }
    }
}

// --- Friends games

DevServer::Outcome DevServer::CreateFriendsGame(const std::string& body) {
    auto request = ReadRequest<NetworkCreateFriendsGame>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    if (request->hills.empty()) return {{200, Result(kResultError)}, "refused: no hills"};
    // Rejects the whole game for one unknown hill before a room number is used up.
    for (int id : request->hills)
        if (std::none_of(settings_.hills.begin(), settings_.hills.end(), [id](const DevHill& h) { return h.id == id; }))
            return {{200, Result(kResultError)}, "refused: hill " + std::to_string(id) + " is no career hill"};
    if (!request->name.empty()) user->name = request->name;
    user->gender = request->gender;
    user->avatar = request->avatar;

    double now = clock_();
    // Put together outside the room list and added once complete.
    DevRoom fresh;
    fresh.friends = true;
    fresh.created = now;
    // The deadline for the first round. Friends games have no waiting phase and start as running,
    // so the creator can jump at once.
    fresh.phase_end = now + settings_.friendsTurn;
    NetworkGameRoomData& data = fresh.room;
    data.room_id = state_.next_room_id++;
    data.hills = request->hills;
    data.current_hill = data.hills.front();
    data.started = 1;
    data.game_state = static_cast<int>(NetworkGameState::InGame);
    data.time_between_rounds = settings_.timeBetweenRounds;
    data.time_between_series = settings_.timeBetweenSeries;
    // Adds one player to both lists together. It captures the new room by reference and so must
    // not be used once that room has been moved into the state.
    auto join = [&](const DevUser& member) {
        NetworkUser joined;
        joined.name = UniqueName(fresh, member.name);
        joined.gender = member.gender;
        joined.is_connected = 1;
        joined.facebook_id = member.facebook_id;
        joined.avatar = member.avatar;
        data.users.push_back(joined);
        fresh.members.push_back({member.user_id, false, 0, false});
    };
    join(*user);
    // The invited ids the server knows; others never get the room.
    for (const std::string& id : request->invited_friends) {
        if (id.empty()) continue;
        for (const DevUser& other : state_.users) {
            // Checked again for each candidate, so an id listed twice, or the creator's own, does
            // not join a second time.
            bool inside = std::any_of(fresh.members.begin(), fresh.members.end(),
                                      [&](const DevMember& m) { return m.user_id == other.user_id; });
            if (!other.bot && !inside && other.facebook_id == id) join(other);
        }
    }
    state_.rooms.push_back(std::move(fresh));
    // The reply is built from the stored room, as the local one has been moved from.
    const DevRoom& room = state_.rooms.back();
    return {{200, RoomReply(room, now)},
            "friends room " + std::to_string(data.room_id) + " with " + std::to_string(room.members.size()) + " players",
            true};
}

DevServer::Outcome DevServer::FriendsRooms(const std::string& body) {
    auto request = ReadRequest<NetworkGetFriendsAllRoomsData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    double now = clock_();
    NetworkFriendsAllRoomData reply;
    bool changed = false;
    for (DevRoom& room : state_.rooms) {
        if (!room.friends) continue;
        // Forgotten rooms are hidden from the player who forgot them, while finished ones stay in
        // the list until then.
        bool listed = std::any_of(room.members.begin(), room.members.end(),
                                  [&](const DevMember& m) { return m.user_id == user->user_id && !m.forgotten; });
        if (!listed) continue;
        int before = room.room.game_state * 1000 + room.room.current_round;
        // Brought up to date before it is copied into the reply, so an expired turn shows as
        // ended.
        Advance(room, now);
        // Collected over all rooms, so one that moved on is enough to have the state saved.
        changed |= before != room.room.game_state * 1000 + room.room.current_round;
        reply.user_games.push_back(RoomRecord(room, now));
    }
    return {{200, engine::Json::Write(reply)}, std::to_string(reply.user_games.size()) + " friends rooms", changed};
}

DevServer::Outcome DevServer::ForgetFriendsRoom(const std::string& body) {
    auto request = ReadRequest<NetworkForgetFriendsRoom>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevRoom* room = FindRoom(request->room_id);
    if (!room || !room->friends) return {{200, Result(kResultError)}, "unknown room"};
    auto member = std::find_if(room->members.begin(), room->members.end(),
                               [&](const DevMember& m) { return m.user_id == request->user_id; });
    if (member == room->members.end()) return {{200, Result(kResultError)}, "not in room"};
    // Just hides the room for this player; the others keep playing, and the player is not
    // disconnected by it.
    member->forgotten = true;
    // May erase the very room found above, when this was the last player to forget it. That is why
    // the reply takes the number from the request and not from the room.
    PruneRooms(clock_());
    return {{200, Result(kResultOk)}, "room " + std::to_string(request->room_id) + " forgotten", true};
}

// Friends rounds follow each other without a pause. One ends as soon as every connected player has
// jumped, or at its deadline, when those who have not are disconnected. The loop repeats this for
// each turn that has run out since the last request.
void DevServer::AdvanceFriends(DevRoom& room, double now) {
    NetworkGameRoomData& data = room.room;
    for (int guard = 0; guard < 64 && data.GameState() == NetworkGameState::InGame; ++guard) {
        bool everyoneMoved = true;
        for (const NetworkUser& u : data.users)
            if (u.is_connected && !MovedIn(u, data.current_round)) everyoneMoved = false;
        if (everyoneMoved) {
            // Never later than the deadline, so the next turn does not gain time from a late
            // request.
            EndFriendsSeries(room, std::min(now, room.phase_end));
            continue;
        }
        if (now < room.phase_end) return;
        for (size_t i = 0; i < data.users.size(); ++i)
            if (data.users[i].is_connected && !MovedIn(data.users[i], data.current_round)) {
                data.users[i].is_connected = 0;
                engine::Debug::Log("devserver: " + room.members[i].user_id + " made no move in friends room " +
                                   std::to_string(data.room_id) + ", disconnected");
            }
        // The next turn starts at the missed deadline, not now, and may itself already be over;
        // the next pass then deals with it.
        EndFriendsSeries(room, room.phase_end);
    }
}

void DevServer::EndFriendsSeries(DevRoom& room, double at) {
    NetworkGameRoomData& data = room.room;
    long connected = std::count_if(data.users.begin(), data.users.end(), [](const NetworkUser& u) { return u.is_connected; });
    // One connected player has nobody left to play against, so the game ends even with rounds to
    // go. With two hills and both players present it goes on after rounds 0, 1 and 2 and ends
    // after 3.
    if (data.current_round < LastRound(data) && connected >= 2) {
        data.current_round += 1;
        data.current_hill_index = data.current_round / 2;
        data.current_hill = data.hills[static_cast<size_t>(data.current_hill_index)];
        room.phase_end = at + settings_.friendsTurn;
        return;
    }
    // The last series, or fewer than two players left to play against: the game ends. Friends games
    // change no rank points.
    data.game_state = static_cast<int>(NetworkGameState::Finished);
    data.finished = 1;
    room.phase_end = at;
    // Looks through all users, including the disconnected, whose points still count. The strict
    // comparison gives a tie to the player listed first.
    const NetworkUser* best = nullptr;
    for (const NetworkUser& u : data.users)
        if (!best || u.score > best->score) best = &u;
    if (best) data.winner = *best;
}

// --- Online tournaments

namespace {
constexpr int kScores[] = {120, 90, 70, 55, 45, 35, 25, 15};
// The tournament's name per language, as the platform spells the languages.
constexpr std::pair<const char*, const char*> kTournamentNames[] = {
    {"English", "Evening Cup"},     {"Polish", "Puchar Wieczoru"},   {"German", "Abendpokal"},
    {"French", "Coupe du Soir"},    {"Italian", "Coppa della Sera"}, {"Spanish", "Copa de la Tarde"},
    {"Portuguese", "Taça da Noite"}, {"Russian", "Вечерний кубок"},  {"Norwegian", "Kveldscupen"},
};
}  // namespace

// Series follow each other without gaps after the sign-up time: with a sign-up of 600 and series
// of 300 seconds, series 2 starts 1200 after begin. The start of the next series thus serves as
// the end of the present one.
double DevServer::SeriesStart(const DevTournament& t, int series) const {
    return t.begin + settings_.tournamentSignUp + series * settings_.tournamentSeries;
}

double DevServer::TournamentEnd(const DevTournament& t) const {
    // The number of the series after the last, two per hill, so its start is the end of the whole
    // tournament.
    return SeriesStart(t, static_cast<int>(t.hills.size()) * 2);
}

DevTournament* DevServer::FindTournament(int id) {
    for (DevTournament& t : state_.tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

// Keeps a tournament for the present period and one for the next. Both adding and erasing can move
// the entries, so this must run before FindTournament, not after it.
void DevServer::EnsureTournaments(double now) {
    // Finished ones answer for one more period, for the prize scene.
    std::erase_if(state_.tournaments, [&](const DevTournament& t) { return now > TournamentEnd(t) + settings_.tournamentPeriod; });
    // Periods are counted from the epoch: with a period of 3600, a time of 9000 falls in period 2,
    // which began at 7200, and the next begins at 10800.
    long long current = static_cast<long long>(std::floor(now / settings_.tournamentPeriod));
    for (long long n = current; n <= current + 1; ++n) {
        // Derived from the period, so the same period gets the same id after a restart and is not
        // created twice. Adding 1 keeps ids from being 0.
        int id = static_cast<int>(n % 1000000) + 1;
        if (FindTournament(id)) continue;
        DevTournament t;
        t.id = id;
        t.begin = static_cast<double>(n) * settings_.tournamentPeriod;
        std::vector<int> ids;
        for (const DevHill& h : settings_.hills) ids.push_back(h.id);
        std::shuffle(ids.begin(), ids.end(), random_);
        // At least one hill even when the setting is 0 or less, and no more than are configured.
        size_t count = std::min<size_t>(ids.size(), static_cast<size_t>(std::max(1, settings_.tournamentHills)));
        t.hills.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
        t.room.room_id = id;
        t.room.hills = t.hills;
        t.room.started = 1;
        std::vector<const DevUser*> bots;
        for (const DevUser& u : state_.users)
            if (u.bot) bots.push_back(&u);
        std::shuffle(bots.begin(), bots.end(), random_);
        // Bots sign up as soon as the tournament is made, so it is never opened empty while bots
        // and the setting allow for some.
        for (size_t i = 0; i < bots.size() && static_cast<int>(i) < settings_.tournamentBots; ++i) JoinTournament(t, *bots[i]);
        state_.tournaments.push_back(std::move(t));
    }
}

void DevServer::JoinTournament(DevTournament& t, const DevUser& user) {
    NetworkUser joined;
    // Users without a name appear under their id. Unlike in rooms, equal names are not numbered
    // here.
    joined.name = user.name.empty() ? user.user_id : user.name;
    joined.gender = user.gender;
    joined.is_connected = 1;
    joined.avatar = user.avatar;
    t.room.users.push_back(joined);
    t.members.push_back({user.user_id, user.bot, 0});
}

// Works out the state directly from the clock instead of stepping through phases. Players who miss
// a series are not disconnected and may jump in the next one.
void DevServer::AdvanceTournament(DevTournament& t, double now) {
    NetworkGameRoomData& room = t.room;
    int series = static_cast<int>(t.hills.size()) * 2;
    // Bots jump in the second half of each window.
    for (int s = 0; s < series; ++s) {
        double start = SeriesStart(t, s);
        // Later series start later still, so the first that is not yet half over ends the search.
        // A late request fills in the bots' jumps for all series missed meanwhile.
        if (now < start + settings_.tournamentSeries * 0.5) break;
        for (size_t i = 0; i < t.members.size(); ++i)
            if (t.members[i].bot && !MovedIn(room.users[i], s)) AddMove(room.users[i], BotJump(t.hills[static_cast<size_t>(s / 2)], s));
    }
    if (now < SeriesStart(t, 0)) {
        room.game_state = static_cast<int>(NetworkGameState::WaitingForPlayers);
        room.current_round = 0;
        room.time_left = static_cast<int>(std::ceil(SeriesStart(t, 0) - now));
    } else if (now < TournamentEnd(t)) {
        // With the first series at 1000 and a length of 300, a time of 1700 lies in series 2, with
        // 200 seconds left. The upper limit keeps rounding near the end from giving a series that
        // does not exist.
        int running = std::min(series - 1, static_cast<int>((now - SeriesStart(t, 0)) / settings_.tournamentSeries));
        room.game_state = static_cast<int>(NetworkGameState::InGame);
        room.current_round = running;
        room.time_left = static_cast<int>(std::ceil(SeriesStart(t, running + 1) - now));
    } else if (room.GameState() != NetworkGameState::Finished) {
        // Reached once, as the branch is skipped for a finished tournament; the winner stays fixed
        // from then on, even if an entry is later removed.
        room.game_state = static_cast<int>(NetworkGameState::Finished);
        room.current_round = series - 1;
        room.finished = 1;
        room.time_left = 0;
        size_t best = 0;
        for (size_t i = 1; i < room.users.size(); ++i)
            if (room.users[i].score > room.users[best].score) best = i;
        if (!room.users.empty()) room.winner = room.users[best];
    }
    // The round divided by two gives the hill, held to the last one in the list.
    room.current_hill_index = std::min(room.current_round / 2, static_cast<int>(t.hills.size()) - 1);
    room.current_hill = t.hills.empty() ? 0 : t.hills[static_cast<size_t>(room.current_hill_index)];
}

NetworkOnlineTournament DevServer::TournamentRecord(const DevTournament& t) const {
    NetworkOnlineTournament r;
    r.id = t.id;
    r.begin_date = ServerTimeText(t.begin);
    // Active means that the series are running; during sign-up it is false, though players can
    // join.
    r.is_active = clock_() >= SeriesStart(t, 0) && clock_() < TournamentEnd(t);
    r.minimal_rank = 0;
    r.maximal_rank = 100000;
    r.price = settings_.tournamentPrice;
    // Takes five characters from position 11 of the time text, which are the hour and minute in
    // UTC.
    r.series_begin_hour = ServerTimeText(SeriesStart(t, 0)).substr(11, 5);
    // Whole minutes, cut off: 90 seconds show as "1 min".
    r.on_jump_time = std::to_string(static_cast<int>(settings_.tournamentSeries / 60)) + " min";
    r.jumps_per_day = static_cast<int>(t.hills.size()) * 2;
    r.hills = t.hills;
    for (int s = 0; s < static_cast<int>(t.hills.size()) * 2; ++s)
        r.series_times.push_back({.seriesId = s,
                                  .startTime = ServerTimeText(SeriesStart(t, s)),
                                  .endTime = ServerTimeText(SeriesStart(t, s + 1))});
    // Odd ids get the gold trophy and even ones silver, so neighbouring periods alternate.
    r.client_data.tournament_prefab = t.id % 2 ? "trophy_gold" : "trophy_silver";
    for (auto [lang, name] : kTournamentNames) r.client_data.tournament_names.push_back({lang, name});
    // Places 1 to 3: a chest (legendary, epic, common) and coins.
    for (int place = 1; place <= 3; ++place)
        r.client_data.tournament_prizes.push_back(
            {.Place = place,
             .Rewards = {{.Type = "CHEST", .Value = 4 - place, .AlternativePrice = 0},
                         {.Type = "MONEY", .Value = 600 - 150 * place, .AlternativePrice = 0}}});
    // Sign-up ends when the first series starts, the same moment at which RegisterToTournament
    // begins to refuse.
    r.registration_end = ServerTimeText(SeriesStart(t, 0));
    return r;
}

DevServer::Outcome DevServer::ActiveTournaments(const std::string& body) {
    auto request = ReadRequest<NetworkGetActiveTournaments>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    double now = clock_();
    size_t before = state_.tournaments.size();
    EnsureTournaments(now);
    NetworkOnlineTournamentsList reply;
    // Lists every tournament to everyone and, beside it, the ids of those the user has entered.
    for (DevTournament& t : state_.tournaments) {
        AdvanceTournament(t, now);
        reply.tournaments.push_back(TournamentRecord(t));
        if (std::any_of(t.members.begin(), t.members.end(), [&](const DevMember& m) { return m.user_id == user->user_id; }))
            reply.user_tournaments.push_back(t.id);
    }
    reply.tournament_scores.assign(std::begin(kScores), std::end(kScores));
    return {{200, engine::Json::Write(reply)}, std::to_string(reply.tournaments.size()) + " tournaments",
            state_.tournaments.size() != before};
}

DevServer::Outcome DevServer::RegisterToTournament(const std::string& body) {
    auto request = ReadRequest<NetworkRegisterToTournament>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevUser* user = FindUser(request->user_id);
    if (!user || user->bot) return {{200, Result(kResultUserNotExists)}, "unknown user"};
    double now = clock_();
    // A player may sign up without having asked for the list first, so the tournaments are made
    // here too.
    EnsureTournaments(now);
    DevTournament* t = FindTournament(request->tournament);
    if (!t) return {{200, Result(kResultError)}, "unknown tournament"};
    bool inside = std::any_of(t->members.begin(), t->members.end(), [&](const DevMember& m) { return m.user_id == user->user_id; });
    // Tested before the sign-up time, so a player who is already in gets a success however late
    // the request is repeated, and is never entered twice.
    if (inside) return {{200, Result(kResultOk)}, "already in tournament " + std::to_string(t->id)};
    if (now >= SeriesStart(*t, 0)) return {{200, Result(kResultError)}, "refused: sign-up closed"};
    JoinTournament(*t, *user);
    return {{200, Result(kResultOk)}, "joined tournament " + std::to_string(t->id), true};
}

DevServer::Outcome DevServer::TournamentGame(const std::string& body) {
    auto request = ReadRequest<NetworkGetTournamentGame>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    double now = clock_();
    EnsureTournaments(now);
    DevTournament* t = FindTournament(request->tournament);
    // The null test comes first, so an unknown tournament and a missing entry get the same reply.
    bool inside = t && std::any_of(t->members.begin(), t->members.end(),
                                   [&](const DevMember& m) { return m.user_id == request->user_id; });
    if (!inside) return {{200, Result(kResultUserNotExists)}, "not in tournament " + std::to_string(request->tournament)};
    AdvanceTournament(*t, now);
    // The stored room goes out as it is, because AdvanceTournament has already written the time
    // left into it.
    return {{200, engine::Json::Write(t->room)},
            "tournament " + std::to_string(t->id) + " state " + std::to_string(t->room.game_state) + " series " +
                std::to_string(t->room.current_round)};
}

DevServer::Outcome DevServer::TournamentMove(const std::string& body) {
    auto request = ReadRequest<NetworkSetNewMove>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    double points = ParsePoints(request->move.score);
    // Signed just like a move in a room: the tournament and series numbers are not part of the
    // signature and are checked against the state below.
    if (request->s != MoveSignature(request->user_id, request->move.distance, points, settings_.moveConstant)) {
        engine::Debug::LogWarning("devserver: a tournament move with a bad signature from " + request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    double now = clock_();
    DevTournament* t = FindTournament(request->tournament);
    if (!t) return {{200, Result(kResultError)}, "unknown tournament"};
    size_t index = t->members.size();
    for (size_t i = 0; i < t->members.size(); ++i)
        if (t->members[i].user_id == request->user_id) index = i;
    if (index == t->members.size()) return {{200, Result(kResultUserNotExists)}, "not in tournament"};
    // Opens the series that is due by now, so the check below compares with the present one and
    // not with that of the last request.
    AdvanceTournament(*t, now);
    int series = request->move.roundId;
    if (t->room.GameState() != NetworkGameState::InGame || series != t->room.current_round)
        return {{200, Result(kResultError)}, "refused: series " + std::to_string(series) + " is not open"};
    NetworkUser& user = t->room.users[index];
    if (MovedIn(user, series)) return {{200, Result(kResultError)}, "refused: already jumped"};
    NetworkMove move = request->move;
    // Taken from the tournament, whatever hill the request names.
    move.hillId = t->room.current_hill;
    AddMove(user, move);
    return {{200, Result(kResultOk)}, "tournament move in series " + std::to_string(series), true};
}

DevServer::Outcome DevServer::ForgetTournament(const std::string& body) {
    auto request = ReadRequest<NetworkForgetTournamentOnline>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    DevTournament* t = FindTournament(request->tournament);
    if (!t) return {{200, Result(kResultOk)}, "nothing to forget"};
    for (size_t i = 0; i < t->members.size(); ++i)
        if (t->members[i].user_id == request->user_id) {
            // The same index goes from both lists, or the players after it would get each other's
            // moves. The entry's points are lost with it. The function returns straight away, as
            // the erase has shifted the positions.
            t->members.erase(t->members.begin() + static_cast<std::ptrdiff_t>(i));
            t->room.users.erase(t->room.users.begin() + static_cast<std::ptrdiff_t>(i));
            return {{200, Result(kResultOk)}, "forgot the entry in tournament " + std::to_string(t->id), true};
        }
    // No entry to remove counts as success, so the game can repeat the request.
    return {{200, Result(kResultOk)}, "nothing to forget"};
}

}  // namespace devserver
