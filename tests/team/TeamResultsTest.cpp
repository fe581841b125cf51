/*
 * Plays a team competition in the game room and checks the results panel that follows the jumps.
 * Next on the jump summary opens a waiting panel, then the results, whose button leads to the next
 * member, a new try or the podium. One test goes through eight real jumps. The panel tests mostly
 * skip the jumping: they write member scores into the running competition and call
 * InitializeTeamsSummary themselves. The competition is reached through Globals, where BootTeam
 * puts it when the room starts.
 */
#include "team/room/UI_TeamSummaryController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/GetTranslatedText.h"
#include "core/texts/LanguageController.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameServices.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/room/PausePanelController.h"
#include "support/TempFolder.h"
#include "team/Team.h"
#include "team/TeamGameInfo.h"
#include "team/room/DecideNextScreenInTeamMode.h"
#include "team/room/TeamGameController.h"
#include "team/room/TeamJumpSummary.h"
#include "team/room/UI_SeriesTeamBarController.h"

namespace {

constexpr const char* kHill = "1000";

// Passed to the room driver as its boot step. The holder must exist and be loaded before the names
// are written, and the competition is created last, so the team, language and mode are in place by
// then.
void BootTeam(const char* language) {
    game::Register();
    // Creates a holder only when none is found, so booting again doesn't leave two of them.
    if (!UserPreferences::FindHolder())
        engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    UserPreferences* holder = UserPreferences::FindHolder();
    holder->EnsureLoaded();
    CompetitionTeamData& team = holder->playerData.teamData;
    team.teamName = "EAGLES";
    const char* names[] = {"ANNA", "BERIT", "CECILIE", "DAGNY"};
    for (int i = 0; i < 4; ++i) team.teamMembers[i].teamMemberName = names[i];
    LanguageController::instance()->userLanguageString = language;
    Globals::instance()->teamMode = true;
    Globals::instance()->teamGameInfo = TeamGameInfo::Create(kHill);
}

// With a root object the search stays below it, which matters for a common name such as
// NextButton. With a null root name, or one that finds nothing, the whole scene is searched.
engine::Button* ButtonNamed(const char* object, const char* name) {
    engine::GameObject* root = object ? engine::GameObject::Find(object) : nullptr;
    engine::GameObject* found = root ? engine::FindDeepChildObject(root, name) : engine::GameObject::Find(name);
    return found ? found->GetComponent<engine::Button>() : nullptr;
}

// Counts exact names, so a panel opened twice shows up as 2, which a plain find couldn't tell.
int CountNamed(const char* name) {
    int n = 0;
    for (engine::GameObject* o : engine::AllObjects())
        if (o->name() == name) ++n;
    return n;
}

class TeamResultsTest : public testing::Test {
public:
    TeamResultsTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    }
    // The lambda keeps the pointer and not a copy of the text, so callers must pass something that
    // outlives the boot, such as a literal.
    static GameRoomOptions Options(const char* language = "English") {
        return {.scene = TeamGameController::teamSceneName, .hill = kHill, .boot = [language] { BootTeam(language); }};
    }
    // Finds the panel while it is hidden too; the tests ask for Shown() before it has appeared.
    static UI_TeamSummaryController* Panel() { return engine::FindObjectOfType<UI_TeamSummaryController>(true); }
    // Reads Globals anew at every call, so after a retry it gives the new competition, while a
    // pointer taken earlier still holds the old one.
    static std::shared_ptr<TeamGameInfo> Team() { return Globals::instance()->teamGameInfo; }
    // A failed assertion leaves this helper but not the calling test, which goes on with its next
    // line.
    static void SummaryNext() {
        engine::Button* next = ButtonNamed(DecideNextScreenInTeamMode::kSummaryObject, "NextButton");
        ASSERT_NE(next, nullptr);
        next->onClick.Invoke();
    }
    static std::string NextLabel() {
        auto* text = Panel()->NextPlayerButton->GetComponentInChildren<engine::Text>(true);
        return text ? text->text : std::string();
    }
    static std::vector<UI_SeriesTeamBarController*> Bars() { return Panel()->scrollRect->Bars(); }

    testing_support::TempFolder saves;
};

