/*
 * Tests the local game server by handing request paths and JSON bodies straight to its Handle
 * method and reading the replies. The server takes its time from the fixture's now, so a test
 * moves a room or tournament along by raising that number and asking again. Requests are mostly
 * built and signed with the game's own record classes, which ties both sides to one format. The
 * tests cover accounts, quick games, tournaments, friends games, messages, stored state and the
 * limits on names, moves and body size. A result of 1 means accepted, and negative results are
 * refusals.
 */
#include "localserver/logic/LocalServer.h"
#include "localserver/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <set>

#include "core/server/NetworkReplies.h"
#include "core/server/NetworkRequests.h"
#include "core/server/NetworkSaveHillRecord.h"
#include "core/server/NetworkSaveUserPreferences.h"
#include "core/server/NetworkSetNewMove.h"
#include "core/server/NetworkUserPreferences.h"
#include "engine/io/Des.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "online/NetworkRankingRecords.h"
#include "online/NetworkRoomRecords.h"
#include "social/SocialRecords.h"
#include "online/NetworkTournamentRecords.h"
#include "support/TempFolder.h"

using localserver::LocalServer;
using localserver::LocalServerConfig;

namespace {
// Given to the game's settings and to the server's config alike, so that Decrypt can open what
// either side encrypted.
constexpr const char* kKey = "t3stk3y9";

// The server's logic in-process on a fake clock, with the constants of a test server that the
// game's own request records sign with too.
class LocalServerTest : public ::testing::Test {
protected:
    LocalServerTest() {
        // The settings are shared by the whole process. They are reset before use and again in the
        // destructor, so no test inherits another's constants.
        auto& settings = engine::Settings::Get();
        settings.ResetToDefaults();
        settings.Set("server.signaturePrefix", "abcdefghij");
        settings.Set("server.signatureSuffix", "klmnopqrstuv");
        settings.Set("server.signatureMove", "wxyz01234567");
        settings.Set("keys.serverCopy", kKey);
        std::string error;
        config = *LocalServerConfig::FromDataDir(SKIJUMP_DATA_DIR, error);
        // These have to equal the signature settings above: the request records sign with the
        // settings, the server checks with the config, and a difference would turn signed requests
        // into -3.
        config.prefixConstant = "abcdefghij";
        config.suffixConstant = "klmnopqrstuv";
        config.moveConstant = "wxyz01234567";
        config.copyKey = kKey;
        config.seed = 1;  // a room of the timeline test plays more than one hill
    }
    ~LocalServerTest() override { engine::Settings::Get().ResetToDefaults(); }

    LocalServer& Server() {
        // The server is built at the first request, so a test that wants another config changes it
        // before calling any helper that posts. The clock function captures the fixture and reads
        // now at each call, which is why raising now later still has an effect.
        if (!server) server = std::make_unique<LocalServer>(config, [this] { return now; });
        return *server;
    }
    localserver::ServerReply Post(const std::string& path, const std::string& body) { return Server().Handle(path, body); }
    // Expects status 200, even for refusals, because those are reported inside the body. A body
    // that is no JSON becomes an empty tree, so the later comparison fails instead of the test
    // crashing.
    engine::Json::Tree Tree(const std::string& path, const std::string& body) {
        auto reply = Post(path, body);
        EXPECT_EQ(reply.status, 200) << path;
        return engine::Json::Parse(reply.body).value_or(engine::Json::Tree());
    }
    // Gives 0 when the reply has no result member. Replies that carry data, such as a room,
    // therefore read as 0, which is neither the 1 of an acceptance nor one of the negative
    // refusals.
    long long ResultOf(const std::string& path, const std::string& body) {
        return engine::Json::AsInt(engine::Json::Member(Tree(path, body), "result"), 0);
    }
    void Register(const std::string& id, const std::string& name) {
        NetworkRegister r;
        r.user_id = id;
        r.name = name;
        ASSERT_EQ(ResultOf("UserRequests.php?t=1", engine::Json::Write(r)), 1);
    }
    // Sends the quick-game request and reads the reply as a room. Tests that expect a refusal post
    // the request through ResultOf instead, since a refusal holds no room to read.
    NetworkGameRoomData CreateGame(const std::string& id, const std::string& name) {
        NetworkCreateGame r;
        r.user_id = id;
        r.name = name;
        r.avatar = NetworkAvatar(1, 2, 3);
        return engine::Json::Read<NetworkGameRoomData>(Post("GameRequest.php?t=1", engine::Json::Write(r)).body);
    }
    // Polls a quick-game room. The tests see time pass through this call: they raise now, ask
    // again, and get the state that belongs to the new time.
    NetworkGameRoomData Room(const std::string& id, int room) {
        NetworkGetRoomData r;
        r.user_id = id;
        r.room_id = room;
        return engine::Json::Read<NetworkGameRoomData>(Post("GameRequest.php?t=2", engine::Json::Write(r)).body);
    }
    // Builds the signed request body without sending it, so that a test can damage it first. Round
    // and hill are copied from the given room, so a move for a later series needs a room that was
    // read again.
    std::string Move(const std::string& id, const NetworkGameRoomData& room, float distance, float points) {
        NetworkSetNewMove m;
        m.user_id = id;
        m.room_id = room.room_id;
        m.move.roundId = room.current_round;
        m.move.hillId = room.current_hill;
        m.move.distance = distance;
        m.move.SetScore(points);
        // Signing comes after the fields are filled. A distance changed after this step no longer
        // fits the signature, as the tournament test shows with its -3.
        m.CreateSecureString();
        return engine::Json::Write(m);
    }

    engine::Engine engine;
    LocalServerConfig config;
    // Seconds, and an exact multiple of 3600, so the clock starts on a full hour. The tournament
    // test counts its sign-up and series times from there.
    double now = 1'800'000'000;
    // Declared last and so destroyed first, while now and config, which its clock function reaches
    // through the fixture, still exist.
    std::unique_ptr<LocalServer> server;
};

std::string Decrypt(const std::string& cipher) { return engine::Des::DecryptFromBase64(cipher, kKey); }
}  // namespace

