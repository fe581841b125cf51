/*
 * Checks the rules GameInfo keeps during a competition: order and shared places, the cut, the
 * change of rounds and hills, the bots' jumps, predictions, records, awards and the overall
 * classification. Tests let the constructor make the humans, add further rows by hand and set
 * roundType directly to reach the state they need. Where places matter they call getScore first,
 * which sorts playersData and numbers it; until then a row's position is 0. What the competition
 * asked of the player's record is read back from the installed CompetitionFake.
 */
#include <gtest/gtest.h>

#include "tests/jump/CompetitionFake.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "jump/competition/BotScore.h"
#include "jump/competition/GameInfo.h"

namespace {

// A bot for a negative id, a human otherwise.
PlayerScoreRef Row(int id, float score, float dist1, float dist2 = 0) {
    PlayerScoreRef row;
    if (id < 0)
        row = std::make_shared<BotScore>(id, "Bot" + std::to_string(-id), "", ZoneInfo{}, JudgesInfo{});
    else
        row = std::make_shared<PlayerScore>("P" + std::to_string(id), "", 0, 0, 0, 0, 0, 0, 0, GENDER::MALE);
    // Set here for both kinds, because the human's constructor is given zeros whatever the id.
    row->unique_id = id;
    row->score = score;
    row->dist1 = dist1;
    row->dist2 = dist2;
    return row;
}

// Lists the places in the order of the rows, so one comparison covers both the sorting and the
// numbering.
std::vector<int> Places(const std::vector<PlayerScoreRef>& rows) {
    std::vector<int> places;
    for (auto& r : rows) places.push_back(r->position);
    return places;
}

// All three hills are HS 140 with K 120, so a metre is worth 1.8 points throughout. The fake is a
// member and therefore installed before a test body constructs a GameInfo, which looks up its hill
// at once.
struct GameInfoFixture : ::testing::Test {
    InstalledFake fake;
    GameInfoFixture() {
        fake->AddHill("1");
        fake->AddHill("2");
        fake->AddHill("3");
        fake->AddJudges();
    }
};

}  // namespace

TEST(GameInfo, OrdersByScoreAndSharesPlacesByTheRoundsTieRule) {
    InstalledFake fake;
    // Equal scores alone do not always share a place. SERIES1 also wants an equal dist1 and
    // SERIES2 an equal dist2, END_GAME shares even with different dist1, and SHOW_GLOBAL_DATA does
    // not share at all. After a shared place the numbering skips, as in 1, 2, 2, 4.
    struct Case {
        RoundType round;
        std::vector<std::array<float, 3>> rows;  // score, dist1, dist2
        std::vector<int> places;
    } cases[] = {
        {RoundType::SERIES1, {{100, 120, 0}, {90, 115, 0}, {90, 115, 0}, {80, 110, 0}}, {1, 2, 2, 4}},
        {RoundType::SERIES1, {{100, 120, 0}, {90, 115, 0}, {90, 114, 0}, {80, 110, 0}}, {1, 2, 3, 4}},
        {RoundType::ELIMINATIONS, {{90, 115, 0}, {90, 115, 0}, {90, 115, 0}}, {1, 1, 1}},
        {RoundType::END_GAME, {{100, 120, 0}, {90, 115, 0}, {90, 114, 0}, {80, 110, 0}}, {1, 2, 2, 4}},
        {RoundType::SERIES2, {{90, 115, 130}, {90, 110, 130}, {90, 115, 129}}, {1, 2, 2}},
        // Only neighbours are compared.
        {RoundType::SERIES1, {{90, 115, 0}, {90, 114, 0}, {90, 115, 0}}, {1, 2, 3}},
        {RoundType::SHOW_GLOBAL_DATA, {{90, 115, 0}, {90, 115, 0}}, {1, 2}},
        {RoundType::SERIES1, {{10, 1, 0}}, {1}},
        {RoundType::SERIES1, {}, {}},
    };
    for (const auto& c : cases) {
        GameInfo info;
        info.roundType = c.round;
        // Equal scores stay in this reversed order. The SERIES2 case therefore sorts to dist2 129,
        // 130, 130, and only the last two share: 1, 2, 2.
        std::vector<PlayerScoreRef> rows;
        // Given lowest first so the order is the sort's work.
        for (size_t i = c.rows.size(); i-- > 0;) rows.push_back(Row(int(i), c.rows[i][0], c.rows[i][1], c.rows[i][2]));
        auto sorted = info.sortPlayersByScore(rows);
        EXPECT_EQ(Places(sorted), c.places) << ToString(c.round) << " with " << c.rows.size() << " rows";
    }
}