// One member's jump after another from the first to the podium button: Next waits for the summary's
// entry, a second click adds nothing, the waiting panel lasts its 1.5 s, the results refuse the
// pause, the cut comes only after the last member of a series and the list shows every team first.
TEST_F(TeamResultsTest, ACompetitionFromTheFirstJumpToThePodiumButton) {
    GameRoomDriver room(Options("Russian"));
    room.Frames(2);
    // Four members in two series: jumps 0 to 3 are the first, 4 to 7 the second, and the last
    // member jumps at 3 and 7.
    for (int jump = 0; jump < 8; ++jump) {
        SCOPED_TRACE(jump);
        std::shared_ptr<TeamGameInfo> team = Team();
        ASSERT_TRUE(team);
        // Read before the jump, because the competition moves on to the next member once the
        // result is in.
        int member = team->currentTeamPlayerID;
        // Nothing has been jumped yet, so this click must be ignored and no waiting panel may
        // open.
        if (jump == 0) {
            SummaryNext();
            room.Frames(1);
            EXPECT_EQ(CountNamed("UI_Waiting_For_Others(Clone)"), 0) << "before the summary's entry";
        }
        ASSERT_TRUE(room.PlayJump());
        room.Frames(240);
        auto* summary = engine::FindObjectOfType<TeamJumpSummary>(true);
        ASSERT_NE(summary, nullptr);
        // Points and distance are taken from the summary before Next, to compare with what reaches
        // the team's row.
        float points = summary->shownPoints;
        auto shown = JumpSummary::ReadNumber(summary->InfoText(jump < 4 ? JumpSummary::DISTANCE1 : JumpSummary::DISTANCE2), " м");
        ASSERT_TRUE(shown) << "the Russian unit is stripped";
        SummaryNext();
        SummaryNext();
        room.Frames(2);
        EXPECT_EQ(CountNamed("UI_Waiting_For_Others(Clone)"), 1);
        // The driver runs 60 frames a second. With the two above this makes 80 frames, about 1.33
        // s and short of 1.5; the 60 further down bring it to 140, about 2.33 s.
        room.Frames(60 + 18);
        EXPECT_FALSE(Panel()->Shown()) << "still waiting after 1.3 s";
        // Counted before the results open, because the cut removes teams from this list while the
        // bars still show them.
        size_t teamsBefore = team->teamsData.size();
        room.Frames(60);
        ASSERT_TRUE(Panel()->Shown());
        EXPECT_EQ(CountNamed("UI_Waiting_For_Others(Clone)"), 0);
        PlayerScoreRef row = team->localPlayerTeam->GetPlayer(member);
        // The second click must not enter the points again; the row has to equal the shown points
        // in both series.
        EXPECT_FLOAT_EQ(row->score, points) << "the score went in once";
        EXPECT_NEAR(jump < 4 ? row->dist1 : row->dist2, *shown, 0.01f) << "this jump's distance";
        EXPECT_EQ(Bars().size(), teamsBefore) << "every team listed before any leaves";
        bool last = member == 3;
        // Between members there is no limit yet, which INT_MAX stands for, so no bar may be drawn
        // as a loser's. After the last member the limit is real and the teams left in the list lie
        // within it.
        EXPECT_EQ(Panel()->maxWiningPosition, last ? team->getMaxWiningPosition() : INT_MAX);
        if (!last) {
            EXPECT_EQ(team->teamsData.size(), teamsBefore);
            for (auto* bar : Bars())
                EXPECT_TRUE(bar->barType == SummaryBarType::NORMAL || bar->barType == SummaryBarType::PLAYER);
            EXPECT_EQ(NextLabel(), LanguageController::instance()->GetLocalizedString("TeamSummaryNextPlayer"));
        } else {
            for (const TeamRef& left : team->teamsData) EXPECT_LE(left->Position(), Panel()->maxWiningPosition);
        }
        room.BackKey();
        room.Frames(2);
        auto* pause = engine::FindObjectOfType<PausePanelController>(true);
        // The pause panel may be absent or merely hidden; both count as no pause.
        EXPECT_TRUE(!pause || !pause->gameObject()->activeInHierarchy()) << "no pause over the results";
        // Stops the test here if the team is out, since the button would then start a new
        // competition and the remaining jumps would not be its second series.
        if (jump == 3) {
            ASSERT_EQ(Panel()->nextAction, UI_TeamSummaryController::NextAction::NextPlayer) << "the team made the cut";
        }
        // After the last jump the button is left alone, as it then leads to the podium and is
        // pressed after the loop.
        if (jump < 7) {
            Panel()->NextPlayerButton->onClick.Invoke();
            room.Frames(30);
            EXPECT_FALSE(Panel()->Shown());
        }
    }
    EXPECT_EQ(Panel()->nextAction, UI_TeamSummaryController::NextAction::Podium);
    EXPECT_EQ(NextLabel(), LanguageController::instance()->GetLocalizedString("NextButton"));
    Panel()->NextPlayerButton->onClick.Invoke();
    room.Frames(90);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, UI_TeamSummaryController::kPodiumScene);
    // The award was given by the podium scene on opening, not by the results panel.
    EXPECT_TRUE(Team()->Awarded());
}