TEST_F(LocalServerTest, LaunchRoadOfANewAndThenAKnownUser) {
    NetworkLogin login;
    login.user_id = "u1";
    EXPECT_EQ(ResultOf("UserRequests.php?t=2", engine::Json::Write(login)), -2);  // USER_NOT_EXISTS
    EXPECT_EQ(Tree("VersionTest.php", "").dump(), R"({"android":"0.0.0","ios":"0.0.0"})");

    Register("u1", "tester");
    // Nickname refusals: taken by another user (in any case), a bad word, too long.
    NetworkRegister other;
    other.user_id = "u2";
    for (const char* name : {"TESTER", "Tester"}) {
        other.name = name;
        // Name refusals at registration come as is_taken and is_bad flags, so the result code is
        // not what is looked at here.
        EXPECT_TRUE(engine::Json::AsBool(engine::Json::Member(Tree("UserRequests.php?t=1", engine::Json::Write(other)), "is_taken")));
    }
    for (const char* name : {"SHITHEAD", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        other.name = name;
        EXPECT_TRUE(engine::Json::AsBool(engine::Json::Member(Tree("UserRequests.php?t=1", engine::Json::Write(other)), "is_bad")))
            << name;
    }

    // A first log-in: no copy yet, records that decrypt to none.
    auto first = engine::Json::Read<NetworkUserPreferences>(Post("UserRequests.php?t=2", engine::Json::Write(login)).body);
    EXPECT_EQ(first.preferences, "");
    EXPECT_EQ(Decrypt(first.records), R"({"records":[]})");

    // The save copy is kept as posted; the hill record becomes the world record.
    NetworkSaveUserPreferences copy;
    copy.user_id = "u1";
    copy.preferences = R"({"playerName":"TESTER"})";
    // Signing also replaces the plain preferences by their encrypted form. That is why the log-in
    // below returns exactly copy.preferences, and why the JSON shows again only after Decrypt.
    copy.CreateSecureString();
    EXPECT_EQ(ResultOf("UserRequests.php?t=4", engine::Json::Write(copy)), 1);
    NetworkSaveHillRecord record;
    record.user_id = "u1";
    record.hill_id = 12;
    record.distance = 101.5f;
    record.CreateSecureString();
    EXPECT_EQ(ResultOf("UserRequests.php?t=8", engine::Json::Write(record)), 1);
    // Changes the first character of the signature to one that surely differs: a 0 becomes 1,
    // anything else becomes 0. Writing a fixed character could leave the signature as it was.
    record.s[0] = record.s[0] == '0' ? '1' : '0';
    EXPECT_EQ(ResultOf("UserRequests.php?t=8", engine::Json::Write(record)), -3);

    auto known = engine::Json::Read<NetworkUserPreferences>(Post("UserRequests.php?t=2", engine::Json::Write(login)).body);
    EXPECT_EQ(known.preferences, copy.preferences);
    EXPECT_EQ(Decrypt(known.preferences), R"({"playerName":"TESTER"})");
    auto records = engine::Json::Read<NetworkLocalRecords>(Decrypt(known.records));
    ASSERT_EQ(records.records.size(), 1u);
    // The hill was posted as the number 12 and comes back as text.
    EXPECT_EQ(records.records[0].hill_id, "12");
    ASSERT_EQ(known.world_records.size(), 1u);
    EXPECT_EQ(known.world_records[0].name, "TESTER");
    // The hill panel asks without naming the player.
    auto hill = Tree("UserRequests.php?t=10", R"({"user_id":"","ios":false,"hill_id":12})");
    EXPECT_FLOAT_EQ(engine::Json::AsFloat(engine::Json::Member(hill, "distance")), 101.5f);

    // Nickname, time, ranks.
    EXPECT_EQ(ResultOf("UserRequests.php?t=5", R"({"user_id":"u1","ios":false,"name":"JUMPER"})"), 1);
    // The time is answered whatever the body holds: here it is a single NUL byte, which a log-in
    // answers with -1.
    EXPECT_EQ(engine::Json::Read<NetworkServerTime>(Post("UserRequests.php?t=19", std::string(1, '\0')).body).server_time,
              "2027-01-15 08:00:00");
    EXPECT_EQ(engine::Json::Read<GameRankedData>(Post("UserRequests.php?t=14", R"({"ranksRange":[]})").body).ranksRange,
              (std::vector<int>{100, 250, 450, 700, 1000, 1400, 1900, 2500, 3200, 4000}));
    EXPECT_EQ(Tree("UserRequests.php?t=15", R"({"user_id":"u1","ios":false,"playerRankPoints":0})").dump(),
              R"({"user_id":"u1","ios":false,"playerRankPoints":0})");
    auto best = engine::Json::Read<NetworkBestPlayersList>(Post("UserRequests.php?t=17", "").body);
    EXPECT_EQ(best.best_players.size(), 25u);  // the bots and the user
    EXPECT_GE(best.best_players.front().rank_score, best.best_players.back().rank_score);
    auto listed = engine::Json::Read<NetworkFriendsPlayersList>(
        Post("UserRequests.php?t=18", R"({"user_id":"u1","ios":false,"friends":["nobody","u1"]})").body);
    // The unknown friend is left out rather than listed empty. The user is found here by the user
    // id; a few lines on, after the social id is saved, by that one.
    ASSERT_EQ(listed.friends_ranking.size(), 1u);
    EXPECT_EQ(listed.friends_ranking[0].name, "JUMPER");
    // The game names its friends by social id.
    EXPECT_EQ(ResultOf("UserRequests.php?t=3", R"({"user_id":"u1","ios":false,"facebook_id":"fb-u1"})"), 1);
    listed = engine::Json::Read<NetworkFriendsPlayersList>(
        Post("UserRequests.php?t=18", R"({"user_id":"u1","ios":false,"friends":["fb-u1",""]})").body);
    ASSERT_EQ(listed.friends_ranking.size(), 1u);
    EXPECT_EQ(listed.friends_ranking[0].facebook_id, "fb-u1");
    EXPECT_EQ(ResultOf("UserRequests.php?t=21", R"({"user_id":"u1","ios":false,"team_name":"EAGLES","team_flag_id":3})"), 1);
    EXPECT_EQ(ResultOf("UserRequests.php?t=13", R"({"user_id":"u1","ios":false,"device_id":"tok","language":10})"), 1);
}

TEST_F(LocalServerTest, BadInputGetsAnErrorObjectAndUnknownPathsA404) {
    Register("u1", "tester");
    struct Case {
        const char* path;
        std::string body;
        long long result;
    };
    // The codes: -1 for a body that cannot be read or lacks what the request needs, and for an
    // unknown room; -2 for a well-formed request from an unknown user; -3 for a wrong signature.
    // They arrive with status 200, which ResultOf checks; the unknown request number below gets a
    // 404 and no body.
    const Case cases[] = {
        {"UserRequests.php?t=2", "<html>", -1},
        {"UserRequests.php?t=2", std::string(1, '\0'), -1},
        {"UserRequests.php?t=2", R"({"ios":false})", -1},
        {"UserRequests.php?t=2", "[1,2]", -1},
        {"UserRequests.php?t=4", R"({"user_id":"u1","preferences":"abc","s":"x","date":"1"})", -3},
        {"UserRequests.php?t=15", R"({"user_id":"ghost"})", -2},
        {"GameRequest.php?t=1", R"({"user_id":"ghost","name":"X"})", -2},
        {"GameRequest.php?t=2", R"({"user_id":"u1","room_id":99})", -1},
        {"GameRequest.php?t=3", "not json", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultOf(c.path, c.body), c.result) << c.path << " " << c.body;
    auto missing = Post("UserRequests.php?t=99", "{}");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "");
}

TEST_F(LocalServerTest, TwoUsersAreMatchedIntoOneRoomThatStarts) {
    Register("a", "ALICE");
    Register("b", "BORIS");
    NetworkGameRoomData waiting = CreateGame("a", "ALICE");
    EXPECT_EQ(waiting.game_state, 1);
    EXPECT_EQ(waiting.started, 0);
    EXPECT_EQ(waiting.time_left, 15);
    EXPECT_EQ(CreateGame("a", "ALICE").room_id, waiting.room_id);  // asking again keeps the place

    now += 3;
    // The second player starts the room at once, 3 s in, without waiting for the rest of the 15 s.
    // The time left then belongs to the first series and is 45.
    NetworkGameRoomData started = CreateGame("b", "BORIS");
    EXPECT_EQ(started.room_id, waiting.room_id);
    EXPECT_EQ(started.started, 1);
    EXPECT_EQ(started.game_state, 3);
    EXPECT_EQ(started.time_left, 45);
    ASSERT_EQ(started.users.size(), 2u);
    EXPECT_EQ(started.users[1].name, "BORIS");
    ASSERT_GE(started.hills.size(), 1u);
    ASSERT_LE(started.hills.size(), 3u);
    // The hills are drawn by the server, so the test asks for one to three of them, all with ids
    // from the config, and not for particular ones.
    std::set<int> career;
    for (const auto& h : config.hills) career.insert(h.id);
    for (int id : started.hills) EXPECT_TRUE(career.count(id)) << id;
    EXPECT_EQ(started.current_hill, started.hills[0]);

    // A third player gets a new room.
    Register("c", "CAROL");
    EXPECT_NE(CreateGame("c", "CAROL").room_id, started.room_id);
}

// The game tells a room's players apart by name: a creation carrying another player's name is
// refused, so every player of the room keeps a name of their own.
TEST_F(LocalServerTest, NamesStayUniqueWithinARoom) {
    // Changed before the first request. With the default two players are enough to start a room,
    // as the matching test shows, and the third would land in another one.
    config.players = 3;
    Register("a", "TESTER");
    Register("b", "OTHER");
    Register("c", "THIRD");
    CreateGame("a", "TESTER");
    NetworkCreateGame namesake;
    namesake.user_id = "b";
    namesake.name = "TESTER";
    // The refusal must not use up the place: the same user joins right afterwards under the other
    // name.
    EXPECT_EQ(ResultOf("GameRequest.php?t=1", engine::Json::Write(namesake)), -1);
    CreateGame("b", "OTHER");
    NetworkGameRoomData room = CreateGame("c", "THIRD");
    ASSERT_EQ(room.users.size(), 3u);
    EXPECT_EQ(room.users[0].name, "TESTER");
    EXPECT_EQ(room.users[1].name, "OTHER");
    EXPECT_EQ(room.users[2].name, "THIRD");
    // Every player sees them in the one order they joined in.
    for (const char* id : {"a", "b", "c"}) {
        NetworkGameRoomData seen = Room(id, room.room_id);
        ASSERT_EQ(seen.users.size(), 3u) << id;
        EXPECT_EQ(seen.users[1].name, "OTHER") << id;
    }
}

TEST_F(LocalServerTest, RoomTimelineWithBotsPausesAndASilentUser) {
    Register("a", "ALICE");
    NetworkGameRoomData room = CreateGame("a", "ALICE");
    int id = room.room_id;
    // Stops one second short of the 15 s waiting time; the next second crosses it. Together the
    // two checks pin the moment at which the room fills.
    now += 14;
    EXPECT_EQ(Room("a", id).game_state, 1);
    now += 1;  // the fill time: bots up to four, the first series opens
    room = Room("a", id);
    ASSERT_EQ(room.users.size(), 4u);
    EXPECT_EQ(room.game_state, 3);
    EXPECT_EQ(room.current_round, 0);
    EXPECT_EQ(room.time_between_rounds, 10);
    EXPECT_EQ(room.time_between_series, 20);
    std::set<std::string> names;
    for (const auto& u : room.users) names.insert(u.name);
    EXPECT_EQ(names.size(), 4u);

    // A bad signature is refused and nothing is recorded; a good move is taken once.
    // A jump the room's hill allows: its K-point and a good style.
    float k = 0;
    for (const auto& h : config.hills)
        if (h.id == room.current_hill) k = h.constructionPoint;
    // The search finds the signature member, and 5 skips the five characters of its opening, name
    // and quotes included, so that the first character of the signature itself is overwritten.
    std::string bad = Move("a", room, k, 100);
    bad.replace(bad.find("\"s\":\"") + 5, 1, "z");
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", bad), -3);
    EXPECT_TRUE(Room("a", id).users[0].moves.empty());
    // The move comes 5 s into a series of 45 s. As the bots need no waiting for, it ends the
    // series early, and the pause counts its 10 s from here.
    now += 5;
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("a", room, k + 0.5f, 101.5f)), 1);
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("a", room, k + 0.5f, 101.5f)), -1);  // the series is over now

    // Everyone has jumped: the pause after a first series.
    room = Room("a", id);
    EXPECT_EQ(room.game_state, 2);
    EXPECT_EQ(room.current_round, 0);
    EXPECT_EQ(room.time_left, 10);
    const localserver::ServerHill* hill = nullptr;
    for (const auto& h : config.hills)
        if (h.id == room.current_hill) hill = &h;
    ASSERT_TRUE(hill);
    for (size_t i = 1; i < room.users.size(); ++i) {
        ASSERT_EQ(room.users[i].moves.size(), 1u);
        const NetworkMove& m = room.users[i].moves[0];
        EXPECT_EQ(m.roundId, 0);
        EXPECT_EQ(m.hillId, room.current_hill);
        // The bots' jumps stay between 0.7 of the K-point and 1.04 of the hill size: on a hill
        // with 120 and 134 that is from 84 m to about 139.4 m.
        EXPECT_GE(m.distance, hill->constructionPoint * 0.7f);
        EXPECT_LE(m.distance, hill->hillSize * 1.04f);
        EXPECT_GT(m.Score(), 0);
    }
    // 9 of the 10 s are over, so the pause still runs and a move is refused. One second more opens
    // the second series.
    now += 9;
    EXPECT_EQ(Room("a", id).game_state, 2);
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("a", room, k, 100)), -1);  // no series running
    now += 1;
    room = Room("a", id);
    EXPECT_EQ(room.game_state, 3);
    EXPECT_EQ(room.current_round, 1);
    EXPECT_EQ(room.time_left, 45);

    // Silent through the second series: disconnected when the window ends; then the longer pause.
    now += 45;
    // The silent user keeps the one move made and is marked as disconnected; the room goes on with
    // the bots.
    room = Room("a", id);
    EXPECT_EQ(room.users[0].is_connected, 0);
    EXPECT_EQ(room.users[0].moves.size(), 1u);
    ASSERT_GT(room.hills.size(), 1u) << "the seed plays one hill: choose another, so the pause after a second series is seen";
    {
        EXPECT_EQ(room.game_state, 2);
        EXPECT_EQ(room.current_round, 1);
        EXPECT_EQ(room.time_left, 20);
        now += 20;
        // Two series are played on a hill, so round 2 is the first one on the hill with index 1.
        room = Room("a", id);
        EXPECT_EQ(room.current_round, 2);
        EXPECT_EQ(room.current_hill_index, 1);
        EXPECT_EQ(room.current_hill, room.hills[1]);
    }
    // Through to the end: every bot jumped every series; gains by place; the user's points changed.
    now += 1000;
    // One request catches up with all pauses and series of the past 1000 s. The bots' moves must
    // be complete even though nobody asked in between.
    room = Room("a", id);
    EXPECT_EQ(room.game_state, 4);
    EXPECT_EQ(room.finished, 1);
    EXPECT_EQ(room.time_left, 0);
    // Rounds count from 0 with two to a hill: two hills end with round 3.
    EXPECT_EQ(room.current_round, static_cast<int>(room.hills.size()) * 2 - 1);
    int best = INT_MIN;
    for (size_t i = 1; i < room.users.size(); ++i) {
        EXPECT_EQ(room.users[i].moves.size(), room.hills.size() * 2);
        EXPECT_NE(room.users[i].gain, INT_MAX);
        best = std::max(best, room.users[i].gain);
    }
    // The silent user cannot win, so a bot has the first place and its gain of 25.
    EXPECT_EQ(best, 25);
    EXPECT_NE(room.users[0].gain, INT_MAX);
    auto points = engine::Json::Read<PlayerRankedData>(Post("UserRequests.php?t=15", R"({"user_id":"a"})").body);
    // Rank points start at 0 here and do not sink below it: a gain of -15 leaves 0, a gain of 25
    // would give 25.
    EXPECT_EQ(points.playerRankPoints, std::max(0, room.users[0].gain));
}

