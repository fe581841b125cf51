/*
 * Checks how awards turn a finishing place, a tournament prize or plain experience into levels,
 * coins and skill points, and how the tables behind them are read. PlayerExp adds to the player
 * data of the holder and keeps the amounts of the latest award in its own fields. Most tests write
 * small ini tables into a temporary folder, so the sums can be followed by hand; one reads the
 * packaged tables and checks only their shape. A test must write PlayerExp.ini before it makes its
 * PlayerExp.
 */
#include <climits>
#include <filesystem>
#include <fstream>

#include "core/progress/ExpTables.h"
#include "core/progress/PlayerExp.h"
#include "core/state/CoreServices.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "tests/core/CoreFixture.h"

namespace {
// The exp of a row is the price of reaching that level from the one below, not a running total:
// level 3 costs 100 + 200 from level 1.
constexpr const char* kTwoLevels = "[level_2]\nexp=100\nmoney=50\n[level_3]\nexp=200\nmoney=80\n";
}  // namespace

class PlayerExpTest : public CoreTest {
protected:
    PlayerExpTest() {
        // The resource root moves to the temporary folder before the holder starts, so the tables
        // written here are the ones found. The destructor points it back at the packaged data for
        // the tests that follow.
        engine::Resources::SetRoot(dataFolder.path());
        Asset("PositionBonus.ini", "[place_1]\nnormalExp=350\nbossExp=500\nmoney=10\n"
                                   "[place_2]\nnormalExp=40\nbossExp=60\nmoney=5\n"
                                   "[place_3]\nnormalExp=0\nbossExp=0\nmoney=7\n");
        holder = StartHolder();
        jumper().characterLevel = 1;
        jumper().currentExp = 0;
        holder->playerData.money = 1000;
    }
    ~PlayerExpTest() override { engine::Resources::SetRoot(SKIJUMP_DATA_DIR); }
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    void Asset(const std::string& name, const std::string& text) { std::ofstream(dataFolder / name) << text; }
    JumperData& jumper() { return holder->playerData.jumperData; }

    UserPreferences* holder = nullptr;
};

TEST_F(PlayerExpTest, OneAwardCanCrossSeveralLevels) {
    Asset("PlayerExp.ini", kTwoLevels);
    PlayerExp exp;
    // 350 - 100 - 200 leaves 50 at level 3. The coins are 10 for the place and 50 + 80 for the two
    // levels, so 1000 becomes 1140.
    exp.addExp(1, false);  // 350 experience, 10 coins
    EXPECT_EQ(jumper().characterLevel, 3);
    EXPECT_EQ(jumper().currentExp, 50);
    EXPECT_EQ(exp.expGained, 350);
    EXPECT_EQ(exp.levelGained, 2);
    EXPECT_EQ(exp.moneyGainedFromLevel, 130);
    EXPECT_EQ(exp.moneyGainedFromPosition, 10);
    EXPECT_EQ(exp.position, 1);
    EXPECT_EQ(holder->playerData.money, 1140);
    EXPECT_EQ(analytics->Count("OnLevelUp"), 2);
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));  // saved

    // At level 3 with no row beyond it and no default section: 10000000 are needed.
    exp.addExp(1, false);
    EXPECT_EQ(jumper().characterLevel, 3);
    EXPECT_EQ(jumper().currentExp, 400);
    EXPECT_EQ(exp.getNextLevel().level, -1);
    EXPECT_EQ(exp.getNextLevel().exp, 10000000);

    // Clearing resets the gains but keeps the place.
    exp.clearData();
    EXPECT_EQ(exp.expGained + exp.moneyGainedFromPosition + exp.moneyGainedFromLevel + exp.levelGained, 0);
    EXPECT_EQ(exp.position, 1);
}

