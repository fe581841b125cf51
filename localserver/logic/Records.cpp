// Records and rankings: hill and world records, team records, rank ranges and points, the best
// players and the listed ones.
#include <charconv>

#include "core/server/HashStringGenerator.h"
#include "core/server/NetworkSaveHillRecord.h"
#include "engine/runtime/Log.h"
#include "localserver/logic/LocalServer.h"
#include "localserver/logic/Requests.h"
#include "online/NetworkRankingRecords.h"

namespace localserver {

using namespace requests;

namespace {
constexpr size_t kBestPlayers = 50;

NetworkRanksRankingPlayer RankingRow(const StoredUser& u) {
    NetworkRanksRankingPlayer row;
    row.name = u.name;
    row.profile = {u.avatar.head, u.avatar.torso, u.avatar.foot};
    row.rank_score = u.rank_points;
    row.gender = u.gender;
    row.facebook_id = u.facebook_id;
    return row;
}
}  // namespace

// Checks the request, the sender and the signature before anything changes, then raises the
// player's own record, tells beaten friends and updates the world record. Refusals still answer
// with status 200; the result code in the body tells them apart.
LocalServer::Outcome LocalServer::SaveHillRecord(const std::string& body) {
    auto request = ReadRequest<NetworkSaveHillRecord>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    // The signed text must be joined in exactly this order. The distance goes in rounded down, so
    // 131.7 is signed as "131" and the fraction is not covered by the hash.
    std::string expected = HashStringGenerator::GenerateMd5Hash(
        settings_.prefixConstant + request->user_id + std::to_string(request->hill_id) +
        Floored(request->distance) + request->date + settings_.suffixConstant);
    // Floored turns a non-finite distance into "0", so a matching signature does not rule one out;
    // the finite and sign tests are needed as well.
    if (request->s != expected || !std::isfinite(request->distance) || request->distance < 0) {
        engine::Debug::LogWarning("localserver: a hill record with a bad signature from " + request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    std::string hill = std::to_string(request->hill_id);
    auto own = std::find_if(user->records.begin(), user->records.end(),
                            [&](const NetworkLocalRecord& r) { return r.hill_id == hill; });
    // Read before the record is raised, since TellBeatenFriends needs both the old and the new
    // distance. A first record counts as coming from 0.
    float before = own == user->records.end() ? 0.0f : own->distance;
    if (own == user->records.end())
        user->records.push_back({hill, request->distance});
    else
        own->distance = std::max(own->distance, request->distance);
    int told = TellBeatenFriends(*user, hill, before, request->distance);

    auto world = std::find_if(state_.world_records.begin(), state_.world_records.end(),
                              [&](const NetworkWordRecord& r) { return r.hill_id == hill; });
    std::string note = "record kept";
    // Only a strictly longer jump replaces the world record, so an equal one leaves the earlier
    // holder in place. The row takes a copy of the player's current name and avatar.
    if (world == state_.world_records.end() || request->distance > world->distance) {
        NetworkWordRecord record{hill, request->distance, user->name, user->avatar};
        if (world == state_.world_records.end())
            state_.world_records.push_back(record);
        else
            *world = record;
        note = "world record";
    }
    if (told) note += ", " + std::to_string(told) + " friends told";
    Touch(*user);
    TouchWorldRecord(hill);
    return {{200, Result(kResultOk)}, note};
}

// Records store the hill id as text while the request carries a number, hence the conversion. A
// hill without a record is answered with its id and the other fields at their defaults, not with
// an error.
LocalServer::Outcome LocalServer::HillRecord(const std::string& body) {
    auto request = ReadRequest<NetworkGetHillRecord>(body, false);  // anyone may look a record up
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    NetworkHill reply;
    reply.hill_id = request->hill_id;
    std::string hill = std::to_string(request->hill_id);
    for (const NetworkWordRecord& r : state_.world_records)
        if (r.hill_id == hill) reply = {request->hill_id, r.distance, r.name, r.profile};
    return {{200, engine::Json::Write(reply)}, "ok"};
}

LocalServer::Outcome LocalServer::RankRanges(const std::string&) {
    GameRankedData reply;
    reply.ranksRange = settings_.rankRanges;
    return {{200, engine::Json::Write(reply)}, "ok"};
}

LocalServer::Outcome LocalServer::RankPoints(const std::string& body) {
    auto request = ReadRequest<PlayerRankedData>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    PlayerRankedData reply;
    reply.user_id = user->user_id;
    reply.ios = request->ios;
    reply.playerRankPoints = user->rank_points;
    return {{200, engine::Json::Write(reply)}, std::to_string(user->rank_points) + " points"};
}

// Ranks every named user, bots included, by rank points. The stable sort leaves users with equal
// points in the order the state holds them, so the list does not shuffle between calls.
LocalServer::Outcome LocalServer::BestPlayers(const std::string&) {
    std::vector<const StoredUser*> players;
    for (const StoredUser& u : state_.users)
        if (!u.name.empty()) players.push_back(&u);
    std::stable_sort(players.begin(), players.end(), [](const StoredUser* a, const StoredUser* b) {
        return a->rank_points > b->rank_points;
    });
    NetworkBestPlayersList reply;
    for (size_t i = 0; i < players.size() && i < kBestPlayers; ++i)
        reply.best_players.push_back(RankingRow(*players[i]));
    return {{200, engine::Json::Write(reply)}, std::to_string(reply.best_players.size()) + " players"};
}

// Answers in the order of the request and drops ids that match nobody or a user without a name. An
// id listed twice gives two rows.
LocalServer::Outcome LocalServer::ListedPlayers(const std::string& body) {
    auto request = ReadRequest<NetworkGetFriendsRanking>(body, false);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    NetworkFriendsPlayersList reply;
    // The game lists social ids (its own last); a user id is taken as well.
    for (const std::string& id : request->friends) {
        // An empty id has to be skipped, or it would match the first user whose facebook_id is
        // empty.
        if (id.empty()) continue;
        // The user id is tried first. The loop below takes the first user with that social id,
        // since `u` is no longer null after a match.
        const StoredUser* u = FindUser(id);
        for (const StoredUser& other : state_.users)
            if (!u && other.facebook_id == id) u = &other;
        if (u && !u->name.empty()) reply.friends_ranking.push_back(RankingRow(*u));
    }
    return {{200, engine::Json::Write(reply)}, std::to_string(reply.friends_ranking.size()) + " players"};
}

// Works like HillRecord on the team records, but compares the hill ids directly and copies the
// whole stored row into the reply.
LocalServer::Outcome LocalServer::TeamRecord(const std::string& body) {
    auto request = ReadRequest<NetworkGetHillRecord>(body, false);  // anyone may look a record up
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredTeamRecord reply;
    reply.hill_id = request->hill_id;
    for (const StoredTeamRecord& r : state_.team_records)
        if (r.hill_id == request->hill_id) reply = r;
    return {{200, engine::Json::Write(reply)}, "ok"};
}

}  // namespace localserver