TEST_F(LocalServerTest, TheDatabaseKeepsWhatWasAnsweredAcrossRestarts) {
    testing_support::TempFolder folder;
    const std::string database = folder / "server.sqlite";
    // Starts a server on the same database file. The new one is built and assigned before the old
    // one is destroyed, so it finds what was stored while answering and not what an orderly
    // shutdown might add.
    auto open = [&] {
        std::string error;
        auto store = localserver::SqliteStore::Open(database, error);
        EXPECT_TRUE(store) << error;
        server = std::make_unique<LocalServer>(config, [this] { return now; }, std::move(store));
        EXPECT_TRUE(server->Load());
    };
    open();
    Register("a", "ALICE");
    int room = CreateGame("a", "ALICE").room_id;
    // Counts the bots too, so the comparison after the restart would notice a second set of them.
    size_t users = Server().state().users.size();
    open();  // as after a kill: only what the database holds
    NetworkLogin login;
    login.user_id = "a";
    EXPECT_NE(ResultOf("UserRequests.php?t=2", engine::Json::Write(login)), -2);
    EXPECT_EQ(Room("a", room).users.at(0).name, "ALICE");
    EXPECT_EQ(Server().state().users.size(), users);  // the same bots, none made again
    Register("b", "BORIS");
    EXPECT_NE(CreateGame("b", "BORIS").room_id, 0);
    EXPECT_EQ(Server().state().rooms.size(), 1u) << "both wait in the one room";

    // A database that does not open is kept aside and a fresh one serves.
    server.reset();
    // 4096 bytes that are no database take the place of the file. The test lets go of the server
    // first, so that nothing holds the file while it is overwritten.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(database, std::string(4096, 'x')));
    open();
    EXPECT_TRUE(engine::FileSystem::Exists(database + ".bad"));
    // The fresh database knows nobody, so the user from before gets -2 and has to register again.
    EXPECT_EQ(ResultOf("UserRequests.php?t=2", engine::Json::Write(login)), -2);
    Register("a", "ALICE");
}

