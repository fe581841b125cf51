/*
 * Tests the rules of a team competition without a room: TeamGameInfo builds one from the saved
 * team, and the tests feed in distances and points by hand. A turn is setHumanScore, which stores
 * the jump and lets the other teams answer, then PrepareNextJump, which moves on to the next
 * member or series. Places, the cut and the predicted place follow from scores gathered this way
 * or written straight into the rows. The award tests at the end turn a final place into
 * experience, levels, skill points and coins.
 */
#include "team/TeamGameInfo.h"

#include <gtest/gtest.h>

#include "core/save/RecordsManagerNew.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "engine/io/IniFile.h"
#include "engine/runtime/Random.h"
#include "menu/HillInfo.h"
#include "team/TeamExp.h"
#include "team/TeamModeBotData.h"
#include "tests/menu/MenuFixture.h"

namespace {

constexpr const char* kHill = "1000";

struct FakeJumper : CompetitionJumper {
    bool fall = false;
    bool LastLandingWasFall() const override { return fall; }
};

// Saves a team whose ids tell field and member apart: heads from 10, torsos from 20, feet from 30.
// A swapped field or a shifted index therefore shows in the failing number.
class TeamGameInfoTest : public MenuTest {
public:
    TeamGameInfoTest() {
        Holder().EnsureLoaded();
        CompetitionTeamData& team = Holder().playerData.teamData;
        team.teamName = "EAGLES";
        team.teamFlag = CompetitionTeamFlagData{TeamFlag::Norway, "", ""};
        const char* names[] = {"ANNA", "BERIT", "CECILIE", "DAGNY"};
        for (int i = 0; i < 4; ++i) {
            team.teamMembers[i].teamMemberName = names[i];
            team.teamMembers[i].teamMemberJumperData.head = 10 + i;
            team.teamMembers[i].teamMemberJumperData.torso = 20 + i;
            team.teamMembers[i].teamMemberJumperData.foot = 30 + i;
        }
    }
    // With bots false only the player's own team takes part, so a test can add rivals with chosen
    // scores. The check is an EXPECT because an ASSERT cannot leave a function that returns a
    // value.
    std::shared_ptr<TeamGameInfo> Game(bool bots = true) {
        auto game = TeamGameInfo::Create(kHill);
        EXPECT_TRUE(game);
        if (game && bots) game->GenerateBotData();
        return game;
    }
    static std::vector<TeamModeBotTeam> Read(const std::string& ini) {
        return TeamModeBotsLoader::ReadTeams(engine::IniFile::Parse(ini), 320);
    }
    // Every team's member i jumps with the given points (the player's through setHumanScore).
    static void Series(TeamGameInfo& game, float playerPoints) {
        for (int i = 0; i < 4; ++i) {
            float total = playerPoints + game.GetCurrentHumanPlayer()->score * (game.roundType == RoundType::SERIES2);
            game.setHumanScore(120, total);
            if (i < 3) game.PrepareNextJump();
        }
    }
};

TEST_F(TeamGameInfoTest, LoaderReadsNumberedTeamsWithDefaultsAndMendsBadValues) {
    // Reading stops at the first missing number: without team_3, team_4 is never reached. An empty
    // section still counts as a team, filled from the defaults.
    auto teams = Read("[team_1]\nflag=Poland\nname=TeamBots_Poland\n[team_2]\n[team_4]\nflag=Japan\n");
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].TeamId(), 1);
    EXPECT_EQ(teams[0].Flag(), TeamFlag::Poland);
    EXPECT_EQ(teams[0].Name(), LanguageController::instance()->GetLocalizedString("TeamBots_Poland"));
    ASSERT_EQ(teams[0].Bots().size(), 4u);
    for (const TeamBot& bot : teams[0].Bots()) {
        EXPECT_EQ(bot.TeamId(), 1);
        EXPECT_EQ(bot.NameID(), 0);
        EXPECT_EQ(bot.Zone(), 1);
        EXPECT_EQ(bot.Judges(), 1);
    }
    // No flag: USA; no name: the translation of "USA".
    EXPECT_EQ(teams[1].Flag(), TeamFlag::USA);
    EXPECT_EQ(teams[1].Name(), LanguageController::instance()->GetLocalizedString("USA"));

    // Bad numbers are pulled to the nearest end of their range: 999 becomes 319, zone 9 becomes 5,
    // judge -2 becomes 0. Keys count from 1 and Bots() from 0, so zone_2 lands in Bots()[1].
    teams = Read(
        "[team_1]\nflag=Norway\nname=NoSuchText\nbot_name_id_1=999\nzone_2=9\njudge_3=-2\nbot_name_id_4=7\n"
        "[team_2]\nflag=Germany\n");
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].Flag(), TeamFlag::Norway);
    EXPECT_EQ(teams[0].Name(), "NoSuchText");
    EXPECT_EQ(teams[0].Bots()[0].NameID(), 319);
    EXPECT_EQ(teams[0].Bots()[1].Zone(), 5);
    EXPECT_EQ(teams[0].Bots()[2].Judges(), 0);
    EXPECT_EQ(teams[0].Bots()[3].NameID(), 7);
    EXPECT_EQ(teams[1].Flag(), TeamFlag::Germany);

    // A flag that names no flag stops the whole load, also after good teams.
    EXPECT_TRUE(Read("[team_1]\nflag=Germany\n[team_2]\nflag=Atlantis\n[team_3]\nflag=Japan\n").empty());

    // The packaged teams: eleven, each of four.
    TeamModeBotData* data = TeamModeBotData::instance();
    data->EnsureLoaded();
    ASSERT_EQ(data->TeamModeBotsTeams().size(), 11u);
    for (const auto& t : data->TeamModeBotsTeams()) EXPECT_EQ(t.Bots().size(), 4u);
}

