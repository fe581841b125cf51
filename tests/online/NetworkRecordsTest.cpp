/*
 * Checks the records exchanged with the game server as JSON text. Sample bodies are read into
 * records and written back, and the result must equal the source character for character. Further
 * tests cover the values of new records, bodies that are damaged or wrongly typed, and the
 * independence of a deep copy. The sample strings are shared, and some are built from others, so a
 * change to one reaches several cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Log.h"
#include "online/NetworkRankingRecords.h"
#include "online/NetworkRoomRecords.h"
#include "online/NetworkTournamentRecords.h"

namespace {

// The text is compared as it stands, so key order and number form count: 101.0 keeps its ".0", and
// a move's score is a quoted string while its distance is a number.
const std::string kUser =
    R"({"name":"ANNA","score":231.5,"gender":1,"is_connected":1,"facebook_id":"","avatar":{"head":3,"torso":4,"foot":5},)"
    R"("moves":[{"roundId":0,"hillId":12,"distance":97.5,"score":"115.5"},{"roundId":1,"hillId":12,"distance":101.0,"score":"116.0"}],)"
    R"("gain":14})";
// Built from kUser, which has to stay above it: constants in one file are initialised in the order
// of their definitions. The same user appears in the list and as the winner.
const std::string kRoom =
    R"({"room_id":77,"users":[)" + kUser +
    R"(],"current_hill":12,"current_round":1,"hills":[12,30],"started":1,"finished":0,"winner":)" + kUser +
    R"(,"time_left":9,"game_state":2,"current_hill_index":0,"time_between_rounds":10,"time_between_series":20})";
// Key spelling changes with the nesting level (begin_date, startTime, Lang), and each has to come
// back as it was.
const std::string kTournaments =
    R"({"tournaments":[{"id":5,"begin_date":"2024-05-01 18:00:00","is_active":true,"minimal_rank":0,"maximal_rank":999,)"
    R"("price":40,"series_begin_hour":"18:00","on_jump_time":"01:00:00","jumps_per_day":2,"hills":[12,30],)"
    R"("series_times":[{"seriesId":0,"startTime":"2024-05-01 18:00:00","endTime":"2024-05-01 19:00:00"}],)"
    R"("client_data":{"tournament_prefab":"Trophy_1","tournament_names":[{"Lang":"Polish","Name":"Puchar"}],)"
    R"("tournament_prizes":[{"Place":1,"Rewards":[{"Type":"CHEST","Value":3,"AlternativePrice":0},)"
    R"({"Type":"money","Value":500,"AlternativePrice":0}]}]},"registration_end":"2024-05-01 17:00:00"}],)"
    R"("user_tournaments":[5],"tournament_scores":[300,200,100]})";
const std::string kRankingPlayer =
    R"({"name":"ANNA","profile":{"head":3,"torso":4,"foot":5},"rank_score":1450,"gender":1,"facebook_id":"10"})";

// Every instantiation has the same signature, so the table below can hold one for each record type
// as a plain function pointer.
template <class T>
std::string RoundTrip(const std::string& body) {
    return engine::Json::Write(ReadNetworkRecord<T>(body, "record"));
}

}  // namespace

TEST(NetworkRecords, SampleBodiesReadAndWriteBackInTheServersKeyOrder) {
    struct Case {
        const char* name;
        std::string body;
        std::string (*roundTrip)(const std::string&);
    } cases[] = {
        {"room", kRoom, RoundTrip<NetworkGameRoomData>},
        {"get room", R"({"user_id":"u1","ios":false,"room_id":77})", RoundTrip<NetworkGetRoomData>},
        {"create game",
         R"({"user_id":"u1","ios":false,"name":"ANNA","gender":1,"avatar":{"head":3,"torso":4,"foot":5},"level":14})",
         RoundTrip<NetworkCreateGame>},
        {"tournaments", kTournaments, RoundTrip<NetworkOnlineTournamentsList>},
        {"active tournaments", R"({"user_id":"u1","ios":false})", RoundTrip<NetworkGetActiveTournaments>},
        {"register", R"({"user_id":"u1","ios":false,"tournament":5})",
         RoundTrip<NetworkRegisterToTournament>},
        {"tournament game", R"({"user_id":"u1","ios":false,"tournament":5})",
         RoundTrip<NetworkGetTournamentGame>},
        {"forget", R"({"user_id":"u1","ios":false,"tournament":5})",
         RoundTrip<NetworkForgetTournamentOnline>},
        {"best players", R"({"best_players":[)" + kRankingPlayer + "]}", RoundTrip<NetworkBestPlayersList>},
        {"friends ranking", R"({"friends_ranking":[)" + kRankingPlayer + "]}",
         RoundTrip<NetworkFriendsPlayersList>},
        {"friends request", R"({"user_id":"u1","ios":false,"friends":["10","11",""]})",
         RoundTrip<NetworkGetFriendsRanking>},
        {"rank ranges", R"({"ranksRange":[100,250,500]})", RoundTrip<GameRankedData>},
        {"rank points", R"({"user_id":"u1","ios":false,"playerRankPoints":740})",
         RoundTrip<PlayerRankedData>},
    };
    // A dropped field, a swapped key or a differently written number all show as a text
    // difference. EXPECT lets the remaining cases run after a failure.
    for (const Case& c : cases) EXPECT_EQ(c.roundTrip(c.body), c.body) << c.name;
}

TEST(NetworkRecords, NewRecordsCarryTheirDefaults) {
    // The gain starts at the largest 32-bit int, meaning "none", because 0 would read as a real
    // gain of nothing.
    EXPECT_EQ(
        engine::Json::Write(NetworkUser{}),
        R"({"name":"","score":0.0,"gender":0,"is_connected":0,"facebook_id":"","avatar":{"head":0,"torso":0,"foot":0},)"
        R"("moves":[],"gain":2147483647})");
    NetworkUser user;
    // An empty move has -1 for round and hill, since round 0 is a real round, as in kUser.
    user.moves.emplace_back();
    EXPECT_EQ(engine::Json::Write(user.moves[0]),
              R"({"roundId":-1,"hillId":-1,"distance":0.0,"score":"0.0"})");
    EXPECT_EQ(engine::Json::Write(NetworkGetRoomData{}), R"({"user_id":"","ios":false,"room_id":-1})");
    EXPECT_EQ(engine::Json::Write(GameRankedData{}), R"({"ranksRange":[]})");
    // A user the server sent without gain keeps "none".
    auto room = ReadNetworkRecord<NetworkGameRoomData>(R"({"users":[{"name":"BOT"}]})", "room");
    ASSERT_EQ(room.users.size(), 1u);
    EXPECT_EQ(room.users[0].gain, 2147483647);
}

TEST(NetworkRecords, AnyBodyReadsToARecordAndBadOnesAreLogged) {
    for (const char* body : {"", "not json", "[1,2]", "42", "{\"room_id\":", "null"}) {
        // A new capture for each body, so an error logged for one cannot satisfy the check of the
        // next.
        engine::LogCapture log;
        NetworkGameRoomData room = ReadNetworkRecord<NetworkGameRoomData>(body, "NetworkGameRoomData");
        EXPECT_EQ(room.room_id, 0) << body;
        EXPECT_TRUE(room.users.empty()) << body;
        // The nested winner gets its defaults too, even when nothing could be read.
        EXPECT_EQ(room.winner.gain, 2147483647) << body;
        // "null" is valid JSON but no record, so it has to be logged like the broken bodies. One
        // body may log more than once.
        EXPECT_GE(log.ErrorCount(), 1) << body;
    }
    // Wrongly typed fields keep their defaults, the rest is read.
    auto room = ReadNetworkRecord<NetworkGameRoomData>(
        R"({"room_id":"x","time_left":9,"users":[5,{"name":"A"}]})", "room");
    // The string in room_id leaves 0 and does not stop time_left after it from being read. In
    // users, the 5 is dropped rather than turned into an empty user, so "A" is the only entry.
    EXPECT_EQ(room.room_id, 0);
    EXPECT_EQ(room.time_left, 9);
    ASSERT_EQ(room.users.size(), 1u);
    EXPECT_EQ(room.users[0].name, "A");
}

TEST(NetworkRecords, ADeepCopySharesNothingWithTheOriginal) {
    NetworkGameRoomData room = ReadNetworkRecord<NetworkGameRoomData>(kRoom, "room");
    NetworkGameRoomData copy = DeepCopy(room);
    // Comparing with the source text shows that the copy lost nothing before it is changed.
    EXPECT_EQ(engine::Json::Write(copy), kRoom);
    // Changes a move two vectors deep and the length of hills: a shared buffer at either level
    // would show in the original, which must keep "115.5" and two hills.
    copy.users[0].moves[0].SetScore(1.25f);
    copy.hills.push_back(99);
    EXPECT_EQ(room.users[0].moves[0].score, "115.5");
    EXPECT_EQ(room.hills.size(), 2u);
    // The body's game_state 2 is the pause between rounds.
    EXPECT_EQ(room.GameState(), NetworkGameState::PauseBetweenRounds);
}