TEST_F(LocalServerTest, AStateFileIsImportedOnceAndAnUnreadableOneKeptAside) {
    testing_support::TempFolder folder;
    // Set before the first open(), because the server reads the path from its config when it
    // loads.
    config.statePath = folder / "state.json";
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(config.statePath, R"({"users":[{"user_id":"k","name":"KARI"}],
        "world_records":[{"hill_id":"60","distance":10,"name":"KARI","profile":{"head":1,"torso":1,"foot":1}}],
        "next_room_id":7})"));
    auto open = [&] {
        std::string error;
        server = std::make_unique<LocalServer>(config, [this] { return now; },
                                               localserver::SqliteStore::Open(folder / "server.sqlite", error));
        EXPECT_TRUE(server->Load());
    };
    open();
    // The file says that 7 is the next room id, and the first room made gets it, so ids go on
    // where the old state stopped.
    EXPECT_EQ(CreateGame("k", "KARI").room_id, 7);
    // Registering a known id again changes its name. The database now holds a newer name than the
    // file does.
    Register("k", "KARI HOLM");
    open();  // the file again: its older name does not come back
    NetworkLogin login;
    login.user_id = "k";
    auto known = engine::Json::Read<NetworkUserPreferences>(Post("UserRequests.php?t=2", engine::Json::Write(login)).body);
    ASSERT_EQ(known.world_records.size(), 1u);
    EXPECT_EQ(known.world_records[0].distance, 10);
    EXPECT_EQ(Server().state().users.back().name, "KARI HOLM");

    testing_support::TempFolder other;
    config.statePath = other / "state.json";
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(config.statePath, "{ cut sh"));
    // Built without a store this time, so the state file alone decides. It is cut off in the
    // middle, gets set aside under a .bad name, and the server still loads, with no users from it.
    server = std::make_unique<LocalServer>(config, [this] { return now; });
    EXPECT_TRUE(server->Load());
    EXPECT_TRUE(engine::FileSystem::Exists(config.statePath + ".bad"));
    EXPECT_EQ(ResultOf("UserRequests.php?t=2", engine::Json::Write(login)), -2);
}