// The panel on a fixture: the player's team and the bot teams with set member scores after the
// last member of a series (the team's rows as the competition would hold them).
class TeamResultsPanelTest : public TeamResultsTest {
public:
    // The base class is constructed first, so the data folders are set before the driver starts
    // the room.
    TeamResultsPanelTest() : room(Options()) { room.Frames(2); }

    // Member scores of each team in list order (the player's team first); the last member's turn.
    std::shared_ptr<TeamGameInfo> Fixture(RoundType round, const std::vector<float>& teamScores) {
        auto team = Team();
        team->roundType = round;
        team->currentTeamPlayerID = 3;
        // Sorts a copy, which leaves the competition's own list in its order. The player's team
        // goes first and the bots follow by ID, so score 0 is always the player's and the rest are
        // predictable.
        std::vector<TeamRef> order = team->teamsData;
        std::stable_sort(order.begin(), order.end(), [&](const TeamRef& a, const TeamRef& b) {
            if ((a == team->localPlayerTeam) != (b == team->localPlayerTeam)) return a == team->localPlayerTeam;
            return a->ID() < b->ID();
        });
        // A team's sum is split evenly over its four members: 835 gives 208.75 each. Teams beyond
        // the end of the list get 0, so no score from the setup remains.
        for (size_t t = 0; t < order.size(); ++t)
            for (const PlayerScoreRef& row : order[t]->Players()) row->score = t < teamScores.size() ? teamScores[t] / 4 : 0;
        return team;
    }
    GameRoomDriver room;
};

TEST_F(TeamResultsPanelTest, TheCutDecidesTheButtonAndThePlayersBar) {
    struct Case {
        float own;  // the player's team sum against bot teams of 900, 890, ... 
        const char* label;
        UI_TeamSummaryController::NextAction action;
        SummaryBarType kind;
    } cases[] = {{835, "ButtonSeries2", UI_TeamSummaryController::NextAction::NextPlayer, SummaryBarType::PLAYER},
                 {825, "TeamModeSummary_TryAgainButton", UI_TeamSummaryController::NextAction::Retry,
                  SummaryBarType::PLAYERLOOSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The bots hold 900 down to 800 in steps of ten. With 835 seven of them are ahead, which
        // is place 8 and just inside the limit of 8. With 825 the bot on 830 is ahead as well, so
        // the team is ninth and out.
        std::vector<float> sums{c.own};
        for (int i = 0; i < 11; ++i) sums.push_back(900 - 10.0f * i);
        auto team = Fixture(RoundType::SERIES1, sums);
        Panel()->InitializeTeamsSummary(team, "DAGNY", 8);
        EXPECT_EQ(Panel()->nextAction, c.action);
        EXPECT_EQ(NextLabel(), LanguageController::instance()->GetLocalizedString(c.label));
        room.Frames(2);
        UI_SeriesTeamBarController* own = nullptr;
        for (auto* bar : Bars())
            if (bar->TeamNameText->text == "EAGLES") own = bar;
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->barType, c.kind);
        // When the player is out, the own bar gets its own kind and picture, while the last bar,
        // the bot on 800, is an ordinary loser's.
        if (c.kind == SummaryBarType::PLAYERLOOSE) {
            EXPECT_EQ(own->BarImage->sprite, own->DisQualifyLocalPlayerSprite);
            EXPECT_EQ(Bars().back()->barType, SummaryBarType::LOOSE);
        }
    }
}

// The final standings: medals for places 1, 2, 2, the number 4 after them; a bot team named like
// the player's drawn as the player's; whole scores without a decimal point.
TEST_F(TeamResultsPanelTest, FinalStandingsShowMedalsAndTheOwnTeamByName) {
    // Sorted, the sums are 420.5, 301, 301 and 250.25. The two equal teams share place 2, so place
    // 3 is skipped and the next one reads 4.
    auto team = Fixture(RoundType::SERIES2, {301.0f, 420.5f, 301.0f, 250.25f});
    team->teamsData[3]->Name("EAGLES");  // the bot team of 250.25
    Panel()->InitializeTeamsSummary(team, "DAGNY", team->getMaxWiningPosition());
    room.Frames(2);
    std::vector<UI_SeriesTeamBarController*> bars = Bars();
    ASSERT_GE(bars.size(), 4u);
    EXPECT_EQ(bars[0]->medalImage->sprite, bars[0]->goldMedal);
    EXPECT_EQ(bars[1]->medalImage->sprite, bars[1]->silverMedal);
    EXPECT_EQ(bars[2]->medalImage->sprite, bars[2]->silverMedal);
    EXPECT_FALSE(bars[1]->PositionText->gameObject()->activeSelf());
    EXPECT_FALSE(bars[3]->medalImage->gameObject()->activeSelf());
    EXPECT_EQ(bars[3]->PositionText->text, "4");
    EXPECT_EQ(bars[1]->TeamScoreText->text, "301");
    EXPECT_EQ(bars[0]->TeamScoreText->text, "420.5");
    // 250.25 lies exactly between two tenths and must be rounded up, not to the even 250.2.
    EXPECT_EQ(bars[3]->TeamScoreText->text, "250.3");
    EXPECT_EQ(bars[3]->barType, SummaryBarType::PLAYER) << "named like the player's team";
    EXPECT_EQ(Panel()->nextAction, UI_TeamSummaryController::NextAction::Podium);
}