// Rows 1 and 3 tie on 50 and stay in the order they were given. Places are shared between
// neighbours only, so an unstable sort could change the places as well as the order.
TEST(GameInfo, StableSortKeepsInputOrderOfEqualScores) {
    GameInfo info;
    info.roundType = RoundType::SERIES1;
    auto sorted = info.sortPlayersByScore({Row(1, 50, 100), Row(2, 70, 100), Row(3, 50, 99)});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->unique_id, 2);
    EXPECT_EQ(sorted[1]->unique_id, 1);
    EXPECT_EQ(sorted[2]->unique_id, 3);
}

// The cut goes by place and not by the number of rows. With a tie at the cut of 50, two rows hold
// place 50, so 51 stay and 24 go to unqualified. The second series cuts nobody from its 30.
TEST(GameInfo, CutsTheFieldAndKeepsEveryRowSharingTheLastPlace) {
    InstalledFake fake;
    struct Case {
        RoundType round;
        int rows;
        bool tieAtCut;
        size_t kept;
    } cases[] = {
        {RoundType::ELIMINATIONS, 75, false, 50},
        {RoundType::ELIMINATIONS, 75, true, 51},
        {RoundType::SERIES1, 50, false, 30},
        {RoundType::SERIES1, 50, true, 31},
        {RoundType::SERIES2, 30, false, 30},
    };
    for (const auto& c : cases) {
        GameInfo info;
        info.roundType = c.round;
        int cut = info.getMaxWiningPosition();
        for (int i = 0; i < c.rows; ++i) {
            // Row cut+1 (1-based) repeats row cut's result when the case asks for a tie.
            int rank = (c.tieAtCut && i == cut) ? i - 1 : i;
            // Score and both distances drop by one with each rank, so no rows tie except the pair
            // the case asks for.
            info.playersData.push_back(Row(-1 - i, 200.0f - rank, 150.0f - rank, 150.0f - rank));
        }
        info.getScore();
        info.deletePlayersFromList();
        EXPECT_EQ(info.playersData.size(), c.kept) << ToString(c.round);
        // Rows that are cut move to unqualified, so the two lists together still hold the whole
        // field.
        EXPECT_EQ(info.unqualified.size(), c.rows - c.kept) << ToString(c.round);
        for (auto& row : info.playersData) EXPECT_LE(row->position, cut);
    }
    GameInfo info;
    info.roundType = RoundType::SHOW_GLOBAL_DATA;
    EXPECT_EQ(info.getMaxWiningPosition(), 0);
}

TEST_F(GameInfoFixture, ConstructionSetsFirstRoundHillAndHumansLooks) {
    // Helmet 11, suit 12 and skis 13 differ, so that a mix-up among them would show below.
    fake->player = {"Ola", 11, 12, 13, 0, 1, 0};
    GameInfo single(GameType::SINGLEPLAYER, {"2"}, {"Ola"}, true, 0);
    EXPECT_EQ(single.roundType, RoundType::ELIMINATIONS);
    EXPECT_EQ(single.hillId, "2");
    EXPECT_EQ(single.hillSectionTag, "skocznia_2");
    EXPECT_EQ(single.hillTemplate, "Hill_2");
    EXPECT_EQ(single.kPoint, 120);
    EXPECT_EQ(single.hillSize, 140);
    EXPECT_TRUE(single.isBossGame);
    ASSERT_EQ(single.playersData.size(), 1u);
    const PlayerScore& own = *single.playersData[0];
    EXPECT_EQ(own.helmetID, 11);
    EXPECT_EQ(own.suitID, 12);
    EXPECT_EQ(own.skisID, 13);
    EXPECT_EQ(own.avatar, "shop_helmet_11_male");
    // -2 is the value before the first jump; it lies below every real length, 0 included.
    EXPECT_EQ(single.lastPlayerJumpLength, -2);

    // Only the first hot-seat player wears the stored helmet 11. The others get fixed ones that
    // depend on the stored gender, 19 and 3 or 4 and 6, and all three share that gender.
    struct Case {
        int gender;
        std::vector<int> helmets;
        const char* suffix;
    } cases[] = {{0, {11, 19, 3}, "_male"}, {1, {11, 4, 6}, "_female"}};
    for (const auto& c : cases) {
        fake->player.gender = c.gender;
        GameInfo hot(GameType::HOTSEAT, {"1", "2"}, {"A", "B", "C"}, false, 0);
        EXPECT_EQ(hot.roundType, RoundType::SERIES1);
        EXPECT_EQ(hot.countHumansPlayers, 3);
        EXPECT_EQ(hot.humanPlayersOrder, (std::vector<int>{0, 1, 2}));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(hot.playersData[k]->unique_id, k);
            EXPECT_EQ(hot.playersData[k]->helmetID, c.helmets[k]);
            EXPECT_EQ(hot.playersData[k]->avatar, "shop_helmet_" + std::to_string(c.helmets[k]) + c.suffix);
            EXPECT_EQ(int(hot.playersData[k]->gender), c.gender);
        }
    }
}

