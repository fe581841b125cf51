/*
 * Checks the player's ranks: the thresholds, the points and the cache file that keeps the
 * thresholds between runs. The fixture scripts one changeable reply for each of the two requests,
 * creates the player's record and then `Globals`, whose rank controller asks the server in its
 * first frame. Until a reply arrives the thresholds come from the cache or, without a usable one,
 * from the packaged list. A test changes a reply with `Answer`, triggers a request and waits for
 * idle before it looks at the thresholds, the stored points and the rank flags.
 */
#include <mutex>

#include "core/ServerFixture.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "engine/io/DataFolder.h"
#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "game/GameServices.h"
#include "online/RankedDataController.h"

namespace {
using Reply = fakes::FakeGameServer::Reply;
constexpr const char* kRangesPath = "UserRequests.php?t=14";
constexpr const char* kPointsPath = "UserRequests.php?t=15";

// Writes the keys just as given, so a case can leave out an index or store a value that is no
// number.
std::string Cache(const std::vector<std::pair<std::string, std::string>>& keys) {
    std::string text = "[RankRanges]\n";
    for (auto& [k, v] : keys) text += k + "=" + v + "\n";
    return text;
}
}  // namespace

class RankedDataControllerTest : public ServerTest {
  protected:
    RankedDataControllerTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        game::Register();
        // The handler looks its reply up when a request comes in, so `Answer` changes what later
        // requests get without scripting the path again. Both default replies must be there before
        // `StartRanks`, which already sends requests.
        for (const char* path : {kRangesPath, kPointsPath})
            server.Script(path, [this, path](const fakes::FakeGameServer::Received&) {
                std::lock_guard guard(lock);
                return replies[path];
            });
        Answer(kRangesPath, {200, R"({"ranksRange":[100,250,500]})"});
        Answer(kPointsPath, {200, R"({"user_id":"","ios":false,"playerRankPoints":260})"});
    }
    void Answer(const std::string& path, Reply reply) {
        std::lock_guard guard(lock);
        replies[path] = std::move(reply);
    }
    // The player's record holder, then Globals with its services; the ranks' first run asks the server.
    RankedDataController* StartRanks(int storedPoints) {
        // The record comes before `Globals` because the ranks' first run takes the user id and the
        // stored points from it.
        holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        holder->playerData.userId = "4711";
        holder->playerData.rankedPoints = storedPoints;
        globals = Globals::instance();
        RankedDataController* ranks = globals->rankedDataController.get();
        // One frame runs the controller's start. Replies are handled later, in `RunUntilIdle`, so
        // a test can still see the thresholds used before them.
        engine.RunFrame(0);
        return ranks;
    }
    // Asks for the points again with this reply and waits for it.
    void RefreshPoints(RankedDataController* ranks, Reply reply) {
        Answer(kPointsPath, std::move(reply));
        ranks->UpdateRankPoints();
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(RunUntilIdle());
    }

    // Guards `replies`, which the server's handlers read while a test may be changing it.
    std::mutex lock;
    std::map<std::string, Reply> replies;
    // Null until `StartRanks`, and owned by its game object. Tests write its points directly to
    // set up a case.
    UserPreferences* holder = nullptr;
    Globals* globals = nullptr;
};