// Try again: a fresh competition on the same hill, the room reloaded at once without the curtain.
TEST_F(TeamResultsPanelTest, TryAgainReloadsTheRoomOnAFreshCompetition) {
    // With 10 points the team is behind all eleven bots, so it is twelfth and the button offers a
    // retry.
    std::vector<float> sums{10};
    for (int i = 0; i < 11; ++i) sums.push_back(900 - 10.0f * i);
    auto before = Fixture(RoundType::SERIES1, sums);
    Panel()->InitializeTeamsSummary(before, "DAGNY", 8);
    ASSERT_EQ(Panel()->nextAction, UI_TeamSummaryController::NextAction::Retry);
    Panel()->NextPlayerButton->onClick.Invoke();
    room.Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, TeamGameController::teamSceneName);
    ASSERT_TRUE(Team());
    // The old competition is still held by before, so the new one can't happen to have the same
    // address.
    EXPECT_NE(Team(), before);
    EXPECT_EQ(Team()->currentTeamPlayerID, 0);
    EXPECT_EQ(Team()->roundType, RoundType::SERIES1);
}

// A summary whose distance does not read as a number enters nothing (logged) and the same member
// jumps again; an avatar naming no picture, or a path out of the data folder, draws the placeholder.
TEST_F(TeamResultsPanelTest, UnreadableInputEntersNothingAndNeverLeavesTheDataFolder) {
    // Starts capturing before the jump, so the message logged after Next is caught.
    engine::LogCapture log;
    ASSERT_TRUE(room.PlayJump());
    room.Frames(240);
    auto* summary = engine::FindObjectOfType<TeamJumpSummary>(true);
    ASSERT_NE(summary, nullptr);
    engine::GameObject* texts = engine::FindDeepChildObject(summary->gameObject(), "PlayerInfo");
    ASSERT_NE(texts, nullptr);
    // Overwrites the distance once the summary has filled it in and before Next reads it.
    texts->GetComponentsInChildren<engine::Text>(true)[JumpSummary::DISTANCE1]->text = "far";
    SummaryNext();
    // 150 frames are 2.5 s, well past the waiting time, so a results panel would have been visible
    // by now.
    room.Frames(150);
    EXPECT_TRUE(log.Contains("distance is not a number"));
    EXPECT_EQ(Team()->currentTeamPlayerID, 0);
    EXPECT_FLOAT_EQ(Team()->localPlayerTeam->GetPlayer(0)->score, 0);
    EXPECT_FALSE(Panel()->Shown());

    auto placeholder = engine::SpriteLibrary::Placeholder();
    // One name matches no picture and the other climbs out of the data folder; both must end at
    // the same placeholder.
    for (const char* avatar : {"no_such_helmet", "../../../etc/passwd"}) EXPECT_EQ(Panel()->GetPlayerHead(avatar), placeholder) << avatar;
    EXPECT_EQ(Panel()->GetPlayerHead("no_such_helmet"), Panel()->GetPlayerHead("no_such_helmet")) << "cached";
    // An index below zero or past the end gives null instead of reading outside the list.
    EXPECT_EQ(Panel()->GetPlayerScore(-1), nullptr);
    EXPECT_EQ(Panel()->GetPlayerScore(10000), nullptr);
}

// The position is 1 at the top and 0 at the bottom, so index 3 with a last index of 6 gives 1 -
// 3/6 = 0.5. A last index of 0 can't be divided by and gives the top.
TEST(SummaryScrollRect, ScrollsToTheTeamAndStaysAtTheTopWithOneTeam) {
    EXPECT_FLOAT_EQ(SummaryScrollRect::ScrollPosition(0, 11), 1);
    EXPECT_FLOAT_EQ(SummaryScrollRect::ScrollPosition(11, 11), 0);
    EXPECT_FLOAT_EQ(SummaryScrollRect::ScrollPosition(3, 6), 0.5f);
    EXPECT_FLOAT_EQ(SummaryScrollRect::ScrollPosition(0, 0), 1) << "one team: no divisor";
}

}  // namespace
