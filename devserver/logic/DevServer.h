// The development game server's logic, without its transport: one call per request (path with its
// query, body text), answered from the state it keeps. Rooms follow their timeline on the clock
// it is given, caught up at each request.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "devserver/logic/DevServerConfig.h"
#include "devserver/logic/DevServerRecords.h"
#include "online/NetworkTournamentRecords.h"

namespace devserver {

struct DevReply {
    int status = 200;
    std::string body;
};

class DevServer {
public:
    using Clock = std::function<double()>;  // seconds, only ever rising

    DevServer(DevServerConfig config, Clock clock);

    // Thread-safe: the transport may call it from several threads.
    DevReply Handle(const std::string& path, const std::string& body);

    // Reads the state file (an unreadable one is moved aside and the server starts empty).
    void Load();
    // Written atomically; false (and logged) when it fails.
    bool Save() const;

    DevServerState state() const;
    const DevServerConfig& config() const { return settings_; }

    static constexpr int kResultOk = 1;
    static constexpr int kResultError = -1;
    static constexpr int kResultUserNotExists = -2;
    static constexpr int kResultBadSignature = -3;
    static constexpr int kMaxRoomUsers = 4;

private:
    struct Outcome {
        DevReply reply;
        std::string note;  // for the log line
        bool changed = false;
    };
    using Route = Outcome (DevServer::*)(const std::string& body);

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
    std::vector<const DevUser*> Friends(const DevUser& user) const;
    // A NEW_FRIEND_RECORD message for every friend whose record on the hill the new distance beat.
    int TellBeatenFriends(const DevUser& user, const std::string& hill, float before, float distance);
    Outcome ActiveTournaments(const std::string& body);
    Outcome RegisterToTournament(const std::string& body);
    Outcome TournamentGame(const std::string& body);
    Outcome TournamentMove(const std::string& body);
    Outcome ForgetTournament(const std::string& body);

    DevUser* FindUser(const std::string& id);
    DevRoom* FindRoom(int id);
    // A refusal of the nickname (its JSON), or "" when it is free for this user.
    std::string NicknameRefusal(const std::string& name, const std::string& userId) const;
    void EnsureBots();

    // The room's timeline up to now.
    void Advance(DevRoom& room, double now);
    void StartRoom(DevRoom& room, double at);
    void OpenWindow(DevRoom& room, double at);
    void CloseWindow(DevRoom& room, double at);
    void Finish(DevRoom& room);
    // A friends room's turns up to now: the series ends once every connected user has jumped or
    // the turn time is out.
    void AdvanceFriends(DevRoom& room, double now);
    void EndFriendsSeries(DevRoom& room, double at);
    void BotMove(DevRoom& room, size_t index);
    void AddMove(NetworkUser& user, const NetworkMove& move);
    std::string UniqueName(const DevRoom& room, const std::string& name) const;
    NetworkGameRoomData RoomRecord(const DevRoom& room, double now) const;
    std::string RoomReply(const DevRoom& room, double now) const { return engine::Json::Write(RoomRecord(room, now)); }
    void PruneRooms(double now);

    std::optional<std::string> ScriptedReply(const std::string& path) const;

    // The tournaments of the clock: the running one and the next, made when first asked for.
    void EnsureTournaments(double now);
    DevTournament* FindTournament(int id);
    double SeriesStart(const DevTournament& t, int series) const;
    double TournamentEnd(const DevTournament& t) const;
    // Bots' jumps of the windows passed, and the room's state at that moment.
    void AdvanceTournament(DevTournament& t, double now);
    NetworkOnlineTournament TournamentRecord(const DevTournament& t) const;
    void JoinTournament(DevTournament& t, const DevUser& user);
    NetworkMove BotJump(int hillId, int round);

    DevServerConfig settings_;
    Clock clock_;
    mutable std::mutex lock_;
    DevServerState state_;
    std::mt19937 random_;
    std::map<std::string, Route> routes_;
};

// Plain helpers, also for tests.
// The move's points as the game writes them (either decimal separator); 0 when unreadable.
double ParsePoints(const std::string& text);
std::string MoveSignature(const std::string& userId, double distance, double points, const std::string& constant);
// The server's date-time text of a clock moment (UTC, "yyyy-MM-dd HH:mm:ss").
std::string ServerTimeText(double seconds);
// Rank points won or lost for a place (0 = first) among `players`.
int GainForPlace(int place, int players);

}  // namespace devserver