// Only the same object is refused, not an equal one: a new PlayerScore with the same default
// values still goes in, giving 2. An index past the end yields null.
TEST_F(TeamGameInfoTest, AddPlayerRefusesTheVeryRowItHolds) {
    Team team(0, TeamFlag::Italy, "A");
    auto row = std::make_shared<PlayerScore>();
    team.AddPlayer(row);
    team.AddPlayer(row);
    team.AddPlayer(std::make_shared<PlayerScore>());
    EXPECT_EQ(team.Players().size(), 2u);
    EXPECT_EQ(team.GetPlayer(0), row);
    EXPECT_EQ(team.GetPlayer(5), nullptr);
}

TEST_F(TeamGameInfoTest, CreationTakesTheSavedTeamAndTheBotTeamsInAssetOrder) {
    // The gender has to be set before Game(), because creation builds the avatar names from it:
    // helmet 11 for a woman gives shop_helmet_11_female.
    Holder().playerData.playerGender = static_cast<int>(GENDER::FEMALE);
    auto game = Game();
    const Team& mine = *game->LocalPlayerTeam();
    EXPECT_EQ(mine.ID(), 0);
    EXPECT_EQ(mine.Name(), "EAGLES");
    EXPECT_EQ(mine.Flag(), TeamFlag::Norway);
    ASSERT_EQ(mine.Players().size(), 4u);
    auto* second = dynamic_cast<TeamPlayerScore*>(mine.GetPlayer(1).get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->playerName, "BERIT");
    EXPECT_EQ(second->avatar, "shop_helmet_11_female");
    EXPECT_EQ(second->unique_id, 1);
    EXPECT_EQ(second->skisID, 31);
    EXPECT_EQ(second->suitID, 21);
    EXPECT_EQ(second->helmetID, 11);
    EXPECT_EQ(second->teamFlag, TeamFlag::Norway);
    EXPECT_EQ(game->hillSectionTag, "skocznia_1000");
    EXPECT_GT(game->kPoint, 0);

    ASSERT_EQ(game->teamsData.size(), 12u);
    EXPECT_EQ(game->playersData.size(), 48u);
    // Bot ids count down from -1 through the whole field without restarting per team, ending at
    // -44 for 11 teams of 4.
    int expected = -1;
    for (size_t t = 1; t < game->teamsData.size(); ++t) {
        EXPECT_EQ(game->teamsData[t]->ID(), static_cast<int>(t));
        for (const auto& row : game->teamsData[t]->Players()) {
            auto* bot = dynamic_cast<TeamBotScore*>(row.get());
            ASSERT_NE(bot, nullptr);
            EXPECT_EQ(bot->unique_id, expected--);
            EXPECT_EQ(bot->TeamId(), game->teamsData[t]->ID());
            EXPECT_EQ(bot->dist1, -1);
            EXPECT_NE(bot->avatar.find("shop_helmet_"), std::string::npos);
        }
    }
    EXPECT_EQ(game->teamsData[1]->GetPlayer(0)->playerName, "Magnus Berge");
    EXPECT_EQ(game->GetCurrentHumanPlayerJumperData().head, 10);
    // A hill the catalogue lacks starts no competition.
    EXPECT_EQ(TeamGameInfo::Create("4242"), nullptr);
}

