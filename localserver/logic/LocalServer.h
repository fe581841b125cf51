// The local game server's logic, without its transport: one call per request (path with its query,
// body text), answered from the state it keeps in memory. What a request changed goes to the store
// before the reply leaves, in one write. Rooms follow their timeline on the clock it is given,
// caught up at each request. The handlers live by concern: Accounts.cpp, Records.cpp, Rooms.cpp,
// FriendsGames.cpp and Tournaments.cpp.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "localserver/logic/LocalServerConfig.h"
#include "localserver/logic/ServerRecords.h"
#include "localserver/store/ServerStore.h"
#include "online/NetworkTournamentRecords.h"

namespace localserver {

struct ServerReply {
    int status = 200;
    std::string body;
};

class LocalServer {
  public:
    using Clock = std::function<double()>;  // seconds, only ever rising

    // Without a store nothing outlives the object.
    LocalServer(LocalServerConfig config, Clock clock, std::unique_ptr<ServerStore> store = nullptr);

    // Thread-safe: the transport may call it from several threads. A change the store cannot take
    // is undone and answered with a 500.
    ServerReply Handle(const std::string& path, const std::string& body);

    // Reads the store, then imports the JSON state file of the configuration once into it (a file
    // that does not read is moved aside and nothing is imported). False when the store cannot be read.
    bool Load();

    ServerState state() const;
    const LocalServerConfig& config() const { return settings_; }

    static constexpr int kResultOk = 1;
    static constexpr int kResultError = -1;
    static constexpr int kResultUserNotExists = -2;
    static constexpr int kResultBadSignature = -3;
    static constexpr int kMaxRoomUsers = 4;
    // Every record of the game is far smaller; a larger body is refused before it is read.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

  private:
    struct Outcome {
        ServerReply reply;
        std::string note;  // for the log line
    };
    using Route = Outcome (LocalServer::*)(const std::string& body);
    // The reply to a request from no player of this server (bots included: they send nothing).
    static Outcome UnknownUser();

    Outcome Register(const std::string& body);
    Outcome Login(const std::string& body);
    Outcome SaveCopy(const std::string& body);
    Outcome SetNickname(const std::string& body);
    Outcome SaveHillRecord(const std::string& body);
    Outcome HillRecord(const std::string& body);
    Outcome PushRegistration(const std::string& body);
    Outcome RankRanges(const std::string& body);
    Outcome RankPoints(const std::string& body);
    Outcome BestPlayers(const std::string& body);
    Outcome ListedPlayers(const std::string& body);
    Outcome ServerTime(const std::string& body);
    Outcome SendTeam(const std::string& body);
    Outcome TeamRecord(const std::string& body);
    Outcome CreateGame(const std::string& body);
    Outcome RoomState(const std::string& body) { return RoomStateFor(body, false); }
    Outcome NewMove(const std::string& body) { return MoveFor(body, false); }
    // The quick-game and the friends-game calls share these; a room of the other kind is unknown.
    Outcome RoomStateFor(const std::string& body, bool friends);
    Outcome MoveFor(const std::string& body, bool friends);
    Outcome CreateFriendsGame(const std::string& body);
    Outcome FriendsRooms(const std::string& body);
    Outcome ForgetFriendsRoom(const std::string& body);
    Outcome FriendsRoomState(const std::string& body) { return RoomStateFor(body, true); }
    Outcome FriendsMove(const std::string& body) { return MoveFor(body, true); }
    Outcome Version(const std::string& body);
    Outcome SetFacebookId(const std::string& body);
    Outcome SetFacebookFriends(const std::string& body);
    Outcome ActionMessages(const std::string& body);
    Outcome RemoveActionMessage(const std::string& body);
    Outcome FriendsRecords(const std::string& body);
    // The users the player counts as social friends (by the ids the game sent).
    std::vector<const StoredUser*> Friends(const StoredUser& user) const;
    // A NEW_FRIEND_RECORD message for every friend whose record on the hill the new distance beat.
    int TellBeatenFriends(const StoredUser& user, const std::string& hill, float before, float distance);
    Outcome ActiveTournaments(const std::string& body);
    Outcome RegisterToTournament(const std::string& body);
    Outcome TournamentGame(const std::string& body);
    Outcome TournamentMove(const std::string& body);
    Outcome ForgetTournament(const std::string& body);