TEST_F(LocalServerTest, ScriptedRepliesAnswerInsteadOfTheLogic) {
    testing_support::TempFolder folder;
    config.repliesDir = folder.path();
    // The file is named like the request, query included, and its content is returned as the
    // reply. The user a was not registered, so the -5 can come from nowhere but the file.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "UserRequests.php?t=2", R"({"result":-5})"));
    EXPECT_EQ(ResultOf("UserRequests.php?t=2", R"({"user_id":"a"})"), -5);
    EXPECT_EQ(ResultOf("UserRequests.php?t=15", R"({"user_id":"a"})"), -2);  // no file: the logic
}

TEST_F(LocalServerTest, ATournamentFromSignUpThroughItsSeriesToTheEnd) {
    // The clock stands on the hour: tournament 500001 opens its sign-up now, the next one in an hour.
    Register("u1", "ANNA");
    Register("u2", "BENNY");
    auto Body = [](const std::string& user, int tournament) {
        NetworkRegisterToTournament r;
        r.user_id = user;
        r.tournament = tournament;
        return engine::Json::Write(r);
    };
    auto List = [&](const std::string& user) {
        // The list is asked for one user because it also tells which tournaments that user has
        // joined.
        NetworkGetActiveTournaments r;
        r.user_id = user;
        return engine::Json::Read<NetworkOnlineTournamentsList>(Post("TournamentsRequest.php?t=1", engine::Json::Write(r)).body);
    };
    auto Game = [&](const std::string& user) {
        return engine::Json::Read<NetworkGameRoomData>(Post("TournamentsRequest.php?t=5", Body(user, 500001)).body);
    };
    // A jump `beyondK` metres past the K-point of the hill of the running series.
    auto TournamentMove = [&](const std::string& user, float beyondK) {
        // Asks the server for the running round and hill first, so the same helper builds a
        // fitting move in whichever series the clock is in.
        NetworkGameRoomData game = Game(user);
        NetworkSetNewMove m;
        m.user_id = user;
        // A tournament move names the tournament instead of a room, so room_id stays unset.
        m.tournament = 500001;
        m.move.roundId = game.current_round;
        for (const auto& h : config.hills)
            if (h.id == game.current_hill) m.move.distance = h.constructionPoint + beyondK;
        m.move.SetScore(110);
        m.CreateSecureString();
        return engine::Json::Write(m);
    };

    NetworkOnlineTournamentsList list = List("u1");
    ASSERT_EQ(list.tournaments.size(), 2u);
    const NetworkOnlineTournament& cup = list.tournaments[0];
    EXPECT_EQ(cup.id, 500001);
    EXPECT_EQ(cup.hills.size(), 2u);
    // Two hills with two series each make four times. They follow without a gap: the sign-up ends
    // as the first series starts, and the first series ends as the second starts.
    ASSERT_EQ(cup.series_times.size(), 4u);
    EXPECT_EQ(cup.registration_end, cup.series_times[0].startTime);
    EXPECT_EQ(cup.series_times[0].endTime, cup.series_times[1].startTime);
    EXPECT_EQ(cup.client_data.tournament_names.size(), 9u);
    EXPECT_EQ(cup.client_data.tournament_prizes.size(), 3u);
    EXPECT_GT(cup.price, 0);
    EXPECT_TRUE(list.user_tournaments.empty());
    EXPECT_FALSE(list.tournament_scores.empty());

    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=5", Body("u1", 500001)), -2);  // not joined
    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=2", Body("u1", 500001)), 1);
    EXPECT_EQ(List("u1").user_tournaments, std::vector<int>{500001});
    NetworkGameRoomData room = Game("u1");
    EXPECT_EQ(room.GameState(), NetworkGameState::WaitingForPlayers);
    EXPECT_EQ(room.time_left, 600);
    EXPECT_EQ(room.users.size(), static_cast<size_t>(config.tournamentBots) + 1);
    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=6", TournamentMove("u1", 0)), -1);  // no series open yet

    // 600 s of sign-up and 10 s of the first series are over, which leaves 590 of its 600 s.
    now += 610;
    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=2", Body("u2", 500001)), -1);  // sign-up closed
    room = Game("u1");
    EXPECT_EQ(room.GameState(), NetworkGameState::InGame);
    EXPECT_EQ(room.current_round, 0);
    EXPECT_EQ(room.time_left, 590);
    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=6", TournamentMove("u1", 0)), 1);
    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=6", TournamentMove("u1", 1)), -1);  // one jump a series
    // The move is signed for 20 m past the K-point and then gets 10 m more. This user has already
    // jumped in the series, which alone would give -1; the -3 shows that the signature is checked
    // first.
    auto forgedTree = engine::Json::Parse(TournamentMove("u1", 20));
    ASSERT_TRUE(forgedTree);
    (*forgedTree)["move"]["distance"] = (*forgedTree)["move"]["distance"].get<float>() + 10;
    std::string forged = forgedTree->dump();
    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=6", forged), -3);

    // 1210 s after the start: the first series ran from 600 to 1200, so the second one is on.
    now += 600;  // series 1; the bots jumped in series 0
    room = Game("u1");
    EXPECT_EQ(room.current_round, 1);
    for (size_t i = 0; i < room.users.size(); ++i) EXPECT_EQ(room.users[i].moves.size(), 1u) << i;

    // 3010 s after the start, and the fourth series ended at 3000, so the tournament is over.
    now += 3 * 600;
    room = Game("u1");
    EXPECT_EQ(room.GameState(), NetworkGameState::Finished);
    EXPECT_EQ(room.finished, 1);
    EXPECT_FALSE(room.winner.name.empty());
    // The bots stand before the player, who joined later; hence front for a bot and back for the
    // player.
    EXPECT_EQ(room.users.front().moves.size(), 4u);  // a bot jumped every series
    EXPECT_EQ(room.users.back().moves.size(), 1u);   // the player only the first

    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=7", Body("u1", 500001)), 1);
    // After leaving, the tournament answers as it did before the sign-up.
    EXPECT_EQ(ResultOf("TournamentsRequest.php?t=5", Body("u1", 500001)), -2);
}

// Places count from 0. The last place costs 15 whether the room has four players or two. Points
// are read with a comma as decimal sign, and text that is no number gives 0.
TEST(LocalServerRules, GainsFallWithThePlace) {
    EXPECT_EQ(localserver::GainForPlace(0, 4), 25);
    EXPECT_EQ(localserver::GainForPlace(3, 4), -15);
    EXPECT_EQ(localserver::GainForPlace(1, 2), -15);
    EXPECT_EQ(localserver::ParsePoints("101,5"), 101.5);
    EXPECT_EQ(localserver::ParsePoints("x"), 0);
}