TEST_F(TeamGameInfoTest, EachMemberJumpIsFollowedByTheSameMemberOfEveryOtherTeam) {
    engine::Random::InitState(11);
    auto game = Game();
    // One call runs the whole turn of member 0, for the player's team and the bot teams alike. The
    // result stays false until the series' last member has jumped, as the fourth call below shows.
    EXPECT_FALSE(game->setHumanScore(125.5f, 130));
    EXPECT_EQ(game->LocalPlayerTeam()->GetPlayer(0)->dist1, 125.5f);
    for (const auto& team : game->teamsData) {
        if (team == game->LocalPlayerTeam()) continue;
        EXPECT_GT(team->GetPlayer(0)->dist1, 0);
        EXPECT_EQ(team->GetPlayer(1)->dist1, -1);
    }
    // Mid-first series the members' list holds the members who jumped.
    EXPECT_EQ(game->GetPlayersScores().size(), 12u);
    game->PrepareNextJump();
    // The list grows with PrepareNextJump alone: 2 members of 12 teams make 24 rows although BERIT
    // has not jumped yet, since her turn has now come.
    EXPECT_EQ(game->GetPlayersScores().size(), 24u);
    game->setHumanScore(120, 110);
    game->PrepareNextJump();
    game->setHumanScore(120, 110);
    game->PrepareNextJump();
    EXPECT_TRUE(game->IsLastJumpInSeries());
    EXPECT_TRUE(game->setHumanScore(120, 110));
    // After the fourth member the same call starts the second series and goes back to member 0. It
    // drops no team by itself, so 48 rows remain.
    game->PrepareNextJump();
    EXPECT_EQ(game->roundType, RoundType::SERIES2);
    EXPECT_EQ(game->currentTeamPlayerID, 0);
    // In the second series every member is listed: bots not jumped yet at -1, the player's at 0.
    auto list = game->GetPlayersScores();
    EXPECT_EQ(list.size(), 48u);
    int botsWaiting = 0, mineWaiting = 0;
    for (const auto& row : list) {
        botsWaiting += IsBot(*row) && row->dist2 == -1;
        mineWaiting += !IsBot(*row) && row->dist2 == 0;
    }
    EXPECT_EQ(botsWaiting, 44);
    EXPECT_EQ(mineWaiting, 4);
}