TEST_F(GameInfoFixture, TournamentStartsAtItsSavedHillAndUnknownHillsAreLogged) {
    // The saved hill counts from 0, so 1 selects the second id in the list, while getCurrentMap
    // counts from 1 and reports 2.
    fake->tournamentHill[4] = 1;
    GameInfo tour(GameType::TOURNAMENT, {"1", "2", "3"}, {"Ola"}, false, 4);
    EXPECT_EQ(tour.currentHill, 1);
    EXPECT_EQ(tour.hillId, "2");
    EXPECT_EQ(tour.getCurrentMap(), 2);
    EXPECT_EQ(tour.getMaxMaps(), 3);

    engine::LogCapture log;
    // Index 7 is past the end of a list of one hill, and 5000 is in neither the fake nor the
    // catalogue. Each constructor logs one error and still finishes, which makes the count 2.
    fake->tournamentHill[5] = 7;
    GameInfo broken(GameType::TOURNAMENT, {"1"}, {"Ola"}, false, 5);
    GameInfo unknown(GameType::SINGLEPLAYER, {"5000"}, {"Ola"}, false, 0);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(unknown.hillId, "5000");
}

TEST_F(GameInfoFixture, HumanJumpsEnterTheRoundAndTheTurnWraps) {
    GameInfo info(GameType::HOTSEAT, {"1"}, {"A", "B"}, false, 0);
    engine::LogCapture log;
    // False means that another human still has to jump. The last one returns true, and turnHumanId
    // goes back to 0.
    EXPECT_FALSE(info.setHumanScore(121.5f, 110.3f));
    EXPECT_EQ(info.turnHumanId, 1);
    EXPECT_TRUE(info.setHumanScore(118, 104));
    EXPECT_EQ(info.turnHumanId, 0);
    EXPECT_TRUE(log.Contains("Last Jump Distance: 121.5"));
    EXPECT_EQ(info.playersData[0]->dist1, 121.5f);
    EXPECT_EQ(info.playersData[1]->score, 104);
    EXPECT_EQ(info.lastPlayerJumpLength, 118);
    EXPECT_EQ(info.lastPlayerScore, 104);

    // In the second series the length goes to dist2 and dist1 stays. The score passed in is the
    // new total and replaces the old one: 110.3 becomes 230.1 and not the sum of the two.
    info.roundType = RoundType::SERIES2;
    info.setHumanScore(125, 230.1f);
    EXPECT_EQ(info.playersData[0]->dist1, 121.5f);
    EXPECT_EQ(info.playersData[0]->dist2, 125);
    EXPECT_FLOAT_EQ(info.playersData[0]->score, 230.1f);

    // It is now the second player's turn, but after the end of the game his row takes no more
    // results.
    info.roundType = RoundType::END_GAME;
    info.setHumanScore(90, 1);
    EXPECT_EQ(info.playersData[1]->dist2, 0);
    EXPECT_EQ(info.playersData[1]->score, 104);
}