TEST_F(RankedDataControllerTest, FirstRunAsksForRangesThenPointsAndShowsTheCachedRangesAtOnce) {
    RankedDataController* ranks = StartRanks(0);
    ASSERT_NE(ranks, nullptr);
    // Before any reply: the packaged thresholds.
    EXPECT_EQ(ranks->ranksRange, (std::vector<int>{100, 250, 450, 700, 1000, 1400, 1900, 2500, 3200, 4000}));
    ASSERT_TRUE(RunUntilIdle());

    std::vector<std::string> order;
    // Other requests may be in the server's list, so only these two paths are compared. Ranges
    // must come first, since the points reply is judged by the thresholds.
    for (auto& r : server.requests())
        if (r.path == kRangesPath || r.path == kPointsPath) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{kRangesPath, kPointsPath}));
    EXPECT_EQ(server.RequestsTo(kRangesPath).at(0).body, R"({"ranksRange":[]})");
    EXPECT_EQ(server.RequestsTo(kPointsPath).at(0).body,
              R"({"user_id":"4711","ios":false,"playerRankPoints":0})");

    EXPECT_EQ(ranks->ranksRange, (std::vector<int>{100, 250, 500}));
    // The reply also replaces the cache: one key per threshold, numbered from 0 without gaps.
    EXPECT_EQ(engine::IniFile::FromDataFolder(RankedDataController::kCacheFileName).ToText(),
              "[RankRanges]\n0=100\n1=250\n2=500\n");
    EXPECT_EQ(holder->playerData.rankedPoints, 260);
    EXPECT_TRUE(globals->RankUp);  // 0 -> 260 is rank 0 -> 2, against the server's thresholds
    EXPECT_EQ(ranks->GetRankRange(), (std::vector<int>{100, 250, 500}));  // read back from the cache
}

TEST_F(RankedDataControllerTest, RanksProgressAndPointsToNextFollowTheThresholds) {
    RankedDataController* ranks = StartRanks(0);
    ASSERT_TRUE(RunUntilIdle());
    ranks->ranksRange = {100, 250, 500};
    struct {
        // The rank is the number of thresholds reached, and meeting one exactly counts: 249 gives
        // 1, 250 gives 2. Points past the last threshold stay at the top rank, negative ones at 0.
        int points, rank;
    } ranksOf[] = {{0, 0}, {99, 0}, {100, 1}, {249, 1}, {250, 2}, {500, 3}, {10000, 3}, {-5, 0}};
    for (auto c : ranksOf) EXPECT_EQ(ranks->GetCurrentRank(c.points), c.rank) << c.points;

    ranks->ranksRange = {100, 250};
    struct {
        int points;
        float progress;
        // Both results carry an offset of one point. For 180 between 100 and 250, progress is (180
        // - 100 - 1) / 150 = 79/150 and 250 - 180 + 1 = 71 points are missing. Exactly at 100 the
        // progress is therefore slightly negative. From the last threshold on the results are 1
        // and 0.
        int toNext;
    } progress[] = {{180, 79.0f / 150, 71},
                    {100, -1.0f / 150, 151},
                    {250, 1, 0},
                    {9999, 1, 0},
                    {0, 1.0f / 100 * -1, 101}};
    for (auto c : progress) {
        holder->playerData.rankedPoints = c.points;
        EXPECT_NEAR(ranks->GetCurrentRankProgress(), c.progress, 1e-6) << c.points;
        EXPECT_EQ(ranks->GetPointsToNextRank(), c.toNext) << c.points;
    }
    EXPECT_NEAR(79.0f / 150, 0.52666f, 1e-5);

    // Without thresholds there is no next rank: everybody has rank 0 and progress is full, with no
    // division by an empty span.
    ranks->ranksRange.clear();
    EXPECT_EQ(ranks->GetCurrentRank(5000), 0);
    EXPECT_EQ(ranks->GetCurrentRankProgress(), 1);
}