TEST_F(PlayerExpTest, PlacesWithoutRowsAndClearExperience) {
    Asset("PlayerExp.ini", kTwoLevels);
    PlayerExp exp;
    // A place without a row awards nothing, yet the player data is still saved.
    exp.addExp(-1, true);  // no human in the results
    EXPECT_EQ(exp.expGained, 0);
    EXPECT_EQ(exp.moneyGainedFromPosition, 0);
    EXPECT_EQ(holder->playerData.money, 1000);
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));

    // The 60 points stay below the 100 that level 2 costs, so only the 5 place coins are added.
    exp.addExp(2, true);
    EXPECT_EQ(exp.expGained, 60);  // the boss column
    exp.AddClearExp(0);
    EXPECT_EQ(exp.expGained, 0);
    EXPECT_EQ(exp.position, 2);  // kept
    exp.AddClearExp(45);         // 105 of 100: the level's coins, no place coins
    EXPECT_EQ(jumper().characterLevel, 2);
    EXPECT_EQ(jumper().currentExp, 5);
    EXPECT_EQ(exp.moneyGainedFromLevel, 50);
    EXPECT_EQ(exp.moneyGainedFromPosition, 0);
    EXPECT_EQ(holder->playerData.money, 1000 + 5 + 50);
}

TEST_F(PlayerExpTest, NegotiationBonusRoundsHalvesToEven) {
    Asset("PlayerExp.ini", kTwoLevels);
    // Any other statistic gets 9.0, so asking for the wrong name would show in the coins. The
    // ratio is multiplied by the level: 0.25 * 2 = 0.5.
    CoreServices::Get().statisticRatio = [](const std::string& name) { return name == "Negotiation" ? 0.25f : 9.0f; };
    jumper().negotiationsLevel = 2;  // 0.5 of the place's coins
    PlayerExp exp;
    // The halves 2.5 and 3.5 tell the rounding modes apart. To even they give 2 and 4, so 5 + 2 =
    // 7 and 7 + 4 = 11; rounding halves up would make the first case 8.
    struct Case {
        int place;
        int coins;  // 5 + round(2.5), 7 + round(3.5)
    } cases[] = {{2, 7}, {3, 11}};
    for (const Case& c : cases) {
        exp.addExp(c.place, false);
        EXPECT_EQ(exp.moneyGainedFromPosition, c.coins) << c.place;
    }
}

TEST_F(PlayerExpTest, TournamentPrizesComeFromTheCatalogue) {
    Asset("PlayerExp.ini", kTwoLevels);
    // An output stream does not create missing folders.
    std::filesystem::create_directories(dataFolder / "Tournaments");
    Asset("Tournaments/tournaments.ini", "[turniej_4]\nexp1=120\nmoney1=30\nexp2=60\n");
    PlayerExp exp;
    // 120 experience pays the 100 for level 2 and leaves 20; the coins are 30 for the prize and 50
    // for the level.
    exp.addExpTour(1, 4);
    EXPECT_EQ(jumper().characterLevel, 2);
    EXPECT_EQ(jumper().currentExp, 20);
    EXPECT_EQ(exp.moneyGainedFromPosition, 30);
    EXPECT_EQ(holder->playerData.money, 1000 + 30 + 50);
    // Place 2 has experience but no money key, which counts as 0. Tournament 99 has no section at
    // all and awards nothing.
    exp.addExpTour(2, 4);
    EXPECT_EQ(exp.moneyGainedFromPosition, 0);
    exp.addExpTour(1, 99);
    EXPECT_EQ(exp.expGained, 0);
}

// After level 3 there are 50 points left and the default row asks for 0, so levelling by that row
// would go on without end. It must stop at the last level of the table and log an error.
TEST_F(PlayerExpTest, ADefaultRowThatCostsNothingStopsAtTheTable) {
    Asset("PlayerExp.ini", std::string(kTwoLevels) + "[default]\nexp=0\nmoney=5\n");
    PlayerExp exp;
    engine::LogCapture log;
    exp.addExp(1, false);
    EXPECT_EQ(jumper().characterLevel, 3);
    EXPECT_GT(log.ErrorCount(), 0);
}

