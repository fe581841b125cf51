// Friends games and the social side: social ids and friends, friends' records and their messages,
// and the friends rooms played in turns.
#include <charconv>

#include "core/server/NetworkRequests.h"
#include "engine/runtime/Log.h"
#include "localserver/logic/LocalServer.h"
#include "localserver/logic/Requests.h"
#include "social/SocialRecords.h"

namespace localserver {

using namespace requests;

LocalServer::Outcome LocalServer::SetFacebookId(const std::string& body) {
    auto request = ReadRequest<NetworkSaveFacebookId>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    // A social id belongs to the first player who claimed it: nobody else takes its friends and rooms.
    for (const StoredUser& other : state_.users)
        if (!request->facebook_id.empty() && other.user_id != user->user_id && other.facebook_id == request->facebook_id)
            return {{200, Result(kResultError)}, "refused: the social id is another player's"};
    // An empty id skips the ownership search, so several players may have none. Setting it also
    // takes the player out of Friends results, which skip users without a social id.
    user->facebook_id = request->facebook_id;
    Touch(*user);
    return {{200, Result(kResultOk)}, "social id set"};
}

LocalServer::Outcome LocalServer::SetFacebookFriends(const std::string& body) {
    auto request = ReadRequest<NetworkSetFacebookFriends>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    // The new list replaces the old one whole. Ids that belong to no player are kept as well;
    // Friends starts to match them once a player claims such an id.
    user->facebook_friends = request->friends;
    Touch(*user);
    return {{200, Result(kResultOk)}, std::to_string(request->friends.size()) + " friends"};
}

// Friendship is read from this user's own list alone, so it may hold in one direction only. The
// user passed in must be the element of state_.users itself, because it is left out by address; a
// copy would not be recognised. The returned pointers last only until state_.users grows or is
// replaced.
std::vector<const StoredUser*> LocalServer::Friends(const StoredUser& user) const {
    std::vector<const StoredUser*> out;
    for (const StoredUser& other : state_.users)
        if (&other != &user && !other.bot && !other.facebook_id.empty() &&
            std::find(user.facebook_friends.begin(), user.facebook_friends.end(), other.facebook_id) !=
                user.facebook_friends.end())
            out.push_back(&other);
    return out;
}

// Leaves a message for each friend whose record on the hill this jump has just passed, and returns
// how many were told. With a friend's record of 120, going from 118 to 121.5 tells them; a later
// jump from 121.5 to 123 does not. Equalling 120 tells nobody, while going on from exactly 120
// does.
int LocalServer::TellBeatenFriends(const StoredUser& user, const std::string& hill, float before,
                                   float distance) {
    // The message names the jumper by social id, so without one there is nothing to send.
    if (user.facebook_id.empty()) return 0;
    int told = 0;
    for (const StoredUser* other : Friends(user)) {
        auto theirs = std::find_if(other->records.begin(), other->records.end(),
                                   [&](const NetworkLocalRecord& r) { return r.hill_id == hill; });
        // Only the jump that goes past the friend's record tells, not every later one.
        if (theirs == other->records.end() || distance <= theirs->distance || before > theirs->distance)
            continue;
        // The hill id is text in the records but a number in the message. It stays 0 if the text
        // does not start with a number.
        int hillId = 0;
        std::from_chars(hill.data(), hill.data() + hill.size(), hillId);
        state_.messages.push_back({state_.next_message_id++,
                                   other->user_id,
                                   "NEW_FRIEND_RECORD",
                                   {user.facebook_id, hillId, distance}});
        // The message and the counter that numbered it are both marked. Were the counter not
        // saved, a restart could give the same id to another message.
        TouchMessage(state_.messages.back().id);
        TouchCounters();
        ++told;
    }
    return told;
}

// Reading removes nothing: the messages stay until RemoveActionMessage is called for them. An id
// without messages, known or not, gets an empty list.
LocalServer::Outcome LocalServer::ActionMessages(const std::string& body) {
    auto request = ReadRequest<NetworkDownloadActionMessages>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    engine::Json::Tree list = engine::Json::Tree::array();
    for (const StoredMessage& m : state_.messages)
        if (m.user_id == request->user_id)
            list.push_back(
                {{"id", m.id},
                 {"type", m.type},
                 {"data",
                  {{"friend", m.data.friend_id}, {"hill", m.data.hill}, {"distance", m.data.distance}}}});
    // The count is taken now because the next statement moves the list away.
    std::string note = std::to_string(list.size()) + " messages";
    return {{200, engine::Json::Tree{{"notifications", std::move(list)}}.dump()}, note};
}

LocalServer::Outcome LocalServer::RemoveActionMessage(const std::string& body) {
    auto request = ReadRequest<NetworkRemoveActionMessage>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    // Both the message id and its owner must match, so a request cannot remove another player's
    // message.
    size_t removed = std::erase_if(state_.messages, [&](const StoredMessage& m) {
        return m.id == request->message && m.user_id == request->user_id;
    });
    // The record is gone by now, so RecordText gives an empty text for it and Persist passes that
    // to the store as a removal. For an id that was never stored, Persist finds nothing to write.
    // The reply is the same in both cases, so a repeated request does no harm.
    TouchMessage(request->message);
    return {{200, Result(kResultOk)}, removed ? "message removed" : "no such message"};
}

LocalServer::Outcome LocalServer::FriendsRecords(const std::string& body) {
    auto request = ReadRequest<NetworkGetFriendsRecordsOnHill>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    NetworkFriendsHillsRecords reply;
    // Collected once, outside the loop, because the friends are the same for every requested hill.
    auto friends = Friends(*user);
    for (int hillId : request->hills) {
        NetworkFriendsHillRecord hill{hillId, {}};
        // Requests number the hills, while the records keep the id as text, so the number is
        // converted once per hill for the comparison.
        std::string key = std::to_string(hillId);
        for (const StoredUser* other : friends)
            for (const NetworkLocalRecord& r : other->records)
                if (r.hill_id == key) hill.records.push_back({r.distance, other->facebook_id, other->avatar});
        // Hills without a friend's record are left out.
        if (!hill.records.empty()) reply.hills_records.push_back(std::move(hill));
    }
    std::string note = std::to_string(reply.hills_records.size()) + " hills";
    return {{200, engine::Json::Write(reply)}, note};
}

LocalServer::Outcome LocalServer::CreateFriendsGame(const std::string& body) {
    auto request = ReadRequest<NetworkCreateFriendsGame>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    // Needed further down, where the first hill of the list becomes the current one.
    if (request->hills.empty()) return {{200, Result(kResultError)}, "refused: no hills"};
    // One unknown hill refuses the whole game. The same hill may appear more than once.
    for (int id : request->hills)
        if (std::none_of(settings_.hills.begin(), settings_.hills.end(),
                         [id](const ServerHill& h) { return h.id == id; }))
            return {{200, Result(kResultError)},
                    "refused: hill " + std::to_string(id) + " is no career hill"};
    // The last check, because it is the first step that can change the player: the refusals above
    // leave the record untouched.
    if (!TakeCreationName(*user, request->name)) return {{200, Result(kResultError)}, "refused: the name"};
    user->gender = request->gender;
    user->avatar = request->avatar;
    Touch(*user);

    double now = clock_();
    StoredRoom fresh;
    fresh.friends = true;
    fresh.created = now;
    // The first turn runs from creation, since a friends room starts in play at once with no
    // waiting phase.
    fresh.phase_end = now + settings_.friendsTurn;
    NetworkGameRoomData& data = fresh.room;
    data.room_id = state_.next_room_id++;
    // The room is not in state_ yet, which is fine: a mark holds only table and key, and the
    // record is looked up when Persist runs.
    TouchRoom(data.room_id);
    TouchCounters();
    data.hills = request->hills;
    data.current_hill = data.hills.front();
    data.started = 1;
    data.game_state = static_cast<int>(NetworkGameState::InGame);
    data.time_between_rounds = settings_.timeBetweenRounds;
    data.time_between_series = settings_.timeBetweenSeries;
    // Adds a player to both lists in one step. Entry i of data.users and entry i of fresh.members
    // must be the same player, because AdvanceFriends goes from one to the other by index.
    auto join = [&](const StoredUser& member) {
        NetworkUser joined;
        // Made unique against those already in the room, so the order of joining can affect the
        // names shown. The member's own record is not changed.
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
        for (const StoredUser& other : state_.users) {
            // Keeps a player from joining twice, for instance when an id is invited twice or the
            // creator invites themselves.
            bool inside = std::any_of(fresh.members.begin(), fresh.members.end(),
                                      [&](const StoredMember& m) { return m.user_id == other.user_id; });
            if (!other.bot && !inside && other.facebook_id == id) join(other);
        }
    }
    state_.rooms.push_back(std::move(fresh));
    // The members are counted in the stored room because fresh has been moved from.
    const StoredRoom& room = state_.rooms.back();
    return {{200, RoomReply(room, now)},
            "friends room " + std::to_string(data.room_id) + " with " + std::to_string(room.members.size()) +
                " players"};
}

LocalServer::Outcome LocalServer::FriendsRooms(const std::string& body) {
    auto request = ReadRequest<NetworkGetFriendsAllRoomsData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    double now = clock_();
    NetworkFriendsAllRoomData reply;
    for (StoredRoom& room : state_.rooms) {
        if (!room.friends) continue;
        // A player who has forgotten the room no longer sees it, although they are still one of
        // its members.
        bool listed = std::any_of(room.members.begin(), room.members.end(), [&](const StoredMember& m) {
            return m.user_id == user->user_id && !m.forgotten;
        });
        if (!listed) continue;
        // Comes before the record is built, so the reply shows the room as it stands now and not
        // as the last request left it.
        Advance(room, now);
        reply.user_games.push_back(RoomRecord(room, now));
    }
    return {{200, engine::Json::Write(reply)}, std::to_string(reply.user_games.size()) + " friends rooms"};
}

LocalServer::Outcome LocalServer::ForgetFriendsRoom(const std::string& body) {
    auto request = ReadRequest<NetworkForgetFriendsRoom>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredRoom* room = FindRoom(request->room_id);
    if (!room || !room->friends) return {{200, Result(kResultError)}, "unknown room"};
    auto member = std::find_if(room->members.begin(), room->members.end(),
                               [&](const StoredMember& m) { return m.user_id == request->user_id; });
    if (member == room->members.end()) return {{200, Result(kResultError)}, "not in room"};
    // The member is flagged and not erased: erasing would shift the later members away from their
    // entries in the room's user list.
    member->forgotten = true;
    // Neither room nor member may be used after this call, as pruning can change the list they
    // point into. That is why the touch below goes by the id from the request; if the room is
    // gone, the mark leads to its removal from the store.
    PruneRooms(clock_());
    TouchRoom(request->room_id);
    return {{200, Result(kResultOk)}, "room " + std::to_string(request->room_id) + " forgotten"};
}

// Catches a room up with the clock, one series per pass, however long nobody asked for it. Take
// turns of 100 seconds, a deadline of 100, the time 250, and three players of whom two have moved.
// The first pass disconnects the third and sets the deadline to 200. The second finds that neither
// of the others has moved, disconnects both and ends the game at 200.
void LocalServer::AdvanceFriends(StoredRoom& room, double now) {
    NetworkGameRoomData& data = room.room;
    // The pass limit keeps one call finite even if the rounds did not move on.
    for (int guard = 0; guard < 64 && data.GameState() == NetworkGameState::InGame; ++guard) {
        // Disconnected players are not waited for. With nobody connected this stays true, and
        // EndFriendsSeries then finishes the game.
        bool everyoneMoved = true;
        for (const NetworkUser& u : data.users)
            if (u.is_connected && !MovedIn(u, data.current_round)) everyoneMoved = false;
        if (everyoneMoved) {
            // With a deadline of 100, a series completed at 40 starts the next turn at 40. If the
            // room is first looked at at 130, the next turn starts at 100, so a late request gives
            // no extra time.
            EndFriendsSeries(room, std::min(now, room.phase_end));
            continue;
        }
        // Somebody still has to move and has time left, so the room stays as it is.
        if (now < room.phase_end) return;
        for (size_t i = 0; i < data.users.size(); ++i)
            if (data.users[i].is_connected && !MovedIn(data.users[i], data.current_round)) {
                data.users[i].is_connected = 0;
                engine::Debug::Log("localserver: " + room.members[i].user_id +
                                   " made no move in friends room " + std::to_string(data.room_id) +
                                   ", disconnected");
            }
        // Counted from the deadline and not from now, so that several missed turns are settled one
        // after the other.
        EndFriendsSeries(room, room.phase_end);
    }
}

// Closes the current series at the given time: either the next one opens with a full turn, or the
// game finishes. Callers pass a time no later than the deadline that applied.
void LocalServer::EndFriendsSeries(StoredRoom& room, double at) {
    NetworkGameRoomData& data = room.room;
    long connected = std::count_if(data.users.begin(), data.users.end(),
                                   [](const NetworkUser& u) { return u.is_connected; });
    if (data.current_round < LastRound(data) && connected >= 2) {
        data.current_round += 1;
        // Each hill takes two rounds: rounds 0 and 1 use hill 0, rounds 2 and 3 use hill 1. The
        // lookup below relies on LastRound staying within twice the number of hills.
        data.current_hill_index = data.current_round / 2;
        data.current_hill = data.hills[static_cast<size_t>(data.current_hill_index)];
        room.phase_end = at + settings_.friendsTurn;
        return;
    }
    // The last series, or fewer than two players left to play against: the game ends. Friends games
    // change no rank points.
    data.game_state = static_cast<int>(NetworkGameState::Finished);
    data.finished = 1;
    // In a finished room this holds the time the game ended, not a deadline.
    room.phase_end = at;
    const NetworkUser* best = nullptr;
    // Only a strictly higher score replaces the best, so on a tie the earlier player in the list
    // wins. Disconnected players take part with the score they have.
    for (const NetworkUser& u : data.users)
        if (!best || u.score > best->score) best = &u;
    if (best) data.winner = *best;
}

}  // namespace localserver