TEST_F(RankedDataControllerTest, IconsAndNamesOfEveryRank) {
    RankedDataController* ranks = StartRanks(0);
    ASSERT_TRUE(RunUntilIdle());
    ranks->ranksRange = {100, 250, 450, 700, 1000, 1400, 1900, 2500, 3200, 4000};
    // Starts before the lookups, so the error count at the end covers all the icons and both
    // indexes out of range.
    engine::LogCapture log;
    for (int i = 0; i < RankedDataController::kRanksNumber; ++i) {
        auto large = ranks->GetRankIconForRank(false, i);
        auto small = ranks->GetRankIconForRank(true, i);
        ASSERT_TRUE(large && small) << i;
        // A non-null sprite is not enough, because the library's placeholder is one too.
        EXPECT_NE(large, engine::SpriteLibrary::Placeholder()) << i;
        EXPECT_NE(small, engine::SpriteLibrary::Placeholder()) << i;
        EXPECT_EQ(small, engine::SpriteLibrary::Load(std::string("RanksImages/") +
                                                     RankedDataController::kRankIcons[i] + "_small"));
    }
    EXPECT_EQ(ranks->GetRankIcon(true, 250), engine::SpriteLibrary::Load("RanksImages/rank_bronze_2_small"));
    EXPECT_EQ(ranks->GetRankIcon(false, 250), engine::SpriteLibrary::Load("RanksImages/rank_bronze_2"));
    EXPECT_EQ(ranks->GetRankIcon(false, 4000), engine::SpriteLibrary::Load("RanksImages/rank_master"));
    // Ten thresholds make ranks 0 to 10, so 11 and -1 lie just outside. They give a null sprite
    // and log no error.
    EXPECT_EQ(ranks->GetRankIconForRank(false, 11), nullptr);
    EXPECT_EQ(ranks->GetRankIconForRank(true, -1), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);

    ASSERT_NE(LanguageController::instance(), nullptr);
    EXPECT_EQ(ranks->GetRankNameByIndex(0), "Unranked");
    EXPECT_EQ(ranks->GetRankNameByPoints(250), "Bronze II");
    // The name of the current rank is taken from the record, unlike the two lookups above, which
    // get an index or points.
    holder->playerData.rankedPoints = 4100;
    EXPECT_EQ(ranks->GetCurrentRankName(), "Master");
}

TEST_F(RankedDataControllerTest, RankUpOnlyWhenTheRankRisesAndRankDownWhenItFalls) {
    RankedDataController* ranks = StartRanks(260);  // the first reply keeps rank 2
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(globals->RankUp);
    EXPECT_FALSE(globals->RankDown);

    // 499 is one short of the third threshold, so the points are stored while the rank stays 2.
    RefreshPoints(ranks, {200, R"({"playerRankPoints":499})"});  // same rank, more points
    EXPECT_FALSE(globals->RankUp);
    EXPECT_EQ(holder->playerData.rankedPoints, 499);

    RefreshPoints(ranks, {200, R"({"playerRankPoints":120})"});  // down to rank 1
    EXPECT_FALSE(globals->RankUp);
    EXPECT_TRUE(globals->RankDown);

    // With the server's three thresholds 900 is rank 3, two above the rank 1 that 120 points gave.
    RefreshPoints(ranks, {200, R"({"playerRankPoints":900})"});  // up two ranks: one flag
    EXPECT_TRUE(globals->RankUp);
    EXPECT_EQ(holder->playerData.rankedPoints, 900);
}

TEST_F(RankedDataControllerTest, FailedRefusedOrUnreadableRepliesChangeNothing) {
    RankedDataController* ranks = StartRanks(300);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(holder->playerData.rankedPoints, 260);
    // The good reply has just stored 260. Setting 300 by hand makes any later write visible, since
    // none of the replies below contains that value.
    holder->playerData.rankedPoints = 300;
    std::string cache = *engine::DataFolder::ReadText(RankedDataController::kCacheFileName);
    // Covers error statuses even with a usable body, a refusal by `result`, missing keys and wrong
    // types. 3000000000 does not fit a 32-bit int. Thresholds must be whole, above zero and
    // ascending, and the list must not be empty; one wrong entry rejects the whole list.
    const Reply bad[] = {
        {500, ""},
        {200, ""},
        {200, R"({"result":-1,"playerRankPoints":9000,"ranksRange":[1,2]})"},
        {200, "not json"},
        {200, "{}"},
        {200, R"({"playerRankPoints":"lots","ranksRange":"none"})"},
        {200, R"({"playerRankPoints":3000000000,"ranksRange":[100,90,500]})"},
        {200, R"({"ranksRange":[0,100]})"},
        {200, R"({"ranksRange":[100,250.5]})"},
        {200, R"({"ranksRange":[]})"},
        {404, R"({"playerRankPoints":9000,"ranksRange":[1,2]})"},
    };
    for (const Reply& reply : bad) {
        // Both requests get the same reply and each looks for its own key, so an entry with only
        // ranges also tests a points reply without points.
        Answer(kRangesPath, reply);
        Answer(kPointsPath, reply);
        ranks->UpdateRankRange();
        ranks->UpdateRankPoints();
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(ranks->ranksRange, (std::vector<int>{100, 250, 500})) << reply.body;
        EXPECT_EQ(*engine::DataFolder::ReadText(RankedDataController::kCacheFileName), cache) << reply.body;
        EXPECT_EQ(holder->playerData.rankedPoints, 300) << reply.body;
        EXPECT_FALSE(globals->RankUp || globals->RankDown) << reply.body;
    }
}

