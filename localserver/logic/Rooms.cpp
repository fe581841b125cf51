// Quick-game rooms and their bots: matchmaking, the room's timeline, moves and the end's rank points.
#include <random>

#include "core/server/NetworkSetNewMove.h"
#include "jump/competition/JumpBounds.h"
#include "engine/runtime/Log.h"
#include "localserver/logic/LocalServer.h"
#include "localserver/logic/Requests.h"

namespace localserver {

using namespace requests;

namespace {
constexpr double kFinishedRoomKept = 600;  // seconds a finished room still answers

// Points per metre for a hill with construction point k. The bounds rise and the first that fits
// wins, so k = 120 passes 99 and gives 1.8.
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
}  // namespace

// Keeps names distinct within one room by adding a number from 2 up: with "Anna" and "Anna 2"
// present, a third "Anna" becomes "Anna 3". The comparison is exact, so names that differ in case
// count as different.
std::string LocalServer::UniqueName(const StoredRoom& room, const std::string& name) const {
    auto taken = [&room](const std::string& candidate) {
        return std::any_of(room.room.users.begin(), room.room.users.end(),
                           [&](const NetworkUser& u) { return u.name == candidate; });
    };
    if (!taken(name)) return name;
    for (int n = 2;; ++n)
        if (std::string candidate = name + " " + std::to_string(n); !taken(candidate)) return candidate;
}

// Works on a copy, so the remaining time is worked out for the reply and the stored room stays as
// it is. Seconds are rounded up and held at 0: with 4.2 s left the reply says 5, and 0 appears
// only once the time is up.
NetworkGameRoomData LocalServer::RoomRecord(const StoredRoom& room, double now) const {
    NetworkGameRoomData data = room.room;
    switch (data.GameState()) {
        case NetworkGameState::WaitingForPlayers:
            data.time_left =
                static_cast<int>(std::max(0.0, std::ceil(room.created + settings_.fillAfter - now)));
            break;
        case NetworkGameState::InGame:
        case NetworkGameState::PauseBetweenRounds:
            data.time_left = static_cast<int>(std::max(0.0, std::ceil(room.phase_end - now)));
            break;
        default:
            data.time_left = 0;
            break;
    }
    return data;
}

void LocalServer::PruneRooms(double now) {
    std::erase_if(state_.rooms, [this, now](const StoredRoom& r) {
        // A friends room stays listed until every player has forgotten it.
        bool gone = r.friends ? std::all_of(r.members.begin(), r.members.end(),
                                            [](const StoredMember& m) { return m.forgotten; })
                              : r.room.GameState() == NetworkGameState::Finished &&
                                    now > r.phase_end + kFinishedRoomKept;
        // Marked while the id is still at hand. After the erase the state holds no text for this
        // room, and that is how the store write learns of the removal.
        if (gone) TouchRoom(r.room.room_id);
        return gone;
    });
}

// Puts the player in the first waiting room or opens a new one. The order matters: old rooms are
// pruned before pointers into the list are taken, and waiting rooms are advanced before one is
// chosen, so a room whose fill time has passed starts with bots instead of taking the player.
LocalServer::Outcome LocalServer::CreateGame(const std::string& body) {
    auto request = ReadRequest<NetworkCreateGame>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    if (!TakeCreationName(*user, request->name)) return {{200, Result(kResultError)}, "refused: the name"};
    user->gender = request->gender;
    user->avatar = request->avatar;
    // Touch only records the key; the text is taken when the request ends, so the level set on the
    // next line is stored too.
    Touch(*user);
    user->level = request->level;

    double now = clock_();
    PruneRooms(now);
    // Only a waiting room can take the player; the others move on when their players ask.
    for (StoredRoom& r : state_.rooms)
        if (!r.friends && r.room.GameState() == NetworkGameState::WaitingForPlayers) Advance(r, now);
    StoredRoom* room = nullptr;
    // The search goes on after a room has been found, because a later one may already hold this
    // player. Asking again while waiting then returns that room instead of adding the player a
    // second time.
    for (StoredRoom& r : state_.rooms) {
        if (r.room.GameState() != NetworkGameState::WaitingForPlayers) continue;
        bool inside = std::any_of(r.members.begin(), r.members.end(),
                                  [&](const StoredMember& m) { return m.user_id == user->user_id; });
        if (inside) {
            return {{200, RoomReply(r, now)}, "still waiting in room " + std::to_string(r.room.room_id)};
        }
        if (!room) room = &r;
    }
    std::string note;
    if (!room) {
        state_.rooms.push_back(StoredRoom{});
        room = &state_.rooms.back();
        // The counter is marked along with the room, so the store learns of the id being used up.
        room->room.room_id = state_.next_room_id++;
        TouchCounters();
        room->room.game_state = static_cast<int>(NetworkGameState::WaitingForPlayers);
        room->room.time_between_rounds = settings_.timeBetweenRounds;
        room->room.time_between_series = settings_.timeBetweenSeries;
        room->created = now;
        note = "new room ";
    } else {
        note = "joined room ";
    }
    NetworkUser joined;
    joined.name = UniqueName(*room, user->name);
    joined.gender = user->gender;
    joined.is_connected = 1;
    joined.avatar = user->avatar;
    room->room.users.push_back(joined);
    // `users` and `members` run in parallel: index i is the same player in both. Code that adds to
    // one must add to the other, as MoveFor, CloseWindow and Finish rely on it.
    room->members.push_back({user->user_id, false, 0});
    // The new player may complete the number of real players needed, in which case this call
    // starts the room and the reply already shows it in game.
    Advance(*room, now);
    return {{200, RoomReply(*room, now)}, note + std::to_string(room->room.room_id)};
}

// Advances the room before answering, so a poll is also what moves the timeline on. Only members
// get this far; others are refused without the room being touched.
LocalServer::Outcome LocalServer::RoomStateFor(const std::string& body, bool friends) {
    auto request = ReadRequest<NetworkGetRoomData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredRoom* room = FindRoom(request->room_id);
    if (!room || room->friends != friends) return {{200, Result(kResultError)}, "unknown room"};
    bool inside = std::any_of(room->members.begin(), room->members.end(),
                              [&](const StoredMember& m) { return m.user_id == request->user_id; });
    if (!inside) return {{200, Result(kResultError)}, "not in room " + std::to_string(room->room.room_id)};
    double now = clock_();
    Advance(*room, now);
    return {{200, RoomReply(*room, now)},
            "room " + std::to_string(room->room.room_id) + " state " + std::to_string(room->room.game_state) +
                " round " + std::to_string(room->room.current_round)};
}

// Accepts a jump only for the series that is running, once per player, after the signature, the
// membership and the hill's limits have been checked. The room is advanced twice: before the
// checks, to settle what the clock already decided, and after the move, to let it end the series.
LocalServer::Outcome LocalServer::MoveFor(const std::string& body, bool friends) {
    auto request = ReadRequest<NetworkSetNewMove>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    double points = ParsePoints(request->move.score);
    if (request->s !=
        MoveSignature(request->user_id, request->move.distance, points, settings_.moveConstant)) {
        engine::Debug::LogWarning("localserver: a move with a bad signature from " + request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    StoredRoom* room = FindRoom(request->room_id);
    if (!room || room->friends != friends) return {{200, Result(kResultError)}, "unknown room"};
    // The member count stands for "not found", as no valid index can equal it.
    size_t index = room->members.size();
    for (size_t i = 0; i < room->members.size(); ++i)
        if (room->members[i].user_id == request->user_id) index = i;
    if (index == room->members.size()) return {{200, Result(kResultError)}, "not in room"};
    double now = clock_();
    // Closes a window whose time has run out before the move is looked at, so a late jump meets a
    // pause, a later series or a finished room and is refused.
    Advance(*room, now);
    // The reference is taken only after Advance, which may add bots to `users` and so move its
    // elements.
    NetworkUser& user = room->room.users[index];
    if (room->room.GameState() != NetworkGameState::InGame ||
        request->move.roundId != room->room.current_round)
        return {{200, Result(kResultError)},
                "refused: series " + std::to_string(request->move.roundId) + " is not running"};
    if (!user.is_connected) return {{200, Result(kResultError)}, "refused: disconnected"};
    if (MovedIn(user, request->move.roundId)) return {{200, Result(kResultError)}, "refused: already moved"};
    if (!PossibleMove(request->move, room->room.current_hill))
        return {{200, Result(kResultError)}, "refused: a jump the hill does not allow"};
    NetworkMove move = request->move;
    // The stored move gets the room's current hill, whatever hill the request named.
    move.hillId = room->room.current_hill;
    AddMove(user, move);
    // If this was the last jump awaited, the window closes now and the next poll sees the pause or
    // the end.
    Advance(*room, now);
    TouchRoom(room->room.room_id);
    return {{200, Result(kResultOk)}, "move in series " + std::to_string(move.roundId)};
}

// An unknown hill allows no move. The distance is checked first because the points limit is
// computed from it. The 0.05 covers rounding of the score: with a limit of 140.36 the game may
// send 140.4, which is 0.04 above it and still passes.
bool LocalServer::PossibleMove(const NetworkMove& move, int hillId) const {
    auto hill = std::find_if(settings_.hills.begin(), settings_.hills.end(),
                             [hillId](const ServerHill& h) { return h.id == hillId; });
    if (hill == settings_.hills.end()) return false;
    const int size = static_cast<int>(hill->hillSize), k = static_cast<int>(hill->constructionPoint);
    const double points = ParsePoints(move.score);
    if (!std::isfinite(move.distance) || move.distance < 0 || move.distance > JumpBounds::MaximumDistance(size))
        return false;
    // The score travels with one decimal.
    return std::isfinite(points) && points >= 0 && points <= JumpBounds::MaximumPoints(size, k, move.distance) + 0.05;
}

void LocalServer::EndAbandonedRooms() {
    const double now = clock_();
    // There is no request around this call, so it starts with an empty set of marks and writes its
    // own changes at the end.
    touched_.clear();
    for (StoredRoom& room : state_.rooms) {
        if (room.friends) continue;
        NetworkGameRoomData& data = room.room;
        const NetworkGameState state = data.GameState();
        // The moment the room would next have moved on by itself: with a fill time of 15 s, a room
        // created at 100 is due at 115. It is ended if the clock reads 130, and left to go on if
        // it reads 110.
        const double due = state == NetworkGameState::WaitingForPlayers ? room.created + settings_.fillAfter
                                                                          : room.phase_end;
        if (state == NetworkGameState::Finished || due >= now) continue;
        data.game_state = static_cast<int>(NetworkGameState::Finished);
        data.finished = 1;
        data.time_left = 0;
        for (NetworkUser& user : data.users) user.gain = 0;
        TouchRoom(data.room_id);
        engine::Debug::Log("localserver: room " + std::to_string(data.room_id) +
                           " was left while the server was down; ended without rank points");
    }
    if (!touched_.empty() && !Persist()) engine::Debug::LogError("localserver: the abandoned rooms' end is not kept");
}

// Adds up all moves again instead of adding to the old total. The rounding to one decimal removes
// float residue, which matters because Finish compares totals with == to find shared places. A
// score that cannot be read counts as 0.
void LocalServer::AddMove(NetworkUser& user, const NetworkMove& move) {
    user.moves.push_back(move);
    float total = 0;
    for (const NetworkMove& m : user.moves) total += static_cast<float>(ParsePoints(m.score));
    user.score = std::round(total * 10.0f) / 10.0f;
}

void LocalServer::BotMove(StoredRoom& room, size_t index) {
    NetworkUser& bot = room.room.users[index];
    // Makes a second call in the same series harmless, so CloseWindow can call this for each bot
    // without checking which have jumped.
    if (MovedIn(bot, room.room.current_round)) return;
    AddMove(bot, BotJump(room.room.current_hill, room.room.current_round));
}

// Draws a jump around a point a little past K. For K 120 and HS 134 the mean is 120 + 0.4 * 14 =
// 125.6 m and the spread 7 + 3.6 = 10.6 m, held between 84 and about 139.4 m, then rounded to half
// metres. An unknown hill id falls back to the first hill.
NetworkMove LocalServer::BotJump(int hillId, int round) {
    const ServerHill* hill = &settings_.hills.front();
    for (const ServerHill& h : settings_.hills)
        if (h.id == hillId) hill = &h;
    float k = hill->constructionPoint, hs = hill->hillSize;
    std::normal_distribution<float> spread((hs - k) * 0.4f, std::max(1.0f, (hs - k) * 0.5f + k * 0.03f));
    float distance = std::clamp(k + spread(random_), k * 0.7f, hs * 1.04f);
    distance = std::round(distance * 2.0f) / 2.0f;
    std::uniform_real_distribution<float> style(45.0f, 57.0f);
    // Base points, plus or minus the metres from K, plus style in half points. On K 120 a jump of
    // 130 m with style 52.5 gives 60 + 10 * 1.8 + 52.5 = 130.5.
    float points =
        (k >= 170 ? 120.0f : 60.0f) + (distance - k) * MeterValue(k) + std::round(style(random_) * 2) / 2;
    NetworkMove move;
    move.roundId = round;
    move.hillId = hill->id;
    move.distance = distance;
    move.SetScore(std::max(0.0f, points));
    return move;
}

// Picks one to three hills, fewer if the configuration has fewer, from a shuffled list so that
// none comes twice. `at` is the start on the room's timeline and may lie before the present
// moment.
void LocalServer::StartRoom(StoredRoom& room, double at) {
    NetworkGameRoomData& data = room.room;
    std::vector<int> ids;
    for (const ServerHill& h : settings_.hills) ids.push_back(h.id);
    std::shuffle(ids.begin(), ids.end(), random_);
    size_t count = std::min<size_t>(ids.size(), 1 + random_() % 3);
    data.hills.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
    data.started = 1;
    data.current_round = 0;
    data.current_hill_index = 0;
    data.current_hill = data.hills.front();
    OpenWindow(room, at);
}

void LocalServer::OpenWindow(StoredRoom& room, double at) {
    room.room.game_state = static_cast<int>(NetworkGameState::InGame);
    // Each hill has two series, so integer division gives its index: rounds 0 and 1 use hill 0,
    // rounds 2 and 3 use hill 1.
    room.room.current_hill_index = room.room.current_round / 2;
    room.room.current_hill = room.room.hills[static_cast<size_t>(room.room.current_hill_index)];
    room.phase_end = at + settings_.jumpWindow;
    // Bots jump at random moments inside the window: from 3 to 36 s for a 45 s window, from 2 to 8
    // s for one of 10 s. The upper bound leaves them done before a full window ends.
    std::uniform_real_distribution<double> moment(std::min(3.0, settings_.jumpWindow * 0.2),
                                                  settings_.jumpWindow * 0.8);
    for (StoredMember& m : room.members)
        if (m.bot) m.move_at = at + moment(random_);
}

// Ends the running series at `at`. Bots that have not jumped do so now, since a window can close
// before their moment comes. A real player without a jump is disconnected for the rest of the
// room: MoveFor refuses them and later windows do not wait for them.
void LocalServer::CloseWindow(StoredRoom& room, double at) {
    NetworkGameRoomData& data = room.room;
    for (size_t i = 0; i < room.members.size(); ++i) {
        if (room.members[i].bot) {
            BotMove(room, i);
        } else if (!MovedIn(data.users[i], data.current_round) && data.users[i].is_connected) {
            data.users[i].is_connected = 0;
            engine::Debug::Log("localserver: " + room.members[i].user_id + " made no move in room " +
                               std::to_string(data.room_id) + ", disconnected");
        }
    }
    if (data.current_round >= LastRound(data)) {
        // The room's end is stored as its last phase end, and PruneRooms counts the 600 s from
        // there. With two hills the last round is 3.
        room.phase_end = at;
        Finish(room);
        return;
    }
    data.game_state = static_cast<int>(NetworkGameState::PauseBetweenRounds);
    // Even rounds are a hill's first series: after round 0 comes the pause between rounds, after
    // round 1 the one between series.
    bool afterFirstSeries = data.current_round % 2 == 0;
    room.phase_end = at + (afterFirstSeries ? data.time_between_rounds : data.time_between_series);
}

// Ranks the users and moves their rank points. It adds to stored totals, so it must run once per
// room; the Finished state set here is what stops Advance from coming back.
void LocalServer::Finish(StoredRoom& room) {
    NetworkGameRoomData& data = room.room;
    data.game_state = static_cast<int>(NetworkGameState::Finished);
    data.finished = 1;
    data.time_left = 0;
    // Sorts indices and not the users themselves, as moving the users would break their match with
    // `members`.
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
        int gain = GainForPlace(static_cast<int>(shared), players);
        data.users[index].gain = gain;
        if (StoredUser* user = FindUser(room.members[index].user_id)) {
            // Rank points stop at 0 while `gain` keeps the full loss: a player with 3 points and a
            // gain of -10 ends at 0. Bots are stored users too, so theirs change as well.
            user->rank_points = std::max(0, user->rank_points + gain);
            Touch(*user);
        }
    }
    // Copied after the gains are set, so the winner's record includes its own. On equal totals the
    // user who joined first is named.
    if (!order.empty()) data.winner = data.users[order.front()];
}

// Replays the timeline up to `now`, one step per pass, until a step still lies ahead or the room
// is finished. One call can therefore cross several windows and pauses. A quick game of three
// hills needs at most 13 passes (start, six windows, five pauses, the final check), well within
// the guard of 64.
void LocalServer::Advance(StoredRoom& room, double now) {
    // Bots' jumps and the timeline's steps are answered from here on: they are kept.
    TouchRoom(room.room.room_id);
    if (room.friends) {
        AdvanceFriends(room, now);
        return;
    }
    NetworkGameRoomData& data = room.room;
    for (int guard = 0; guard < 64; ++guard) {
        switch (data.GameState()) {
            case NetworkGameState::WaitingForPlayers: {
                int real = static_cast<int>(std::count_if(room.members.begin(), room.members.end(),
                                                          [](const StoredMember& m) { return !m.bot; }));
                // Enough real players start the room at once, without bots filling the free
                // places.
                if (real >= settings_.players) {
                    StartRoom(room, now);
                    continue;
                }
                double fillAt = room.created + settings_.fillAfter;
                if (now < fillAt) return;
                std::vector<const StoredUser*> bots;
                for (const StoredUser& u : state_.users)
                    if (u.bot) bots.push_back(&u);
                // Shuffled so that rooms do not always get the same bots; they are then added
                // until the room holds kMaxRoomUsers or no bot is left.
                std::shuffle(bots.begin(), bots.end(), random_);
                for (const StoredUser* bot : bots) {
                    if (data.users.size() >= static_cast<size_t>(kMaxRoomUsers)) break;
                    NetworkUser joined;
                    joined.name = UniqueName(room, bot->name);
                    joined.gender = bot->gender;
                    joined.is_connected = 1;
                    joined.avatar = bot->avatar;
                    data.users.push_back(joined);
                    room.members.push_back({bot->user_id, true, 0});
                }
                // Starts at the moment the fill time ran out, not at the poll that noticed it.
                // With a fill time of 15 s and a 45 s window, a first poll 40 s after creation
                // finds the window running from 15 to 60.
                StartRoom(room, fillAt);
                continue;
            }
            case NetworkGameState::InGame: {
                // Bots whose moment has come by now, or by the window's end if that has passed,
                // make their jumps before the test below.
                double end = std::min(now, room.phase_end);
                for (size_t i = 0; i < room.members.size(); ++i)
                    if (room.members[i].bot && room.members[i].move_at <= end) BotMove(room, i);
                // Disconnected players are not waited for, so once all real players have dropped
                // out each later window closes as soon as it is looked at.
                bool everyoneMoved = true;
                for (size_t i = 0; i < room.members.size(); ++i)
                    if (!room.members[i].bot && data.users[i].is_connected &&
                        !MovedIn(data.users[i], data.current_round))
                        everyoneMoved = false;
                // With bots alone `everyoneMoved` would be true from the start; this test makes
                // such a room run its full window.
                bool anyReal = std::any_of(room.members.begin(), room.members.end(),
                                           [&](const StoredMember& m) { return !m.bot; });
                // Once every connected player has jumped, nobody waits for the rest of the window.
                if (now >= room.phase_end || (everyoneMoved && anyReal)) {
                    CloseWindow(room, end);
                    continue;
                }
                return;
            }
            case NetworkGameState::PauseBetweenRounds:
                if (now < room.phase_end) return;
                data.current_round += 1;
                // The next window opens where the pause ended, so late polls do not stretch the
                // timeline.
                OpenWindow(room, room.phase_end);
                continue;
            default:
                return;
        }
    }
}

}  // namespace localserver