TEST_F(TeamGameInfoTest, RecountSharesPlacesAndKeepsTheOrderOfEqualTeams) {
    auto game = Game(false);
    game->teamsData.clear();
    float scores[] = {250, 280, 300, 280};
    for (int i = 0; i < 4; ++i) {
        auto team = std::make_shared<Team>(i, TeamFlag::USA, "T" + std::to_string(i));
        auto row = std::make_shared<PlayerScore>();
        row->score = scores[i];
        team->AddPlayer(row);
        game->teamsData.push_back(team);
    }
    // Team 2 leads; teams 1 and 3 share place 2 in the order they were added, which uses up place
    // 3, so team 0 gets 4. Here unique_id holds the team's id.
    auto rows = game->GetTeamsScores();
    std::vector<int> ids, places;
    for (const auto& r : rows) {
        ids.push_back(r.unique_id);
        places.push_back(r.position);
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(places, (std::vector<int>{1, 2, 2, 4}));
}

TEST_F(TeamGameInfoTest, CutKeepsTeamsTiedOnTheLastPlaceAndDropsTheRestWithTheirRows) {
    auto game = Game();
    // Each total is split evenly over the team's 4 rows, for example 430 into 107.5 each, so the
    // sums come back exact.
    float scores[] = {500, 490, 480, 470, 460, 450, 440, 430, 430, 420, 410, 400};
    for (size_t t = 0; t < game->teamsData.size(); ++t)
        for (const auto& row : game->teamsData[t]->Players()) row->score = scores[t] / 4;
    // The cut goes by places. Both teams on 430 stand on place 8 and stay, while 420 is tenth and
    // goes: 9 teams with 36 rows are left.
    game->RecalculateTeamsScore();
    game->RemoveLoserTeams(game->getMaxWiningPosition());
    EXPECT_EQ(game->teamsData.size(), 9u);
    EXPECT_EQ(game->playersData.size(), 36u);
    EXPECT_EQ(game->teamsData.back()->Position(), 8);
    EXPECT_EQ(game->getMaxWiningPosition(), 8);
}

TEST_F(TeamGameInfoTest, MembersListSharesPlacesOfEqualRowsAndOfZeros) {
    auto game = Game(false);
    std::vector<PlayerScoreRef> rows;
    struct R {
        // Equal points are split by distance, so the 118 row gets place 3 behind the two at 120.
        // Rows on 0 points share a place whatever their distance.
        float score, dist;
    } values[] = {{100, 120}, {100, 120}, {100, 118}, {0, 50}, {0, 10}};
    for (const R& v : values) {
        auto row = std::make_shared<PlayerScore>();
        row->score = v.score;
        row->dist1 = v.dist;
        rows.push_back(row);
    }
    auto sorted = game->SortPlayersScores(rows);
    std::vector<int> places;
    for (const auto& r : sorted) places.push_back(r->position);
    EXPECT_EQ(places, (std::vector<int>{1, 1, 3, 4, 4}));
}

TEST_F(TeamGameInfoTest, PredictionCountsTheFirstSeriesOnceAndTiesDoNotPushDown) {
    auto game = Game(false);
    auto other = std::make_shared<Team>(1, TeamFlag::USA, "B");
    auto row = std::make_shared<PlayerScore>();
    row->score = 500;
    other->AddPlayer(row);
    game->teamsData.push_back(other);
    for (int i = 0; i < 4; ++i) game->LocalPlayerTeam()->GetPlayer(i)->score = 120;
    game->roundType = RoundType::SERIES2;
    game->RecalculateTeamsScore();  // 480 against 500
    // Member 0's total of 140 (120 of them from the first series) makes 500: a tie keeps place 1.
    EXPECT_EQ(game->PredictPosition(0, 140), 1);
    // Now the team has 480 - 120 + 139 = 499, one short of the rival. The first argument is the
    // jump's distance, not a member index; the member counted is the current one.
    EXPECT_EQ(game->PredictPosition(0, 139), 2);
}

TEST_F(TeamGameInfoTest, FallIsStoredButNeverARecordAndAloneTheTeamWins) {
    auto game = Game(false);
    auto jumper = std::make_shared<FakeJumper>();
    jumper->fall = true;
    game->SetJumperController(jumper);
    // Starting from the stored record makes both jumps long enough to beat it, so only the fall
    // can hold the first one back.
    float before = RecordsManagerNew::instance()->getRecord(kHill).localRecord;
    std::vector<float> recordLine;
    // The callback comes even after a fall that changes no record, hence one entry after the first
    // jump.
    game->onRecordChanged = [&](float best) { recordLine.push_back(best); };
    game->setHumanScore(before + 40, 12);
    EXPECT_EQ(game->LocalPlayerTeam()->GetPlayer(0)->dist1, before + 40);
    EXPECT_EQ(RecordsManagerNew::instance()->getRecord(kHill).localRecord, before);
    EXPECT_FALSE(game->IsLastHumanJumpAccepted());
    ASSERT_EQ(recordLine.size(), 1u);
    // A landing that stands is a record at once.
    jumper->fall = false;
    game->setHumanScore(before + 50, 100);
    EXPECT_EQ(RecordsManagerNew::instance()->getRecord(kHill).localRecord, before + 50);
    EXPECT_GE(recordLine.back(), before + 50);
    // No bot teams: alone on place 1.
    EXPECT_EQ(game->teamsData.size(), 1u);
    EXPECT_EQ(game->FirstPlaceTeam(), game->LocalPlayerTeam());
    EXPECT_EQ(game->LocalPlayerTeam()->Position(), 1);
}

TEST_F(TeamGameInfoTest, ResetGameStartsAFreshCompetitionOnTheSameHill) {
    auto game = Game();
    // ResetGame puts a new competition into Globals instead of clearing this one. The local game
    // keeps the old object alive, so the two can be compared.
    Globals::instance()->teamGameInfo = game;
    game->setHumanScore(120, 100);
    game->PrepareNextJump();
    game->ResetGame();
    auto fresh = Globals::instance()->teamGameInfo;
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, game);
    EXPECT_EQ(fresh->hillId, kHill);
    EXPECT_EQ(fresh->roundType, RoundType::SERIES1);
    EXPECT_EQ(fresh->currentTeamPlayerID, 0);
    EXPECT_EQ(fresh->teamsData.size(), 1u);
    EXPECT_EQ(fresh->LocalPlayerTeam()->GetPlayer(0)->score, 0);
    Globals::instance()->teamGameInfo.reset();
}