TEST_F(GameInfoFixture, LocalRecordsOnlyFromLongerJumpsThatDidNotFall) {
    GameInfo info(GameType::SINGLEPLAYER, {"1"}, {"Ola"}, false, 0);
    engine::LogCapture log;
    EXPECT_FALSE(info.IsLastHumanJumpAccepted());
    // 160 m would beat the empty record of 0, so only the fall keeps it from being stored.
    fake->jumper->fall = true;
    info.setHumanScore(160, 150);
    // No jumper was handed over with setJumperController, which is logged; the fall is respected
    // all the same.
    EXPECT_TRUE(log.Contains("In Set Human Score Jumper Controller null"));
    EXPECT_EQ(fake->localRecords["1"], 0);
    EXPECT_FALSE(info.IsLastHumanJumpAccepted());
    EXPECT_EQ(fake->saves, 0);

    fake->jumper->fall = false;
    info.setHumanScore(130, 120);
    EXPECT_EQ(fake->localRecords["1"], 130);
    EXPECT_EQ(fake->saves, 1);
    // The decision after the jump stores the same length again: nothing further.
    info.SaveUserRecord(130);
    // 130 does not beat the stored 130, so setNewLocalRecord returns false and no second save
    // follows.
    EXPECT_EQ(fake->saves, 1);
    EXPECT_TRUE(info.IsLastHumanJumpAccepted());
}

TEST_F(GameInfoFixture, RoundsAdvanceToTheEndOrTheNextHill) {
    // What follows the second series depends on the type and on the hills left. A tournament goes
    // on to the next hill's qualification, hot seat straight to its first series, and a single
    // hill ends the game.
    struct Case {
        GameType type;
        std::vector<std::string> hills;
        RoundType afterSeries2;
        bool flag;
    } cases[] = {
        {GameType::SINGLEPLAYER, {"1"}, RoundType::END_GAME, false},
        {GameType::TOURNAMENT, {"1", "2"}, RoundType::ELIMINATIONS, true},
        {GameType::HOTSEAT, {"1", "2"}, RoundType::SERIES1, true},
    };
    for (const auto& c : cases) {
        GameInfo info(c.type, c.hills, {"A"}, false, 0);
        info.roundType = RoundType::ELIMINATIONS;
        EXPECT_EQ(info.setNextRound(), RoundType::SERIES1);
        EXPECT_EQ(info.setNextRound(), RoundType::SERIES2);
        EXPECT_EQ(info.setNextRound(), c.afterSeries2);
        // The classification is begun at the same step that raises the flag, so without a further
        // hill globalScore stays empty here.
        EXPECT_EQ(info.globalScore.empty(), !c.flag);
        EXPECT_EQ(info.getNextMapFlag(), c.flag);
        // Reading the flag clears it, so each finished hill leads to the next one only once.
        EXPECT_FALSE(info.getNextMapFlag());
    }
    GameInfo info(GameType::SINGLEPLAYER, {"1"}, {"A"}, false, 0);
    // END_GAME is final; another call stays there.
    info.roundType = RoundType::END_GAME;
    EXPECT_EQ(info.setNextRound(), RoundType::END_GAME);
}

TEST_F(GameInfoFixture, BotsAreMadeOncePerFieldAndJumpOncePerRound) {
    GameInfo info(GameType::SINGLEPLAYER, {"1"}, {"Ola"}, false, 0);
    info.generateBotData();
    info.generateBotData();
    // 74 bots and the human; the second call added nobody.
    EXPECT_EQ(info.PlayersCount(), 75);

    // The human jumps first, because the bots' lengths are scaled by a factor taken from the zone
    // of his jump.
    info.setHumanScore(125, 120);
    info.generateJumpForBots();
    std::vector<float> first;
    for (auto& row : info.playersData) first.push_back(row->score);
    // The retried jump resets the scene, which asks the bots again.
    info.generateJumpForBots();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(info.playersData[i]->score, first[i]);

    // A new round lets the bots jump once more; within a round, a repeated call must change
    // nothing.
    info.roundType = RoundType::SERIES2;
    info.generateJumpForBots();
    std::vector<float> second;
    for (auto& row : info.playersData) second.push_back(row->score);
    info.generateJumpForBots();
    // Starts at 1 to pass over the human in row 0, who has no second jump yet.
    for (size_t i = 1; i < second.size(); ++i) {
        EXPECT_EQ(info.playersData[i]->score, second[i]);
        // Points of the second series are added to those of the first, so each bot's total has to
        // grow.
        EXPECT_GT(second[i], first[i]);
    }

    // Hot seat has no bots.
    GameInfo hot(GameType::HOTSEAT, {"1"}, {"A", "B"}, false, 0);
    hot.generateBotData();
    hot.generateJumpForBots();
    EXPECT_EQ(hot.PlayersCount(), 2);
}