TEST_F(LocalServerTest, ABeatenFriendsRecordBecomesAMessageAndTheFriendsBestIsListed) {
    auto post = [&](const std::string& path, const std::string& body) { return Post(path, body).body; };
    // Each of the two players gets a social id and names the other as a friend. The friendship is
    // set on both sides, since one asks for messages and the other causes them.
    for (auto [id, name, social, friendId] : {std::tuple{"a", "ANNA", "fb-a", "fb-j"}, std::tuple{"j", "JONAS", "fb-j", "fb-a"}}) {
        NetworkRegister r;
        r.user_id = id;
        r.name = name;
        post("UserRequests.php?t=1", engine::Json::Write(r));
        NetworkSaveFacebookId fb;
        fb.user_id = id;
        fb.facebook_id = social;
        post("UserRequests.php?t=3", engine::Json::Write(fb));
        NetworkSetFacebookFriends friends;
        friends.user_id = id;
        friends.friends = {friendId};
        post("SocialRequests.php?t=1", engine::Json::Write(friends));
    }
    auto jump = [&](const std::string& id, float distance) {
        NetworkSaveHillRecord record;
        record.user_id = id;
        record.hill_id = 7;
        record.distance = distance;
        record.CreateSecureString();
        post("UserRequests.php?t=8", engine::Json::Write(record));
    };
    jump("j", 110);
    jump("a", 105);  // short of Jonas: nothing to tell
    // The message comes when a jump takes the player's best from below the friend's to above it:
    // from 105 to 112.5, past 110. The next one goes from 112.5 to 115 and was ahead already, so
    // it adds nothing.
    jump("a", 112.5f);
    jump("a", 115);  // Jonas was beaten already
    NetworkDownloadActionMessages ask;
    ask.user_id = "j";
    auto list = engine::Json::Parse(post("SocialRequests.php?t=4", engine::Json::Write(ask))).value();
    ASSERT_EQ(list["notifications"].size(), 1u);
    auto message = list["notifications"][0];
    EXPECT_EQ(message["type"], "NEW_FRIEND_RECORD");
    EXPECT_EQ(message["data"]["friend"], "fb-a");
    EXPECT_EQ(message["data"]["hill"], 7);
    EXPECT_FLOAT_EQ(message["data"]["distance"].get<float>(), 112.5f);

    NetworkGetFriendsRecordsOnHill records;
    records.user_id = "j";
    records.hills = {7, 8};
    auto best = engine::Json::Read<NetworkFriendsHillsRecords>(post("SocialRequests.php?t=2", engine::Json::Write(records)));
    ASSERT_EQ(best.hills_records.size(), 1u) << "a hill without a friend's record is left out";
    ASSERT_EQ(best.hills_records[0].records.size(), 1u);
    EXPECT_EQ(best.hills_records[0].records[0].facebook_id, "fb-a");
    // The friend's best counts, 115, and not the 112.5 that the message told of.
    EXPECT_FLOAT_EQ(best.hills_records[0].records[0].distance, 115);

    NetworkRemoveActionMessage remove;
    remove.user_id = "j";
    // Messages are removed by the id the server gave them, so the id is taken from the downloaded
    // list.
    remove.message = message["id"].get<int>();
    post("SocialRequests.php?t=6", engine::Json::Write(remove));
    list = engine::Json::Parse(post("SocialRequests.php?t=4", engine::Json::Write(ask))).value();
    EXPECT_TRUE(list["notifications"].empty());
}

namespace {
// Friends games between registered users with social ids: "a" (fb-a), "j" (fb-j), "c" (fb-c).
class LocalServerFriendsTest : public LocalServerTest {
protected:
    void SetUp() override {
        // Set first, because Register below sends the first request and with it builds the server.
        // A turn of 100 s keeps the sums in the tests simple.
        config.friendsTurn = 100;
        for (auto [id, name] : {std::pair{"a", "ANNA"}, std::pair{"j", "JONAS"}, std::pair{"c", "CARL"}}) {
            Register(id, name);
            NetworkSaveFacebookId fb;
            fb.user_id = id;
            fb.facebook_id = std::string("fb-") + id;
            ASSERT_EQ(ResultOf("UserRequests.php?t=3", engine::Json::Write(fb)), 1);
        }
    }
    std::string CreateBody(const std::string& id, std::vector<std::string> invited, std::vector<int> hills) {
        NetworkCreateFriendsGame r;
        r.user_id = id;
        r.name = "ANNA";
        r.invited_friends = std::move(invited);
        r.hills = std::move(hills);
        return engine::Json::Write(r);
    }
    // Anna creates the room on the first two hills of the config, so a game has four series.
    NetworkGameRoomData Create(std::vector<std::string> invited) {
        return engine::Json::Read<NetworkGameRoomData>(
            Post("GameRequest.php?t=4", CreateBody("a", std::move(invited), {config.hills[0].id, config.hills[1].id})).body);
    }
    // Friends rooms have their own request for the state. Room() asks through the quick-game one,
    // which refuses them.
    NetworkGameRoomData State(const std::string& id, int room) {
        NetworkGetRoomData r;
        r.user_id = id;
        r.room_id = room;
        return engine::Json::Read<NetworkGameRoomData>(Post("GameRequest.php?t=7", engine::Json::Write(r)).body);
    }
    std::vector<int> Listed(const std::string& id) {
        NetworkGetFriendsAllRoomsData r;
        r.user_id = id;
        auto list = engine::Json::Read<NetworkFriendsAllRoomData>(Post("GameRequest.php?t=5", engine::Json::Write(r)).body);
        std::vector<int> ids;
        for (auto& room : list.user_games) ids.push_back(room.room_id);
        return ids;
    }
    // Sends a move for the round and hill of the room passed in. After a series has changed, pass
    // a state read since then, or the move belongs to the old round.
    long long Jump(const std::string& id, const NetworkGameRoomData& room, float distance = 50, float points = 60) {
        return ResultOf("GameRequest.php?t=8", Move(id, room, distance, points));
    }
};
}  // namespace

TEST_F(LocalServerFriendsTest, CreationRefusals) {
    struct Case {
        const char* what;
        std::string body;
        long long result;
    } cases[] = {
        {"no hills", CreateBody("a", {"fb-j"}, {}), -1},
        {"a hill that is no career hill", CreateBody("a", {"fb-j"}, {config.hills[0].id, 987654}), -1},
        {"an unknown user", CreateBody("nobody", {"fb-j"}, {config.hills[0].id}), -2},
        {"no JSON", "{", -1},
    };
    // One unknown hill is enough to refuse the whole list, even next to a valid one. The check
    // after the loop makes sure that no refusal left a room behind.
    for (const Case& c : cases) EXPECT_EQ(ResultOf("GameRequest.php?t=4", c.body), c.result) << c.what;
    EXPECT_TRUE(Server().state().rooms.empty());
}