TEST_F(TeamGameInfoTest, EveryStartFromTheHillPanelAlsoSetsUpATeamCompetitionOnThatHill) {
    for (const char* hill : {"60", "1003"}) {
        auto* panel = engine::GameObject::Create("HillInfo")->AddComponent<HillInfo>();
        panel->hill = hill;
        panel->setGameData();
        ASSERT_TRUE(Globals::instance()->teamGameInfo) << hill;
        EXPECT_EQ(Globals::instance()->teamGameInfo->hillId, hill);
        engine::Destroy(panel->gameObject());
    }
    Globals::instance()->teamGameInfo.reset();
}

// ---- team experience

class TeamExpAwardTest : public TeamGameInfoTest {
public:
    TeamExp exp;
    TeamExpAwardTest() {
        // A level row holds the level, the experience it takes and its coins; a bonus row has the
        // experience second and the coins last. The 999 enters none of the expected results, so
        // mixed-up fields would show.
        exp.levelExp = {{2, 100, 30}, {3, 100, 40}, {4, 200, 50}};
        exp.defaultLevelExp = {-1, 500, 60};
        exp.positionBonus = {{1, 150, 999, 100}, {2, 700, 999, 50}, {3, 2000, 999, 10}};
        team().teamLevel = 1;
        team().currentExp = 0;
        for (auto& m : team().teamMembers) m.teamMemberJumperData.negotiationsLevel = 0;
        Holder().playerData.jumperData.unusedPoints = 0;
        Holder().playerData.money = 0;
    }
    CompetitionTeamData& team() { return Holder().playerData.teamData; }
};

TEST_F(TeamExpAwardTest, PlacesRaiseLevelsWithTheirCoinsAndSkillPoints) {
    // Of the 150 for place 1, 100 pays for level 2 and 50 is left, too little for level 3. The
    // coins are 30 + 200 = 230.
    exp.AddExp(1, false);
    EXPECT_EQ(team().teamLevel, 2);
    EXPECT_EQ(team().currentExp, 50);
    EXPECT_EQ(exp.levelGained, 1);
    EXPECT_EQ(exp.moneyGainedFromLevel, 30);
    EXPECT_EQ(exp.moneyGainedFromPosition, 200);  // twice the table without negotiation
    EXPECT_EQ(Holder().playerData.jumperData.unusedPoints, 2);
    EXPECT_EQ(Holder().playerData.money, 230);

    // 50 + 700: levels 3 (100), 4 (200) and one default row (500 > 450 left: no).
    exp.AddExp(2, false);
    EXPECT_EQ(team().teamLevel, 4);
    EXPECT_EQ(team().currentExp, 450);
    EXPECT_EQ(exp.levelGained, 2);
    // The default row repeats: 2450 pays for 4 levels at 500 and leaves 450. Gains are counted per
    // call, so the coins are 4 x 60 = 240 without the 90 from before.
    exp.AddExp(3, false);  // 2450: four default rows of 500
    EXPECT_EQ(team().teamLevel, 8);
    EXPECT_EQ(team().currentExp, 450);
    EXPECT_EQ(exp.moneyGainedFromLevel, 240);
    EXPECT_EQ(exp.GetNextLevel().level, -1);
    exp.ClearData();
    EXPECT_EQ(exp.levelGained + exp.expGained + exp.moneyGainedFromLevel + exp.moneyGainedFromPosition, 0);
    // A place without a row gives nothing.
    exp.AddExp(9, false);
    EXPECT_EQ(exp.expGained, 0);
    EXPECT_EQ(exp.moneyGainedFromPosition, 0);
}