TEST_F(GameInfoFixture, PredictedPlaceLeavesNoTraceOnTheField) {
    GameInfo info(GameType::SINGLEPLAYER, {"1"}, {"Ola"}, false, 0);
    info.roundType = RoundType::SERIES2;
    auto human = info.playersData[0];
    human->score = 100;
    human->dist1 = 120;
    // The bots have 240, 230, 220 and 210. The 225 tried below would be third among them, so an
    // answer of 1 shows that they were left out.
    for (int i = 0; i < 4; ++i) info.playersData.push_back(Row(-1 - i, 240.0f - 10 * i, 130, 130));
    info.getScore();  // bots 240, 230, 220, 210 then the human at 100: place 5
    ASSERT_EQ(human->position, 5);
    // In the second series only rows placed at or below the human have jumped: he is alone.
    EXPECT_EQ(info.predictHumanPosition(130, 100 + 125), 1);
    // The tried result must not stay behind: score, distance, places and the order of the rows are
    // as they were.
    EXPECT_EQ(human->score, 100);
    EXPECT_EQ(human->dist2, 0);
    EXPECT_EQ(human->position, 5);
    EXPECT_EQ(Places(info.playersData), (std::vector<int>{1, 2, 3, 4, 5}));

    // On a fresh field everyone is a candidate; an equal result with an equal distance shares the place.
    GameInfo fresh(GameType::SINGLEPLAYER, {"1"}, {"Ola"}, false, 0);
    fresh.playersData.push_back(Row(-1, 130, 125));
    fresh.playersData.push_back(Row(-2, 120, 119));
    // The same 130 points and 125 m as the first bot, so he shares first place and is not put
    // second.
    EXPECT_EQ(fresh.predictHumanPosition(125, 130), 1);
    EXPECT_EQ(fresh.predictHumanPosition(118, 119), 3);
    // These rows were never ranked, and the prediction must not leave places on them.
    EXPECT_EQ(Places(fresh.playersData), (std::vector<int>{0, 0, 0}));
}

TEST_F(GameInfoFixture, FirstPlaceDistanceCountsTheNotesAndNeedsAScale) {
    GameInfo info(GameType::SINGLEPLAYER, {"1"}, {"Ola"}, false, 0);
    info.roundType = RoundType::SERIES1;
    EXPECT_EQ(info.predictFirstPlace(), 0);  // nobody to beat

    info.playersData.push_back(Row(-1, 250, 150));
    info.playersData.push_back(Row(-2, 100, 100));
    // best 250 - own 0 - 52.5 = 197.5 points; the inverse gives 197.4 m, shown as 197.5 m.
    EXPECT_EQ(info.predictFirstPlace(), 197.5f);

    // A bot placed above the human has not jumped yet in this series.
    info.playersData[0]->position = 2;
    // The bot with 250 now stands above the human and drops out, so the 100 of the bot at place 3
    // is the score to beat. 100 - 52.5 = 47.5 is 12.5 points below the K point's 60, or 6.94 m
    // short of 120, and the inverse adds its metre: 114.06.
    info.playersData[1]->position = 1;
    info.playersData[2]->position = 3;
    EXPECT_EQ(info.predictFirstPlace(), 114.0f);  // 47.5 points: 114.06 m to the half metre

    // A second series the human leads by far: no line.
    info.roundType = RoundType::SERIES2;
    // 100 - 300 - 52.5 is far below zero, so there is no distance left to show and the answer is
    // 0.
    info.playersData[0]->score = 300;
    EXPECT_EQ(info.predictFirstPlace(), 0);

    engine::LogCapture log;
    // A metre is worth 0 points at HS 15, so points cannot be turned into a distance. The answer
    // is 0 with a line in the log.
    info.hillSize = 15;  // below every hill class
    info.playersData[0]->position = 0;
    EXPECT_EQ(info.predictFirstPlace(), 0);
    EXPECT_TRUE(log.Contains("no first-place distance"));
}