TEST_F(RankedDataControllerTest, AShorterRangesReplyRewritesTheWholeSectionAndKeepsOtherContent) {
    // Written before the start, so the controller's first thresholds come from this file and not
    // from the packaged list.
    engine::DataFolder::WriteText(
        RankedDataController::kCacheFileName,
        "[Note]\nkept=yes\n" + Cache({{"0", "50"}, {"1", "60"}, {"2", "70"}, {"3", "80"}, {"4", "90"}}));
    RankedDataController* ranks = StartRanks(0);
    EXPECT_EQ(ranks->ranksRange, (std::vector<int>{50, 60, 70, 80, 90}));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ranks->ranksRange, (std::vector<int>{100, 250, 500}));
    engine::IniFile back = engine::IniFile::FromDataFolder(RankedDataController::kCacheFileName);
    // Keys 3 and 4 of the longer old list must be gone. Left behind, they would be read on after
    // 500 as 80 and 90.
    EXPECT_EQ(back.Keys("RankRanges"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(back.GetString("Note", "kept"), "yes");
}

TEST_F(RankedDataControllerTest, CacheReadingStopsAtAMissingKeyAZeroOrNoWholeNumber) {
    RankedDataController* ranks = StartRanks(0);
    ASSERT_TRUE(RunUntilIdle());
    // Reading counts up from key 0 and ends at the first unusable entry, keeping what came before.
    // With key 1 missing, 300 under key 2 is not reached; with key 0 missing the list is empty.
    struct {
        std::string cache;
        std::vector<int> list;
    } cases[] = {
        {Cache({{"0", "100"}, {"1", "0"}, {"2", "300"}}), {100}},
        {Cache({{"0", "100"}, {"2", "300"}}), {100}},
        {Cache({{"0", "100"}, {"1", "2x"}, {"2", "300"}}), {100}},
        {Cache({{"0", "100"}, {"1", "250.5"}}), {100}},
        {Cache({{"1", "100"}}), {}},
        {"[Other]\n0=5\n", {}},
        {Cache({{"0", "100"}, {"1", "250"}}), {100, 250}},
    };
    for (auto& c : cases) {
        // `GetRankRange` reads the file on each call, so rewriting it is enough and no new start
        // is needed.
        engine::DataFolder::WriteText(RankedDataController::kCacheFileName, c.cache);
        EXPECT_EQ(ranks->GetRankRange(), c.list) << c.cache;
    }
}

TEST_F(RankedDataControllerTest, ACacheThatIsNoIniIsMovedAsideAndThePackagedRangesServe) {
    // The length is given because a plain C string would end at the zero after "garbage". The 12
    // bytes are the 11 written ones and the literal's closing zero.
    engine::DataFolder::WriteText(RankedDataController::kCacheFileName,
                                  std::string("\x01\x02garbage\0\xff", 12));
    // Must exist before the start, because the file is moved aside and the message logged while
    // the controller loads its first thresholds.
    engine::LogCapture log;
    RankedDataController* ranks = StartRanks(0);
    EXPECT_EQ(ranks->ranksRange.size(), 10u);
    EXPECT_EQ(ranks->ranksRange.front(), 100);
    EXPECT_TRUE(engine::DataFolder::Exists(std::string(RankedDataController::kCacheFileName) + ".bad"));
    EXPECT_TRUE(log.Contains("kept as"));
    // The next thresholds reply writes a fresh cache.
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ranks->GetRankRange(), (std::vector<int>{100, 250, 500}));
}
