// Online tournaments on the server clock: the schedule, sign-up, bots in the field, moves, forget.
#include <random>

#include "core/server/NetworkSetNewMove.h"
#include "engine/runtime/Log.h"
#include "localserver/logic/LocalServer.h"
#include "localserver/logic/Requests.h"
#include "online/NetworkTournamentRecords.h"

namespace localserver {

using namespace requests;

namespace {
// Runs the recurring online tournaments from the clock: each period of the clock has one
// tournament, made with shuffled hills and bots, and its state is worked out from the time when a
// request needs it. EnsureTournaments drops old tournaments and adds coming ones, and
// AdvanceTournament then brings one room up to the given moment, bots' jumps included. The
// handlers for listing, sign-up and the game call EnsureTournaments before they use a tournament.
// Members and room users are parallel lists, so an index found in one is used in the other.
constexpr int kScores[] = {120, 90, 70, 55, 45, 35, 25, 15};
// The tournament's name per language, as the platform spells the languages.
constexpr std::pair<const char*, const char*> kTournamentNames[] = {
    {"English", "Evening Cup"},      {"Polish", "Puchar Wieczoru"},   {"German", "Abendpokal"},
    {"French", "Coupe du Soir"},     {"Italian", "Coppa della Sera"}, {"Spanish", "Copa de la Tarde"},
    {"Portuguese", "Taça da Noite"}, {"Russian", "Вечерний кубок"},   {"Norwegian", "Kveldscupen"},
};
}  // namespace

// Windows follow each other without gaps after sign-up. With a sign-up of 600 s and series of 120
// s, series 2 starts 840 s after begin. Passing the number of series gives the end of the last
// window, which TournamentEnd relies on.
double LocalServer::SeriesStart(const StoredTournament& t, int series) const {
    return t.begin + settings_.tournamentSignUp + series * settings_.tournamentSeries;
}

// Each hill is jumped in two series, so three hills make series 0 to 5 and the end is where a
// series 6 would start.
double LocalServer::TournamentEnd(const StoredTournament& t) const {
    return SeriesStart(t, static_cast<int>(t.hills.size()) * 2);
}

// The pointer goes into the state's vector, so it holds only until a tournament is added or
// erased. An unknown id gives null, which callers must check.
StoredTournament* LocalServer::FindTournament(int id) {
    for (StoredTournament& t : state_.tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

// Keeps a tournament for the current period and the next one. It erases from and appends to the
// vector, so pointers and references taken earlier must not be used after it.
void LocalServer::EnsureTournaments(double now) {
    // Finished ones answer for one more period, for the prize scene.
    std::erase_if(state_.tournaments, [&](const StoredTournament& t) {
        // A tournament dropped here began more than a full period ago, so its number is below the
        // current one and the loop below does not make it again.
        bool gone = now > TournamentEnd(t) + settings_.tournamentPeriod;
        if (gone) TouchTournament(t.id);
        return gone;
    });
    // Periods are counted from zero of the clock. With a period of 3600 s, a time of 150000 falls
    // in period 41, which began at 147600.
    long long current = static_cast<long long>(std::floor(now / settings_.tournamentPeriod));
    for (long long n = current; n <= current + 1; ++n) {
        // The id comes from the period number, so repeated calls find the same tournament instead
        // of adding a second. Period 41 gives id 42; the ids run from 1 to 1000000 and then start
        // over.
        int id = static_cast<int>(n % 1000000) + 1;
        if (FindTournament(id)) continue;
        StoredTournament t;
        t.id = id;
        t.begin = static_cast<double>(n) * settings_.tournamentPeriod;
        std::vector<int> ids;
        for (const ServerHill& h : settings_.hills) ids.push_back(h.id);
        std::shuffle(ids.begin(), ids.end(), random_);
        // At least one hill is asked for even when the setting is zero or negative, but never more
        // than exist. The ids are shuffled first, so taking the front gives a random choice
        // without repeats.
        size_t count =
            std::min<size_t>(ids.size(), static_cast<size_t>(std::max(1, settings_.tournamentHills)));
        t.hills.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
        t.room.room_id = id;
        t.room.hills = t.hills;
        t.room.started = 1;
        std::vector<const StoredUser*> bots;
        for (const StoredUser& u : state_.users)
            if (u.bot) bots.push_back(&u);
        // Shuffled so that the field differs between tournaments when there are more bots than
        // places.
        std::shuffle(bots.begin(), bots.end(), random_);
        for (size_t i = 0; i < bots.size() && static_cast<int>(i) < settings_.tournamentBots; ++i)
            JoinTournament(t, *bots[i]);
        TouchTournament(t.id);
        state_.tournaments.push_back(std::move(t));
    }
}

// Appends to users and members together, which keeps their indexes matched. It does not look for
// duplicates or check the sign-up time; RegisterToTournament does both before the call.
void LocalServer::JoinTournament(StoredTournament& t, const StoredUser& user) {
    NetworkUser joined;
    // A user without a name is shown under the user id, so the entry in the room is not blank.
    joined.name = user.name.empty() ? user.user_id : user.name;
    joined.gender = user.gender;
    joined.is_connected = 1;
    joined.avatar = user.avatar;
    t.room.users.push_back(joined);
    t.members.push_back({user.user_id, user.bot, 0});
}

// Works out the room for the time `now`, however long ago the last call was. Bots' missed jumps
// are filled in first, because the winner is picked from the scores further down.
void LocalServer::AdvanceTournament(StoredTournament& t, double now) {
    TouchTournament(t.id);  // the bots' jumps, once answered, are kept
    NetworkGameRoomData& room = t.room;
    int series = static_cast<int>(t.hills.size()) * 2;
    // Bots jump in the second half of each window.
    for (int s = 0; s < series; ++s) {
        double start = SeriesStart(t, s);
        // Windows are in time order, so the first one not yet half over ends the search. With
        // series of 120 s, bots jump from 60 s into the window; MovedIn keeps later calls from
        // adding a second jump.
        if (now < start + settings_.tournamentSeries * 0.5) break;
        for (size_t i = 0; i < t.members.size(); ++i)
            if (t.members[i].bot && !MovedIn(room.users[i], s))
                AddMove(room.users[i], BotJump(t.hills[static_cast<size_t>(s / 2)], s));
    }
    if (now < SeriesStart(t, 0)) {
        room.game_state = static_cast<int>(NetworkGameState::WaitingForPlayers);
        room.current_round = 0;
        // Rounded up, so a fraction of a second left still reads as 1 and not as 0 while sign-up
        // is open.
        room.time_left = static_cast<int>(std::ceil(SeriesStart(t, 0) - now));
    } else if (now < TournamentEnd(t)) {
        // Whole windows since the first start: 250 s into series of 120 s is series 2. The upper
        // bound keeps rounding near the end from giving a series that does not exist.
        int running =
            std::min(series - 1, static_cast<int>((now - SeriesStart(t, 0)) / settings_.tournamentSeries));
        room.game_state = static_cast<int>(NetworkGameState::InGame);
        room.current_round = running;
        room.time_left = static_cast<int>(std::ceil(SeriesStart(t, running + 1) - now));
    } else if (room.GameState() != NetworkGameState::Finished) {
        // This branch runs once, since the state it sets closes it. The winner therefore stays the
        // same even if a user is removed from the room later.
        room.game_state = static_cast<int>(NetworkGameState::Finished);
        room.current_round = series - 1;
        room.finished = 1;
        room.time_left = 0;
        size_t best = 0;
        // Only a strictly higher score takes the lead, so on a tie the one who joined earlier
        // wins.
        for (size_t i = 1; i < room.users.size(); ++i)
            if (room.users[i].score > room.users[best].score) best = i;
        if (!room.users.empty()) room.winner = room.users[best];
    }
    // Two rounds share a hill: rounds 0 and 1 use index 0, rounds 2 and 3 index 1. Without hills
    // the index is -1, and the empty check on the next line keeps it from being used as a
    // subscript.
    room.current_hill_index = std::min(room.current_round / 2, static_cast<int>(t.hills.size()) - 1);
    room.current_hill = t.hills.empty() ? 0 : t.hills[static_cast<size_t>(room.current_hill_index)];
}

NetworkOnlineTournament LocalServer::TournamentRecord(const StoredTournament& t) const {
    NetworkOnlineTournament r;
    r.id = t.id;
    r.begin_date = ServerTimeText(t.begin);
    // False during sign-up as well as after the last window; the tournament is listed in both
    // cases.
    r.is_active = clock_() >= SeriesStart(t, 0) && clock_() < TournamentEnd(t);
    r.minimal_rank = 0;
    r.maximal_rank = 100000;
    r.price = settings_.tournamentPrice;
    // Takes five characters from position 11, so it relies on the time text having a ten-character
    // date and one separator before the hour and minute. A change of that format must be followed
    // here.
    r.series_begin_hour = ServerTimeText(SeriesStart(t, 0)).substr(11, 5);
    r.on_jump_time = std::to_string(static_cast<int>(settings_.tournamentSeries / 60)) + " min";
    r.jumps_per_day = static_cast<int>(t.hills.size()) * 2;
    r.hills = t.hills;
    // Each window ends at the moment the next one starts, the same bounds AdvanceTournament uses
    // to choose the running series.
    for (int s = 0; s < static_cast<int>(t.hills.size()) * 2; ++s)
        r.series_times.push_back({.seriesId = s,
                                  .startTime = ServerTimeText(SeriesStart(t, s)),
                                  .endTime = ServerTimeText(SeriesStart(t, s + 1))});
    // Ids of neighbouring periods differ by one, so gold (odd) and silver (even) take turns.
    r.client_data.tournament_prefab = t.id % 2 ? "trophy_gold" : "trophy_silver";
    for (auto [lang, name] : kTournamentNames) r.client_data.tournament_names.push_back({lang, name});
    // Places 1 to 3: a chest (legendary, epic, common) and coins.
    for (int place = 1; place <= 3; ++place)
        r.client_data.tournament_prizes.push_back(
            {.Place = place,
             .Rewards = {{.Type = "CHEST", .Value = 4 - place, .AlternativePrice = 0},
                         {.Type = "MONEY", .Value = 600 - 150 * place, .AlternativePrice = 0}}});
    // The same moment from which RegisterToTournament refuses new users.
    r.registration_end = ServerTimeText(SeriesStart(t, 0));
    return r;
}

LocalServer::Outcome LocalServer::ActiveTournaments(const std::string& body) {
    auto request = ReadRequest<NetworkGetActiveTournaments>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    double now = clock_();
    EnsureTournaments(now);
    NetworkOnlineTournamentsList reply;
    // Each tournament is advanced before it is listed, and the ids the user has joined are
    // gathered in the same pass.
    for (StoredTournament& t : state_.tournaments) {
        AdvanceTournament(t, now);
        reply.tournaments.push_back(TournamentRecord(t));
        if (std::any_of(t.members.begin(), t.members.end(),
                        [&](const StoredMember& m) { return m.user_id == user->user_id; }))
            reply.user_tournaments.push_back(t.id);
    }
    reply.tournament_scores.assign(std::begin(kScores), std::end(kScores));
    return {
        {200, engine::Json::Write(reply)},
        std::to_string(reply.tournaments.size()) + " tournaments",
    };
}

LocalServer::Outcome LocalServer::RegisterToTournament(const std::string& body) {
    auto request = ReadRequest<NetworkRegisterToTournament>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredUser* user = FindUser(request->user_id);
    if (!user || user->bot) return UnknownUser();
    double now = clock_();
    EnsureTournaments(now);
    // Looked up only after EnsureTournaments, which may move the vector's elements.
    StoredTournament* t = FindTournament(request->tournament);
    if (!t) return {{200, Result(kResultError)}, "unknown tournament"};
    bool inside = std::any_of(t->members.begin(), t->members.end(),
                              [&](const StoredMember& m) { return m.user_id == user->user_id; });
    // Tested before the closing time, so a repeated sign-up is answered with success even once the
    // series have begun, and no second entry is made.
    if (inside) return {{200, Result(kResultOk)}, "already in tournament " + std::to_string(t->id)};
    if (now >= SeriesStart(*t, 0)) return {{200, Result(kResultError)}, "refused: sign-up closed"};
    JoinTournament(*t, *user);
    TouchTournament(t->id);
    return {{200, Result(kResultOk)}, "joined tournament " + std::to_string(t->id)};
}

LocalServer::Outcome LocalServer::TournamentGame(const std::string& body) {
    auto request = ReadRequest<NetworkGetTournamentGame>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    double now = clock_();
    EnsureTournaments(now);
    StoredTournament* t = FindTournament(request->tournament);
    // An unknown tournament and a user outside it get the same answer. Past this check the pointer
    // is known not to be null.
    bool inside = t && std::any_of(t->members.begin(), t->members.end(),
                                   [&](const StoredMember& m) { return m.user_id == request->user_id; });
    if (!inside)
        return {{200, Result(kResultUserNotExists)},
                "not in tournament " + std::to_string(request->tournament)};
    AdvanceTournament(*t, now);
    return {{200, engine::Json::Write(t->room)},
            "tournament " + std::to_string(t->id) + " state " + std::to_string(t->room.game_state) +
                " series " + std::to_string(t->room.current_round)};
}

LocalServer::Outcome LocalServer::TournamentMove(const std::string& body) {
    auto request = ReadRequest<NetworkSetNewMove>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    double points = ParsePoints(request->move.score);
    // The signature is computed again from the user id, distance, parsed points and the configured
    // constant; a mismatch ends the request before any state is touched.
    if (request->s !=
        MoveSignature(request->user_id, request->move.distance, points, settings_.moveConstant)) {
        engine::Debug::LogWarning("localserver: a tournament move with a bad signature from " +
                                  request->user_id);
        return {{200, Result(kResultBadSignature)}, "refused: bad signature"};
    }
    double now = clock_();
    StoredTournament* t = FindTournament(request->tournament);
    if (!t) return {{200, Result(kResultError)}, "unknown tournament"};
    size_t index = t->members.size();
    for (size_t i = 0; i < t->members.size(); ++i)
        if (t->members[i].user_id == request->user_id) index = i;
    if (index == t->members.size()) return {{200, Result(kResultUserNotExists)}, "not in tournament"};
    // Must come before the checks below, which compare the move with the running series and hill
    // of this moment.
    AdvanceTournament(*t, now);
    int series = request->move.roundId;
    // Only the running series takes jumps. While series 2 runs, a jump for series 1 is refused as
    // late and one for series 3 as early.
    if (t->room.GameState() != NetworkGameState::InGame || series != t->room.current_round)
        return {{200, Result(kResultError)}, "refused: series " + std::to_string(series) + " is not open"};
    NetworkUser& user = t->room.users[index];
    if (MovedIn(user, series)) return {{200, Result(kResultError)}, "refused: already jumped"};
    if (!PossibleMove(request->move, t->room.current_hill))
        return {{200, Result(kResultError)}, "refused: a jump the hill does not allow"};
    NetworkMove move = request->move;
    // The stored jump carries the hill the server has for this series, whatever hill id was
    // posted.
    move.hillId = t->room.current_hill;
    AddMove(user, move);
    TouchTournament(t->id);
    return {{200, Result(kResultOk)}, "tournament move in series " + std::to_string(series)};
}

LocalServer::Outcome LocalServer::ForgetTournament(const std::string& body) {
    auto request = ReadRequest<NetworkForgetTournamentOnline>(body);
    if (!request) return {{200, Result(kResultError)}, "refused: no request"};
    StoredTournament* t = FindTournament(request->tournament);
    if (!t) return {{200, Result(kResultOk)}, "nothing to forget"};
    for (size_t i = 0; i < t->members.size(); ++i)
        if (t->members[i].user_id == request->user_id) {
            // The same index is erased from both lists; erasing from one alone would tie every
            // later member to another user's jumps. The return follows at once because the erase
            // shifts the indexes.
            t->members.erase(t->members.begin() + static_cast<std::ptrdiff_t>(i));
            t->room.users.erase(t->room.users.begin() + static_cast<std::ptrdiff_t>(i));
            TouchTournament(t->id);
            return {{200, Result(kResultOk)}, "forgot the entry in tournament " + std::to_string(t->id)};
        }
    // A missing entry is also a success, so the game can repeat the request without getting an
    // error.
    return {{200, Result(kResultOk)}, "nothing to forget"};
}

}  // namespace localserver