TEST_F(GameInfoFixture, HotSeatOrderFollowsTheStandingsFromLastToFirst) {
    GameInfo hot(GameType::HOTSEAT, {"1", "2"}, {"A", "B", "C"}, false, 0);
    hot.playersData[0]->score = 200;
    hot.playersData[1]->score = 100;
    hot.playersData[2]->score = 150;
    hot.getScore();
    hot.shuffleHumanPlayerOrder(false);
    // Scores of 100, 150 and 200 belong to players 1, 2 and 0, so the leader jumps last.
    EXPECT_EQ(hot.humanPlayersOrder, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(hot.getHumanData()->unique_id, 1);

    hot.setSkin();
    EXPECT_EQ(fake->skinSets, (std::vector<int>{19}));
    // turnHumanId is an index into humanPlayersOrder and not a player's id. Index 2 is player 0,
    // who wears the stored skin, while index 0 above was player 1 with set 19.
    hot.turnHumanId = 2;
    hot.setSkin();
    EXPECT_EQ(fake->ownSkinDressed, 1);

    // Before any hill is classified the classification is empty: the order stays.
    hot.shuffleHumanPlayerOrder(true);
    EXPECT_EQ(hot.humanPlayersOrder, (std::vector<int>{1, 2, 0}));

    GameInfo single(GameType::SINGLEPLAYER, {"1"}, {"A"}, false, 0);
    single.shuffleHumanPlayerOrder(false);
    single.setSkin();
    // A single human has no order to change and wears his own skin, which brings the count from 1
    // to 2.
    EXPECT_EQ(single.humanPlayersOrder, (std::vector<int>{0}));
    EXPECT_EQ(fake->ownSkinDressed, 2);
}

TEST_F(GameInfoFixture, ACutHumanHasNoRowAndGetsNoAwards) {
    GameInfo info(GameType::SINGLEPLAYER, {"1"}, {"Ola"}, false, 0);
    // 51 bots score from 200 down to 150, so the human with 0 is 52nd, behind the qualification's
    // cut of 50.
    for (int i = 0; i < 51; ++i) info.playersData.push_back(Row(-1 - i, 200.0f - i, 150));
    info.getScore();
    info.deletePlayersFromList();
    // getHumanData returns null once the human is cut, so callers have to check it. The
    // predictions then answer 0 and the awards do nothing.
    EXPECT_EQ(info.getHumanData(), nullptr);
    EXPECT_EQ(info.predictHumanPosition(120, 100), 0);
    EXPECT_EQ(info.predictFirstPlace(), 0);
    info.addExpAndMoney();
    EXPECT_TRUE(fake->expGiven.empty());
    EXPECT_TRUE(fake->bestPlaces.empty());
    EXPECT_EQ(fake->saves, 0);
}

TEST_F(GameInfoFixture, SinglePlayerAwardsThePlaceAndRemembersTheBestBefore) {
    fake->bestPlaces["1"] = 7;
    GameInfo info(GameType::SINGLEPLAYER, {"1"}, {"Ola"}, true, 0);
    info.roundType = RoundType::END_GAME;
    // 150 against the bot's 200 makes the human second.
    info.playersData[0]->score = 150;
    info.playersData.push_back(Row(-1, 200, 130));
    info.getScore();
    info.addExpAndMoney();
    EXPECT_EQ(fake->expGiven, (std::vector<std::pair<int, bool>>{{2, true}}));
    // The earlier best of 7 must be passed on before the new place overwrites it; in the other
    // order this would read 2.
    EXPECT_EQ(fake->lastPlayedBest, 7);
    EXPECT_EQ(fake->bestPlaces["1"], 2);
    EXPECT_EQ(fake->saves, 1);
}

TEST_F(GameInfoFixture, HotSeatGeneralClassificationAddsPlacePointsPerHill) {
    fake->bossExp = {{1, 100}, {2, 80}, {3, 60}};
    GameInfo hot(GameType::HOTSEAT, {"1", "2", "3"}, {"A", "B", "C"}, false, 0);
    // Points per hill for A, B, C: A wins twice, C once.
    float results[3][3] = {{200, 150, 100}, {190, 195, 120}, {180, 130, 181}};
    // A finishes 1st, 2nd, 2nd, B 2nd, 1st, 3rd and C 3rd, 3rd, 1st. With 100, 80 and 60 points
    // for those places the totals are 260, 240 and 220.
    for (int hill = 0; hill < 3; ++hill) {
        EXPECT_EQ(hot.roundType, RoundType::SERIES1);
        EXPECT_EQ(hot.hillId, std::to_string(hill + 1));
        hot.setNextRound();  // the first series jumps are not what counts here
        for (int k = 0; k < 3; ++k) {
            hot.turnHumanId = k;
            // Rows are found by id and not by index, because getScore has sorted them by the
            // previous hill's result.
            for (auto& row : hot.playersData)
                if (row->unique_id == k) row->score = results[hill][k];
        }
        hot.getScore();
        hot.setNextRound();
        if (hot.getNextMapFlag()) {
            hot.shuffleHumanPlayerOrder(true);
            hot.nextMap();
        }
    }
    EXPECT_EQ(hot.roundType, RoundType::END_GAME);
    // setNextRound classifies a hill only when another one follows, so the last hill has to be
    // added by this call.
    hot.calculateGlobalScore(true);  // the result screens add the last hill
    auto& general = hot.getGlobalData();
    ASSERT_EQ(general.size(), 3u);
    EXPECT_EQ(general[0]->unique_id, 0);
    EXPECT_EQ(general[0]->score, 100 + 80 + 80);
    EXPECT_EQ(general[1]->unique_id, 1);
    EXPECT_EQ(general[1]->score, 80 + 100 + 60);
    EXPECT_EQ(general[2]->score, 60 + 60 + 100);
    EXPECT_EQ(Places(general), (std::vector<int>{1, 2, 3}));
}

TEST_F(GameInfoFixture, TournamentCutHumanGivesOnlyTheBotsPlacePoints) {
    fake->bossExp = {{1, 100}, {2, 80}, {3, 60}};
    // 40 points saved from earlier hills, which the human brings into this one.
    auto saved = Row(0, 40, 0);
    fake->tournamentClassification[2] = {saved};
    GameInfo tour(GameType::TOURNAMENT, {"1", "2"}, {"Ola"}, false, 2);
    tour.roundType = RoundType::SERIES1;
    tour.playersData[0]->score = 90;
    tour.playersData.push_back(Row(-1, 200, 130));
    tour.playersData.push_back(Row(-2, 150, 125));
    // Sorting puts the human's 90 last, so the back row moved to unqualified below is his.
    tour.getScore();
    tour.unqualified.push_back(tour.playersData.back());  // the human, cut
    tour.playersData.pop_back();
    tour.calculateGlobalScore(false);
    // With false the competition goes on: the round returns to the qualification and the list of
    // cut rows is emptied for the next hill.
    EXPECT_EQ(tour.roundType, RoundType::ELIMINATIONS);
    EXPECT_TRUE(tour.unqualified.empty());
    auto& general = tour.getGlobalData();
    ASSERT_EQ(general.size(), 3u);
    EXPECT_EQ(general[0]->score, 100);
    EXPECT_EQ(general[1]->score, 80);
    EXPECT_EQ(general[2]->unique_id, 0);
    // Third place would be worth 60 and lift him to 100, level with the winner. A cut human gets
    // none of it.
    EXPECT_EQ(general[2]->score, 40);  // only what the tournament had saved
    tour.addExpAndMoney();
    // The pair is his place in the overall classification, 3, and the tour, 2.
    EXPECT_EQ(fake->tourExpGiven, (std::vector<std::pair<int, int>>{{3, 2}}));
}

TEST_F(GameInfoFixture, ResetAndNextHillStartFresh) {
    GameInfo info(GameType::TOURNAMENT, {"1", "2"}, {"Ola"}, false, 0);
    info.generateBotData();
    info.setHumanScore(120, 100);
    info.generateJumpForBots();
    // The next hill keeps the rows of the field but clears their results.
    info.nextMap();
    EXPECT_EQ(info.hillId, "2");
    for (auto& row : info.playersData) {
        EXPECT_EQ(row->score, 0);
        EXPECT_EQ(row->dist1, 0);
    }
    // SHOW_GLOBAL_DATA here means that the bots have not jumped in any round, so they are free to
    // jump on the new hill.
    EXPECT_EQ(info.botsJumpedInRound(), RoundType::SHOW_GLOBAL_DATA);
    info.roundType = RoundType::SERIES2;
    info.globalScore.push_back(Row(0, 5, 0));
    // A reset goes further than nextMap: it returns to the first hill and the first round, drops
    // the bots and leaves just the human, with an empty classification.
    info.resetGame();
    EXPECT_EQ(info.hillId, "1");
    EXPECT_EQ(info.roundType, RoundType::ELIMINATIONS);
    EXPECT_EQ(info.PlayersCount(), 1);
    EXPECT_TRUE(info.globalScore.empty());
}