// Sums past INT_MAX stay at INT_MAX, since signed overflow is undefined in C++. In the first case
// INT_MAX - 5 coins meet an award of 140. In the last, 0.25 * INT_MAX times 10 coins no longer
// fits an int even before it is added. A level already at INT_MAX has no next row, so the 350
// points simply collect.
TEST_F(PlayerExpTest, AwardsStopAtTheLargestCountsInsteadOfOverflowing) {
    Asset("PlayerExp.ini", kTwoLevels);
    CoreServices::Get().statisticRatio = [](const std::string&) { return 0.25f; };
    struct Case {
        const char* what;
        int level, exp, points, money, negotiations;
        int levelAfter, expAfter, pointsAfter, moneyAfter;
    } cases[] = {
        {"coins at the top", 1, 0, 0, INT_MAX - 5, 0, 3, 50, 2, INT_MAX},
        {"a level at the top", INT_MAX, 0, 0, 0, 0, INT_MAX, 350, 0, 10},
        {"skill points at the top", 1, 0, INT_MAX, 0, 0, 3, 50, INT_MAX, 140},
        {"a negotiated share beyond int", 1, 0, 0, 0, INT_MAX, 3, 50, 2, INT_MAX},
    };
    for (const Case& c : cases) {
        jumper() = JumperData{};
        jumper().characterLevel = c.level;
        jumper().currentExp = c.exp;
        jumper().unusedPoints = c.points;
        jumper().negotiationsLevel = c.negotiations;
        holder->playerData.money = c.money;
        PlayerExp exp;
        exp.addExp(1, false);  // 350 experience and 10 coins
        EXPECT_EQ(jumper().characterLevel, c.levelAfter) << c.what;
        EXPECT_EQ(jumper().currentExp, c.expAfter) << c.what;
        EXPECT_EQ(jumper().unusedPoints, c.pointsAfter) << c.what;
        EXPECT_EQ(holder->playerData.money, c.moneyAfter) << c.what;
    }
}

// Guards edits to the shipped tables: each level must cost more than the one before and pay no
// fewer coins, and a worse place must not earn more than a better one.
TEST(ExpTables, PackagedTablesMakeAProgression) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::IniFile levels = engine::IniFile::FromResource("PlayerExp");
    auto rows = ExpTables::ReadLevels(levels, PlayerExp::kUnreachableExp);
    ASSERT_GE(rows.size(), 40u);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GT(rows[i].exp, rows[i - 1].exp) << rows[i].level;
        EXPECT_GE(rows[i].money, rows[i - 1].money) << rows[i].level;
    }
    EXPECT_EQ(ExpTables::ReadDefaultLevel(levels, 0).exp, PlayerExp::kUnreachableExp);
    auto places = ExpTables::ReadPlaces(engine::IniFile::FromResource("PositionBonus"));
    ASSERT_GE(places.size(), 30u);
    for (size_t i = 1; i < places.size(); ++i) {
        EXPECT_LE(places[i].normalExp, places[i - 1].normalExp);
        EXPECT_GE(places[i].bossExp, places[i].normalExp);
        EXPECT_LE(places[i].money, places[i - 1].money);
    }
    int prizes = 0;
    engine::IniFile extra = engine::IniFile::FromResource("AdditionalPrizesOnlineTournaments");
    ExpTables::ForEachNumbered(extra, "place_", 1, [&](const std::string&, int) { ++prizes; });
    EXPECT_GE(prizes, 3);
}

TEST(ExpTables, ValuesThatAreNoWholeNumbersAreLoggedAndFallBack) {
    engine::LogCapture log;
    // "12x" is refused as a whole and not read as 12, so normalExp falls back to 0 while money in
    // the same section is still read.
    auto ini = engine::IniFile::Parse("[place_1]\nnormalExp=12x\nmoney=3\n[place_3]\nmoney=1\n");
    auto places = ExpTables::ReadPlaces(ini);
    ASSERT_EQ(places.size(), 1u);  // the gap ends the table
    EXPECT_EQ(places[0].normalExp, 0);
    EXPECT_EQ(places[0].money, 3);
    EXPECT_TRUE(log.Contains("normalExp"));
}