TEST_F(LocalServerFriendsTest, TwoUsersTakeTheirTurnsThroughEverySeriesThenForgetTheRoom) {
    // Three ids are invited and two players result: the unknown one is dropped, and the creator's
    // own id does not add her a second time.
    NetworkGameRoomData room = Create({"fb-j", "fb-nobody", "fb-a"});
    ASSERT_EQ(room.users.size(), 2u) << "the creator and the invited ids the server knows";
    EXPECT_EQ(room.users[0].facebook_id, "fb-a");
    EXPECT_EQ(room.users[1].facebook_id, "fb-j");
    EXPECT_EQ(room.started, 1);
    EXPECT_EQ(room.GameState(), NetworkGameState::InGame);
    EXPECT_EQ(room.time_left, 100);
    EXPECT_EQ(Listed("a"), std::vector<int>{room.room_id});
    EXPECT_EQ(Listed("j"), std::vector<int>{room.room_id});
    EXPECT_TRUE(Listed("c").empty());
    EXPECT_EQ(ResultOf("GameRequest.php?t=7", R"({"user_id":"c","room_id":)" + std::to_string(room.room_id) + "}"), -1);
    // The quick-game calls do not reach a friends room.
    EXPECT_EQ(ResultOf("GameRequest.php?t=2", R"({"user_id":"a","room_id":)" + std::to_string(room.room_id) + "}"), -1);
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("a", room, 50, 60)), -1);

    for (int round = 0; round < 4; ++round) {
        now += 30;
        NetworkGameRoomData before = State("a", room.room_id);
        ASSERT_EQ(before.current_round, round);
        // Half the round, rounded down, gives the hill: rounds 0 and 1 are on the first, 2 and 3
        // on the second.
        EXPECT_EQ(before.current_hill, config.hills[static_cast<size_t>(round / 2)].id);
        ASSERT_EQ(Jump("a", before, 50.5f, 61), 1);
        EXPECT_EQ(Jump("a", before), -1) << "one move per series";
        EXPECT_EQ(State("j", room.room_id).current_round, round) << "the series waits for Jonas";
        // The last move needed opens the next round with no pause, since the loop finds it running
        // 30 s later. Jonas gets 55 to 58 points, 226 in all, against Anna's 4 times 61 = 244,
        // which makes her the winner.
        ASSERT_EQ(Jump("j", before, 48, 55 + round), 1);
    }
    NetworkGameRoomData end = State("j", room.room_id);
    EXPECT_EQ(end.finished, 1);
    EXPECT_EQ(end.GameState(), NetworkGameState::Finished);
    EXPECT_EQ(end.current_round, 3);
    EXPECT_EQ(end.winner.facebook_id, "fb-a");
    EXPECT_EQ(end.users[1].moves.size(), 4u);
    EXPECT_EQ(end.users[1].is_connected, 1);

    NetworkForgetFriendsRoom forget;
    forget.user_id = "a";
    forget.room_id = room.room_id;
    EXPECT_EQ(ResultOf("GameRequest.php?t=6", engine::Json::Write(forget)), 1);
    EXPECT_TRUE(Listed("a").empty());
    EXPECT_EQ(Listed("j"), std::vector<int>{room.room_id}) << "forgotten for Anna only";
    forget.user_id = "j";
    EXPECT_EQ(ResultOf("GameRequest.php?t=6", engine::Json::Write(forget)), 1);
    // The room is removed when the last of its players has forgotten it; until then it stays for
    // the others.
    EXPECT_TRUE(Server().state().rooms.empty());
}

TEST_F(LocalServerFriendsTest, ASilentUserIsDisconnectedAndTwoSilentOnesEndTheGameEarly) {
    NetworkGameRoomData room = Create({"fb-j", "fb-c"});
    ASSERT_EQ(room.users.size(), 3u);
    ASSERT_EQ(Jump("a", room), 1);
    ASSERT_EQ(Jump("j", room), 1);
    now += 60;
    EXPECT_EQ(State("a", room.room_id).time_left, 40);
    // 101 s after the room was made, one second past the end of the turn. The new turn counts from
    // 100 and not from this request, so 99 s are left.
    now += 41;  // Carl's turn time is out
    NetworkGameRoomData second = State("a", room.room_id);
    EXPECT_EQ(second.current_round, 1);
    EXPECT_EQ(second.users[2].is_connected, 0);
    EXPECT_EQ(second.time_left, 99) << "a new turn from the end of the last";
    EXPECT_EQ(Jump("c", second), -1) << "disconnected";
    ASSERT_EQ(Jump("a", second), 1);
    // 201 s after the start, past the end of the second turn at 200. With Carl out already,
    // Jonas's silence leaves Anna alone and the game ends in round 1 of 3.
    now += 100;  // Jonas never jumps the second series: one player is left
    NetworkGameRoomData end = State("a", room.room_id);
    EXPECT_EQ(end.finished, 1);
    EXPECT_EQ(end.GameState(), NetworkGameState::Finished);
    EXPECT_EQ(end.current_round, 1) << "the early end, before the last hill";
    EXPECT_EQ(end.users[1].is_connected, 0);
    EXPECT_EQ(end.users[0].is_connected, 1);
    EXPECT_EQ(Listed("c"), std::vector<int>{room.room_id}) << "finished rooms stay listed until forgotten";
}

// A body beyond any record's size is refused before it is read, and nothing of it is kept.
TEST_F(LocalServerTest, ABodyOverTheLimitIsRefusedUnread) {
    Register("a", "ALICE");
    NetworkCreateGame huge;
    huge.user_id = "a";
    // The name alone is as long as the whole body may be, so the JSON around it takes the request
    // over the limit.
    huge.name = std::string(LocalServer::kMaxBodyBytes, 'A');
    EXPECT_EQ(ResultOf("GameRequest.php?t=1", engine::Json::Write(huge)), -1);
    EXPECT_TRUE(Server().state().rooms.empty());
    // A creation carries a name that the server could take over, so the stored one is checked as
    // well.
    for (const auto& u : Server().state().users)
        if (u.user_id == "a") {
            EXPECT_EQ(u.name, "ALICE");
        }
}

