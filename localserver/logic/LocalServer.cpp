/*
 * Answers requests one at a time under a lock: a path gets its scripted reply if there is one,
 * otherwise its handler runs, and the changes are stored before the reply goes out. Handlers
 * change state_ in memory and mark records by table and key in touched_. Persist turns the marks
 * into text, compares it with written_, the text last known to be stored, and writes the
 * differences. If that fails, ReadStore rebuilds memory from the store. Load must run before the
 * first request for stored data to count, as the constructor only adds bots.
 */
#include "localserver/logic/LocalServer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/server/HashStringGenerator.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"
#include "engine/runtime/Log.h"
#include "localserver/logic/Requests.h"

namespace localserver {

namespace {
// An upper limit: EnsureBots makes fewer when the settings offer fewer names.
constexpr int kBots = 24;
}  // namespace

using namespace requests;

// Reads a number written with a point or a comma, whatever the locale: "12,5" gives 12.5. Text
// that is not wholly a finite number gives 0, so a caller cannot tell a bad text from a real zero.
double ParsePoints(const std::string& text) {
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    double value = 0;
    auto [end, error] = std::from_chars(dotted.data(), dotted.data() + dotted.size(), value);
    // The end check refuses trailing characters such as in "12.5m". The finiteness check is needed
    // because from_chars accepts "inf" and "nan".
    if (error != std::errc() || end != dotted.data() + dotted.size() || !std::isfinite(value)) return 0;
    return value;
}

// The parts are joined without separators in a fixed order: user id, distance, points, constant. A
// sender must build the same text, so changing the order or the rounding would make its signatures
// fail.
std::string MoveSignature(const std::string& userId, double distance, double points,
                          const std::string& constant) {
    return HashStringGenerator::GenerateMd5Hash(userId + Floored(distance) + Floored(points) + constant);
}

// Place counts from 0 for the winner. With four players the gains are 25, 12, -2 and -15, the
// middle two rounded from 11.67 and -1.67.
int GainForPlace(int place, int players) {
    // A lone player gains nothing, and the division below never meets a zero.
    if (players <= 1) return 0;
    // From +25 for the winner down to -15 for the last, evenly.
    double share = static_cast<double>(place) / static_cast<double>(players - 1);
    return static_cast<int>(std::lround(25.0 - 40.0 * share));
}

LocalServer::LocalServer(LocalServerConfig config, Clock clock, std::unique_ptr<ServerStore> store)
    : settings_(std::move(config)),
      clock_(std::move(clock)),
      random_(settings_.seed),
      store_(std::move(store)) {
    // The key is the whole path with its query, compared exactly, so another parameter order or an
    // extra parameter finds no handler.
    routes_ = {
        {"VersionTest.php", &LocalServer::Version},
        {"UserRequests.php?t=1", &LocalServer::Register},
        {"UserRequests.php?t=2", &LocalServer::Login},
        {"UserRequests.php?t=4", &LocalServer::SaveCopy},
        {"UserRequests.php?t=5", &LocalServer::SetNickname},
        {"UserRequests.php?t=8", &LocalServer::SaveHillRecord},
        {"UserRequests.php?t=10", &LocalServer::HillRecord},
        {"UserRequests.php?t=13", &LocalServer::PushRegistration},
        {"UserRequests.php?t=14", &LocalServer::RankRanges},
        {"UserRequests.php?t=15", &LocalServer::RankPoints},
        {"UserRequests.php?t=17", &LocalServer::BestPlayers},
        {"UserRequests.php?t=18", &LocalServer::ListedPlayers},
        {"UserRequests.php?t=19", &LocalServer::ServerTime},
        {"UserRequests.php?t=21", &LocalServer::SendTeam},
        {"UserRequests.php?t=22", &LocalServer::TeamRecord},
        {"GameRequest.php?t=1", &LocalServer::CreateGame},
        {"GameRequest.php?t=2", &LocalServer::RoomState},
        {"GameRequest.php?t=3", &LocalServer::NewMove},
        {"GameRequest.php?t=4", &LocalServer::CreateFriendsGame},
        {"GameRequest.php?t=5", &LocalServer::FriendsRooms},
        {"GameRequest.php?t=6", &LocalServer::ForgetFriendsRoom},
        {"GameRequest.php?t=7", &LocalServer::FriendsRoomState},
        {"GameRequest.php?t=8", &LocalServer::FriendsMove},
        {"UserRequests.php?t=3", &LocalServer::SetFacebookId},
        {"SocialRequests.php?t=1", &LocalServer::SetFacebookFriends},
        {"SocialRequests.php?t=2", &LocalServer::FriendsRecords},
        {"SocialRequests.php?t=4", &LocalServer::ActionMessages},
        {"SocialRequests.php?t=6", &LocalServer::RemoveActionMessage},
        {"TournamentsRequest.php?t=1", &LocalServer::ActiveTournaments},
        {"TournamentsRequest.php?t=2", &LocalServer::RegisterToTournament},
        {"TournamentsRequest.php?t=5", &LocalServer::TournamentGame},
        {"TournamentsRequest.php?t=6", &LocalServer::TournamentMove},
        {"TournamentsRequest.php?t=7", &LocalServer::ForgetTournament},
    };
    // Gives a server without a loaded store its bots. It draws on random_ and the names in
    // settings_, so both must be set up before. Load starts over from an empty state.
    EnsureBots();
}

ServerReply LocalServer::Handle(const std::string& path, const std::string& body) {
    // Held until the reply is ready, so handlers and the helpers they call can use state_,
    // touched_ and written_ without locking.
    std::lock_guard g(lock_);
    // Refused unread: one 20 MB name made every later write slow and every ranking 20 MB.
    if (body.size() > kMaxBodyBytes) {
        engine::Debug::LogWarning("localserver: " + path + " -> refused: a body of " + std::to_string(body.size()) +
                                  " bytes");
        return {200, Result(kResultError)};
    }
    // Used for the log only. Each handler parses the body itself, and a body without a readable id
    // shows as "-".
    std::string user = "-";
    if (auto tree = Object(body)) {
        std::string id = engine::Json::AsString(engine::Json::Member(*tree, "user_id"));
        if (!id.empty()) user = id;
    }
    // Looked for before the routes, so a file can also replace the reply of a working handler.
    // Nothing is changed or stored in that case.
    if (auto scripted = ScriptedReply(path)) {
        engine::Debug::Log("localserver: " + path + " user=" + user + " -> scripted reply");
        return {200, *scripted};
    }
    auto route = routes_.find(path);
    if (route == routes_.end()) {
        engine::Debug::Log("localserver: " + path + " user=" + user + " -> 404");
        return {404, ""};
    }
    // Marks are per request: whatever was left over from earlier must not be written as part of
    // this one.
    touched_.clear();
    Outcome outcome = (this->*(route->second))(body);
    // Kept before it is answered: a reply never tells of a change a kill could lose.
    if (!Persist()) {
        engine::Debug::LogError("localserver: " + path + " user=" + user +
                                " -> not kept, answered as a server problem");
        // The handler has already changed memory, so the state is read again to drop changes the
        // caller is told did not happen.
        ReadStore();  // back to what the store holds
        return {500, ""};
    }
    engine::Debug::Log("localserver: " + path + " user=" + user + " -> " + outcome.note);
    return outcome.reply;
}

std::optional<std::string> LocalServer::ScriptedReply(const std::string& path) const {
    // Only a plain name directly in the replies folder is looked up. A slash or a leading dot
    // could lead elsewhere, and a null character would cut the name short for the system.
    if (settings_.repliesDir.empty() || path.empty() || path.front() == '.' ||
        path.find('/') != std::string::npos || path.find('\0') != std::string::npos)
        return std::nullopt;
    // The query is part of the file name, as in "UserRequests.php?t=2".
    std::string file = settings_.repliesDir + "/" + path;
    if (!engine::FileSystem::Exists(file)) return std::nullopt;
    return engine::FileSystem::Read(file);
}

namespace {
// These texts are the keys of stored rows. With a changed key ReadStore would pass over the value
// saved under the old one.
constexpr const char* kNextRoomId = "next_room_id";
constexpr const char* kNextMessageId = "next_message_id";
constexpr const char* kStateImported = "state_imported";

// Text that is not JSON, is not an object or does not fit the type gives nullopt, so the caller
// never gets a half-filled record.
template <class T>
std::optional<T> ReadRecord(const StoreRow& row) {
    std::optional<engine::Json::Tree> tree = engine::Json::Parse(row.text);
    T record{};
    if (!tree || !tree->is_object() || !engine::Json::FromTree(*tree, record)) return std::nullopt;
    return record;
}

// The row's record at the end of the list; false when it does not read.
template <class T>
bool Append(std::vector<T>& into, const StoreRow& row) {
    std::optional<T> record = ReadRecord<T>(row);
    if (record) into.push_back(std::move(*record));
    return record.has_value();
}

// Store keys are text, so each numeric id is converted for the comparison. A null result tells
// RecordText that the record no longer exists.
template <class T>
const T* FindById(const std::vector<T>& records, const std::string& key, auto id) {
    for (const T& r : records)
        if (std::to_string(id(r)) == key) return &r;
    return nullptr;
}
}  // namespace

// Marks both counters whichever one moved; Persist drops the one whose text is unchanged.
void LocalServer::TouchCounters() {
    touched_.insert({StoreTable::Meta, kNextRoomId});
    touched_.insert({StoreTable::Meta, kNextMessageId});
}

// Gives the record's present text, looked up by key when it is time to write. An empty text means
// there is no such record, which Persist treats as a removal. That is why handlers can mark a
// record before adding it or after erasing it.
std::string LocalServer::RecordText(StoreTable table, const std::string& key) const {
    auto write = [](const auto* record) { return record ? engine::Json::Write(*record) : std::string(); };
    switch (table) {
        case StoreTable::Users: {
            for (const StoredUser& u : state_.users)
                if (u.user_id == key) return write(&u);
            return "";
        }
        case StoreTable::Rooms:
            return write(FindById(state_.rooms, key, [](const StoredRoom& r) { return r.room.room_id; }));
        case StoreTable::Tournaments:
            return write(FindById(state_.tournaments, key, [](const StoredTournament& t) { return t.id; }));
        case StoreTable::Messages:
            return write(FindById(state_.messages, key, [](const StoredMessage& m) { return m.id; }));
        case StoreTable::TeamRecords:
            return write(
                FindById(state_.team_records, key, [](const StoredTeamRecord& r) { return r.hill_id; }));
        case StoreTable::WorldRecords: {
            for (const NetworkWordRecord& r : state_.world_records)
                if (r.hill_id == key) return write(&r);
            return "";
        }
        case StoreTable::Meta:
            if (key == kNextRoomId) return std::to_string(state_.next_room_id);
            if (key == kNextMessageId) return std::to_string(state_.next_message_id);
            if (key == kStateImported) return imported_;
            return "";
    }
    return "";
}

// Writes the marked records that really differ from the store, in a single call. Returns false
// only if the store refuses them; with no store, the changes count as kept.
bool LocalServer::Persist() {
    std::vector<StoreRow> rows;
    for (const auto& [table, key] : touched_) {
        std::string text = RecordText(table, key);
        auto written = written_.find({table, key});
        // Skips two cases: a record that was never stored and does not exist now, and one whose
        // text equals the stored text. A stored record that has since gone has an empty text,
        // differs, and is passed on.
        if (written == written_.end() ? text.empty() : written->second == text) continue;
        rows.push_back({table, key, std::move(text)});
    }
    touched_.clear();
    if (rows.empty()) return true;
    // written_ must not change before this succeeds, since it has to describe what the store holds
    // and not what memory holds.
    if (store_ && !store_->Write(rows)) return false;
    for (StoreRow& row : rows) {
        if (row.text.empty())
            written_.erase({row.table, row.key});
        else
            written_[{row.table, row.key}] = std::move(row.text);
    }
    return true;
}

// Throws away everything in memory and builds it again from the store. A false return means that
// the store could not be read or that newly made bots could not be saved. After a failed read the
// state stays empty, without bots.
bool LocalServer::ReadStore() {
    state_ = ServerState{};
    imported_.clear();
    written_.clear();
    touched_.clear();
    if (!store_) {
        EnsureBots();
        return true;
    }
    std::string error;
    std::optional<std::vector<StoreRow>> rows = store_->ReadAll(error);
    if (!rows) {
        engine::Debug::LogError("localserver: the store does not read: " + error);
        return false;
    }
    int skipped = 0;
    for (StoreRow& row : *rows) {
        bool read = true;
        switch (row.table) {
            case StoreTable::Users:
                read = Append(state_.users, row);
                break;
            case StoreTable::Rooms:
                read = Append(state_.rooms, row);
                break;
            case StoreTable::WorldRecords:
                read = Append(state_.world_records, row);
                break;
            case StoreTable::TeamRecords:
                read = Append(state_.team_records, row);
                break;
            case StoreTable::Tournaments:
                read = Append(state_.tournaments, row);
                break;
            case StoreTable::Messages:
                read = Append(state_.messages, row);
                break;
            case StoreTable::Meta: {
                int value = 0;
                auto [end, fault] =
                    std::from_chars(row.text.data(), row.text.data() + row.text.size(), value);
                // A counter whose text does not start with a number, or is out of range, keeps its
                // default value.
                if (row.key == kNextRoomId && fault == std::errc()) state_.next_room_id = value;
                if (row.key == kNextMessageId && fault == std::errc()) state_.next_message_id = value;
                if (row.key == kStateImported) imported_ = row.text;
                break;
            }
        }
        if (!read) {
            ++skipped;
            continue;  // left in the store as it is, never written over by a guess
        }
        // Remembers the text exactly as stored. If writing the record today gives other text, the
        // next touch of it counts as a difference and is written.
        written_[{row.table, row.key}] = std::move(row.text);
    }
    if (skipped)
        engine::Debug::LogError("localserver: " + std::to_string(skipped) +
                                " stored records do not read; left out");
    // The store hands rows out in key order; rooms and the rest go by their numbers.
    std::sort(state_.rooms.begin(), state_.rooms.end(),
              [](auto& a, auto& b) { return a.room.room_id < b.room.room_id; });
    std::sort(state_.tournaments.begin(), state_.tournaments.end(),
              [](auto& a, auto& b) { return a.id < b.id; });
    std::sort(state_.messages.begin(), state_.messages.end(), [](auto& a, auto& b) { return a.id < b.id; });
    // Runs after the rows are read, so stored bots are kept and new ones are made only if there
    // are none. The Persist below saves those at once.
    EnsureBots();
    return Persist();
}

// Merges a state file into the store once. It does nothing without a path, without a file, or when
// the import mark is already set.
void LocalServer::ImportStateFile() {
    const std::string& path = settings_.statePath;
    if (path.empty() || !imported_.empty() || !engine::FileSystem::Exists(path)) return;
    std::optional<std::string> text = engine::FileSystem::Read(path);
    std::optional<engine::Json::Tree> tree = text ? engine::Json::Parse(*text) : std::nullopt;
    ServerState read;
    if (!tree || !tree->is_object() || !engine::Json::FromTree(*tree, read)) {
        std::string aside = engine::FileSystem::MoveAside(path, "the state file to import does not read");
        engine::Debug::LogError("localserver: " + path + " does not read; kept as " +
                                (aside.empty() ? "is" : aside) + ", nothing imported");
        // The mark is not set here, so a readable file at the same path can still be imported by a
        // later Load.
        return;
    }
    // The file's records join the store's (a file's user or room wins over one of the same id).
    auto merge = [](auto& into, auto& from, auto same) {
        for (auto& record : from) {
            auto it = std::find_if(into.begin(), into.end(), [&](auto& r) { return same(r, record); });
            if (it != into.end())
                *it = std::move(record);
            else
                into.push_back(std::move(record));
        }
    };
    merge(state_.users, read.users, [](auto& a, auto& b) { return a.user_id == b.user_id; });
    merge(state_.rooms, read.rooms, [](auto& a, auto& b) { return a.room.room_id == b.room.room_id; });
    merge(state_.world_records, read.world_records, [](auto& a, auto& b) { return a.hill_id == b.hill_id; });
    merge(state_.team_records, read.team_records, [](auto& a, auto& b) { return a.hill_id == b.hill_id; });
    merge(state_.tournaments, read.tournaments, [](auto& a, auto& b) { return a.id == b.id; });
    merge(state_.messages, read.messages, [](auto& a, auto& b) { return a.id == b.id; });
    // The higher counter wins, so numbers used on either side are not given out again: with 12 in
    // the store and 30 in the file, the next room is 30.
    state_.next_room_id = std::max(state_.next_room_id, read.next_room_id);
    state_.next_message_id = std::max(state_.next_message_id, read.next_message_id);
    // Every record is marked, not just the imported ones. Persist compares texts, so those that
    // did not change cost no write.
    for (const StoredUser& u : state_.users) Touch(u);
    for (const StoredRoom& r : state_.rooms) TouchRoom(r.room.room_id);
    for (const NetworkWordRecord& r : state_.world_records) TouchWorldRecord(r.hill_id);
    for (const StoredTeamRecord& r : state_.team_records)
        touched_.insert({StoreTable::TeamRecords, std::to_string(r.hill_id)});
    for (const StoredTournament& t : state_.tournaments) TouchTournament(t.id);
    for (const StoredMessage& m : state_.messages) TouchMessage(m.id);
    TouchCounters();
    // The mark goes in the same write as the records: an import is whole or not at all.
    imported_ = path;
    touched_.insert({StoreTable::Meta, kStateImported});
    if (!Persist()) {
        engine::Debug::LogError("localserver: " + path + " could not be imported");
        ReadStore();
        return;
    }
    // The counts are still right after the merge, which moved the records but left the lists at
    // their length.
    engine::Debug::Log("localserver: " + path + " imported (" + std::to_string(read.users.size()) +
                       " users, " + std::to_string(read.rooms.size()) + " rooms)");
}

// The order matters: the import merges into what the store held, and abandoned rooms are ended
// last so that imported rooms are covered too. A store that does not read stops the load before
// the file is touched.
bool LocalServer::Load() {
    std::lock_guard g(lock_);
    if (!ReadStore()) return false;
    ImportStateFile();
    EndAbandonedRooms();
    return true;
}

// Returns a copy made under the lock, so the caller can read it while requests go on, and changes
// to it do not reach the server.
ServerState LocalServer::state() const {
    std::lock_guard g(lock_);
    return state_;
}

void LocalServer::EnsureBots() {
    // One bot is enough to stop here, so bots from the store keep their names and points, and the
    // group is not topped up.
    if (std::any_of(state_.users.begin(), state_.users.end(), [](const StoredUser& u) { return u.bot; }))
        return;
    std::vector<std::string> names = settings_.botNames;
    // Shuffles a copy, so the settings keep their order. The first names after the shuffle become
    // the bots.
    std::shuffle(names.begin(), names.end(), random_);
    for (int i = 0; i < kBots && i < static_cast<int>(names.size()); ++i) {
        StoredUser bot;
        // Ids run from "bot-1" upwards. Handlers refuse players' requests by the bot flag, not by
        // this prefix.
        bot.user_id = "bot-" + std::to_string(i + 1);
        bot.name = engine::Utf8::ToUpper(names[static_cast<size_t>(i)]);
        bot.bot = true;
        bot.gender = 0;
        bot.avatar = NetworkAvatar(static_cast<int>(random_() % 10), static_cast<int>(random_() % 10),
                                   static_cast<int>(random_() % 10));
        // Levels run from 1 to 30 and rank points from 0 to 2999.
        bot.level = 1 + static_cast<int>(random_() % 30);
        bot.rank_points = static_cast<int>(random_() % 3000);
        Touch(bot);
        state_.users.push_back(std::move(bot));
    }
}

// The pointer leads into state_.users, so callers can change the user through it, but it is valid
// only until the list grows or is replaced. Bots are found too, which is why handlers check the
// flag as well as null.
StoredUser* LocalServer::FindUser(const std::string& id) {
    for (StoredUser& u : state_.users)
        if (u.user_id == id) return &u;
    return nullptr;
}

// Null if there is no such room. The pointer must not be kept across anything that adds or removes
// rooms.
StoredRoom* LocalServer::FindRoom(int id) {
    for (StoredRoom& r : state_.rooms)
        if (r.room.room_id == id) return &r;
    return nullptr;
}

// The shared answer for a missing user and for a bot's id. The HTTP status stays 200, and the
// failure is told by the result code in the body.
LocalServer::Outcome LocalServer::UnknownUser() {
    return {{200, Result(kResultUserNotExists)}, "unknown user"};
}

}  // namespace localserver