TEST_F(TeamExpAwardTest, ThreeLevelsAtOnceGiveSixSkillPoints) {
    // 400 is just what levels 2, 3 and 4 take (100 + 100 + 200); meeting a need exactly is enough,
    // and nothing is left over.
    exp.positionBonus = {{1, 400, 0, 0}};
    exp.AddExp(1, false);
    EXPECT_EQ(team().teamLevel, 4);
    EXPECT_EQ(team().currentExp, 0);
    EXPECT_EQ(Holder().playerData.jumperData.unusedPoints, 6);
}

TEST_F(TeamExpAwardTest, NegotiationAddsItsShareOfThePlacesCoins) {
    // The members' levels are added up: 10 + 20 = 30, times 0.01, plus 1, is the 1.3 used below.
    int levels[] = {10, 0, 20, 0};
    for (int i = 0; i < 4; ++i) team().teamMembers[i].teamMemberJumperData.negotiationsLevel = levels[i];
    exp.positionBonus = {{1, 0, 0, 100}};
    exp.AddExp(1, false);
    // The packaged ratio is 0.01: x = 1.3, so 100 + 130.
    EXPECT_EQ(exp.moneyGainedFromPosition, 230);
}

TEST_F(TeamExpAwardTest, RowNeedingNoExperienceStopsTheLevelUps) {
    // Level 3 needs 0, and the level-ups end there instead of handing out a free level: 5000 - 100
    // leaves 4900 unspent at level 2.
    exp.levelExp = {{2, 100, 30}, {3, 0, 40}};
    exp.positionBonus = {{1, 5000, 0, 0}};
    exp.AddExp(1, false);
    EXPECT_EQ(team().teamLevel, 2);
    EXPECT_EQ(team().currentExp, 4900);
}

TEST_F(TeamExpAwardTest, CompetitionEndAwardsOnceAndTheSaveHoldsIt) {
    Globals::instance()->teamExpInfo = std::make_shared<TeamExp>(exp);
    auto game = Game(false);
    game->setHumanScore(120, 100);
    // Alone in the field the team is on place 1. The second call must add nothing: one award makes
    // 230 coins and level 2, a second would give more.
    game->AddExpAndMoney();
    game->AddExpAndMoney();
    UserPreferences::FindHolder()->Save(false);
    EXPECT_EQ(team().teamLevel, 2);
    EXPECT_EQ(Holder().playerData.money, 230);
    EXPECT_EQ(Holder().playerData.unlockedLevels.GetBestRankingPosition(kHill), 1);
    // Read back from the file.
    engine::Destroy(UserPreferences::FindHolder()->gameObject());
    // The frame lets the destroy finish, so that Holder() does not hand back the object with the
    // values still in memory.
    engine.RunFrame(0);
    UserPreferences& again = Holder();
    again.EnsureLoaded();
    EXPECT_EQ(again.playerData.teamData.teamLevel, 2);
    EXPECT_EQ(again.playerData.teamData.currentExp, 50);
    EXPECT_EQ(again.playerData.money, 230);
    EXPECT_EQ(again.playerData.unlockedLevels.GetBestRankingPosition(kHill), 1);
    Globals::instance()->teamExpInfo.reset();
}

}  // namespace