// Every name the server keeps passes the game's own rules and the server's refusals, whichever
// request carries it; a refused name changes nothing.
TEST_F(LocalServerTest, NamesPassTheGamesRulesWhereverTheyComeFrom) {
    Register("a", "ALICE");
    Register("b", "BORIS");
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", true},   // 25 units
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false},  // 26
        {"ABC", false},                         // 3 letters
        {"AB CD", true},
        {" ABCD", false},
        {"AB  CD", false},
        {"A€BCD", false},
        {"ZAŻÓŁĆ", true},
        {"IDIOTKA", false},                     // a bad word
        {"BORIS", false},                       // another player's
        {"ALICJA", true},
    };
    // Reads the name from the server's own state, so the check does not depend on what a reply
    // claims. An unknown id gives an empty string.
    auto nameOf = [this](const std::string& id) {
        for (const auto& u : Server().state().users)
            if (u.user_id == id) return u.name;
        return std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSaveUserName rename;
        rename.user_id = "a";
        rename.name = c.name;
        auto reply = Tree("UserRequests.php?t=5", engine::Json::Write(rename));
        // Compares two truths: accepted cases must give 1, refused ones anything else. The stored
        // name is checked the same way on the next line.
        EXPECT_EQ(engine::Json::AsInt(engine::Json::Member(reply, "result"), 0) == 1, c.accepted);
        EXPECT_EQ(nameOf("a") == c.name, c.accepted);
        // Puts the name back, so that the creation below starts from ALICE and a name it wrongly
        // kept would show.
        ASSERT_EQ(ResultOf("UserRequests.php?t=5", R"({"user_id":"a","ios":false,"name":"ALICE"})"), 1);
        // A game's creation carries a name too: refused, it changes neither the name nor any room.
        NetworkCreateGame create;
        create.user_id = "a";
        create.name = c.name;
        size_t rooms = Server().state().rooms.size();
        // A creation that succeeds answers with a room and no result, which reads as 0. So
        // anything but -1 counts as accepted here.
        long long created = engine::Json::AsInt(engine::Json::Member(Tree("GameRequest.php?t=1", engine::Json::Write(create)), "result"), 0);
        EXPECT_EQ(created != -1, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(nameOf("a"), "ALICE");
            EXPECT_EQ(Server().state().rooms.size(), rooms);
        }
        ASSERT_EQ(ResultOf("UserRequests.php?t=5", R"({"user_id":"a","ios":false,"name":"ALICE"})"), 1);
    }
    // Team names: the team editor's rules.
    for (auto [team, result] : {std::pair{"EAGLES", 1}, std::pair{"EAG", -1}, std::pair{" EAGLES", -1},
                                std::pair{"SHIT HAPPENS", -1}, std::pair{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", -1}}) {
        std::string body = std::string(R"({"user_id":"a","ios":false,"team_name":")") + team + R"(","team_flag_id":3})";
        EXPECT_EQ(ResultOf("UserRequests.php?t=21", body), result) << team;
    }
}

// A move counts only from a player of the room, once in the running series, and only when the hill
// allows it: 0 to 1.3 HS, and 0 up to what the scoring can give for that distance.
TEST_F(LocalServerTest, AMoveCountsOnlyAsTheHillAndTheRoomAllow) {
    Register("a", "ALICE");
    Register("z", "ZOFIA");
    NetworkGameRoomData room = CreateGame("a", "ALICE");
    now += 15;  // bots fill the room, the first series opens
    room = Room("a", room.room_id);
    ASSERT_EQ(room.game_state, 3);
    const localserver::ServerHill* hill = nullptr;
    for (const auto& h : config.hills)
        if (h.id == room.current_hill) hill = &h;
    ASSERT_TRUE(hill);
    // The limits are computed from the hill the room drew, so the cases hold for whichever hill
    // that is.
    const float hs = hill->hillSize, k = hill->constructionPoint;
    struct Case {
        const char* what;
        float distance, points;
    } impossible[] = {
        {"negative distance", -1, 50},   {"past 1.3 HS", hs * 1.3f + 1, 50}, {"99999 m", 99999, 100},
        {"999999.9 points", k, 999999.9f}, {"negative points", k, -5},        {"more than the notes add", k, (k > 170 ? 120 : 60) + 60.5f},
    };
    // None of these may use up the player's move for the series: the valid one further down is
    // still accepted.
    for (const Case& c : impossible) EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("a", room, c.distance, c.points)), -1) << c.what;
    // Registered, but never put in this room. Distance and points are possible ones, so only the
    // missing place in the room can be the reason.
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("z", room, k, 100)), -1) << "not a player of the room";
    EXPECT_TRUE(Room("a", room.room_id).users[0].moves.empty());
    // The exact maximum at the K-point: 60 for the distance, or 120 on hills with a K-point above
    // 170, and 60 for the notes. With K = 120 that is 120 points, accepted here, while 120.5 was
    // refused above.
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("a", room, k, (k > 170 ? 120 : 60) + 60)), 1);
    EXPECT_EQ(ResultOf("GameRequest.php?t=3", Move("a", room, k, 100)), -1) << "a second move in the series";
}

// A social id is the first claimant's: another player claiming it is refused.
TEST_F(LocalServerTest, ASocialIdBelongsToTheFirstPlayerWhoClaimsIt) {
    Register("a", "ALICE");
    Register("b", "BORIS");
    EXPECT_EQ(ResultOf("UserRequests.php?t=3", R"({"user_id":"a","ios":false,"facebook_id":"fb-x"})"), 1);
    EXPECT_EQ(ResultOf("UserRequests.php?t=3", R"({"user_id":"b","ios":false,"facebook_id":"fb-x"})"), -1);
    // Claiming one's own id again is accepted, so a repeated request does no harm.
    EXPECT_EQ(ResultOf("UserRequests.php?t=3", R"({"user_id":"a","ios":false,"facebook_id":"fb-x"})"), 1);
    for (const auto& u : Server().state().users)
        if (u.user_id == "b") {
            EXPECT_EQ(u.facebook_id, "");
        }
}

// A room whose timeline ran on while the server was down lost its players then: after the restart
// it ends without moving anybody's rank points.
TEST_F(LocalServerTest, ARoomLeftWhileTheServerWasDownEndsWithoutRankPoints) {
    testing_support::TempFolder folder;
    auto open = [&] {
        std::string error;
        auto store = localserver::SqliteStore::Open(folder / "server.sqlite", error);
        server = std::make_unique<LocalServer>(config, [this] { return now; }, std::move(store));
        ASSERT_TRUE(server->Load());
    };
    open();
    Register("a", "ALICE");
    NetworkGameRoomData room = CreateGame("a", "ALICE");
    // One second past the waiting time: the bots are in and the first series runs, so the room is
    // in the middle of its timeline when the server stops.
    now += 16;
    ASSERT_EQ(Room("a", room.room_id).game_state, 3);
    auto points = [this] {
        for (const auto& u : Server().state().users)
            if (u.user_id == "a") return u.rank_points;
        return -1;
    };
    int before = points();
    // The server goes before the clock moves on, so nothing processes the hour while it passes. A
    // running server that meets a silent player does hand out gains at the end, as the timeline
    // test shows.
    server.reset();
    now += 3600;
    open();
    room = Room("a", room.room_id);
    EXPECT_EQ(room.game_state, 4);
    EXPECT_EQ(room.finished, 1);
    // The bots are included: nobody in the room gains or loses.
    for (const NetworkUser& u : room.users) EXPECT_EQ(u.gain, 0) << u.name;
    EXPECT_EQ(points(), before);
}