    // What the running request changed (or may have): written to the store when it ends, each
    // record only when its text differs from what the store holds.
    void Touch(const StoredUser& user) { touched_.insert({StoreTable::Users, user.user_id}); }
    void TouchRoom(int id) { touched_.insert({StoreTable::Rooms, std::to_string(id)}); }
    void TouchTournament(int id) { touched_.insert({StoreTable::Tournaments, std::to_string(id)}); }
    void TouchMessage(int id) { touched_.insert({StoreTable::Messages, std::to_string(id)}); }
    void TouchWorldRecord(const std::string& hill) { touched_.insert({StoreTable::WorldRecords, hill}); }
    void TouchCounters();
    // The record's text as the state holds it; "" when it holds none.
    std::string RecordText(StoreTable table, const std::string& key) const;
    // False when the store refused the write.
    bool Persist();
    bool ReadStore();
    void ImportStateFile();

    StoredUser* FindUser(const std::string& id);
    StoredRoom* FindRoom(int id);
    // A refusal of the nickname (its JSON), or "" when it is free for this user.
    std::string NicknameRefusal(const std::string& name, const std::string& userId) const;
    // Whether a team's name passes the team editor's rules and holds no bad word.
    bool TeamNameAccepted(const std::string& name) const;
    // Whether the name a game's creation carries may become the player's name (the nickname
    // rules, not another player's); the name is then kept.
    bool TakeCreationName(StoredUser& user, const std::string& name);
    // Whether the move is a jump the hill allows: 0 to 1.3 HS, and 0 up to the points that
    // distance can score.
    bool PossibleMove(const NetworkMove& move, int hillId) const;
    // Rooms whose timeline ran on while the server was down: their players' polls failed then and
    // they never came back, so the rooms end without moving rank points.
    void EndAbandonedRooms();
    void EnsureBots();

    // The room's timeline up to now.
    void Advance(StoredRoom& room, double now);
    void StartRoom(StoredRoom& room, double at);
    void OpenWindow(StoredRoom& room, double at);
    void CloseWindow(StoredRoom& room, double at);
    void Finish(StoredRoom& room);
    // A friends room's turns up to now: the series ends once every connected user has jumped or
    // the turn time is out.
    void AdvanceFriends(StoredRoom& room, double now);
    void EndFriendsSeries(StoredRoom& room, double at);
    void BotMove(StoredRoom& room, size_t index);
    void AddMove(NetworkUser& user, const NetworkMove& move);
    std::string UniqueName(const StoredRoom& room, const std::string& name) const;
    NetworkGameRoomData RoomRecord(const StoredRoom& room, double now) const;
    std::string RoomReply(const StoredRoom& room, double now) const {
        return engine::Json::Write(RoomRecord(room, now));
    }
    void PruneRooms(double now);

    std::optional<std::string> ScriptedReply(const std::string& path) const;

    // The tournaments of the clock: the running one and the next, made when first asked for.
    void EnsureTournaments(double now);
    StoredTournament* FindTournament(int id);
    double SeriesStart(const StoredTournament& t, int series) const;
    double TournamentEnd(const StoredTournament& t) const;
    // Bots' jumps of the windows passed, and the room's state at that moment.
    void AdvanceTournament(StoredTournament& t, double now);
    NetworkOnlineTournament TournamentRecord(const StoredTournament& t) const;
    void JoinTournament(StoredTournament& t, const StoredUser& user);
    NetworkMove BotJump(int hillId, int round);

    LocalServerConfig settings_;
    Clock clock_;
    mutable std::mutex lock_;
    ServerState state_;
    std::mt19937 random_;
    std::map<std::string, Route> routes_;
    std::unique_ptr<ServerStore> store_;
    std::set<std::pair<StoreTable, std::string>> touched_;
    std::map<std::pair<StoreTable, std::string>, std::string> written_;  // what the store holds
    std::string imported_;                                               // the state file once imported
};

// Plain helpers, also for tests.
// The move's points as the game writes them (either decimal separator); 0 when unreadable.
double ParsePoints(const std::string& text);
std::string MoveSignature(const std::string& userId, double distance, double points,
                          const std::string& constant);
// The server's date-time text of a clock moment (UTC, "yyyy-MM-dd HH:mm:ss").
std::string ServerTimeText(double seconds);
// Rank points won or lost for a place (0 = first) among `players`.
int GainForPlace(int place, int players);

}  // namespace localserver
