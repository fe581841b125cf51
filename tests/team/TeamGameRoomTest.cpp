/*
 * Plays the team room as a player would, through frames, buttons and the back key. BootTeam saves
 * four members and puts a competition into Globals; TeamGameController picks it up when the scene
 * opens, and the tests read both it and the objects on screen. One member's turn is PlayJump, 240
 * frames until the summary stands, then Next and 30 frames until the following member is at the
 * bench. A restart reloads the scene, so objects found before it must be looked up again.
 */
#include "team/room/TeamGameController.h"

#include <gtest/gtest.h>

#include "character/SkeletonAttachmentController.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameServices.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/jumper/JumperController.h"
#include "jump/room/PausePanelController.h"
#include "support/TempFolder.h"
#include "team/Team.h"
#include "team/TeamGameInfo.h"
#include "team/room/TeamJumpSummary.h"

namespace {

constexpr const char* kHill = "1000";

// The player's team of four, each member with other flight statistics, on the team hill.
void BootTeam(bool withCompetition) {
    game::Register();
    // A holder that is already there is kept, so booting does not lead to two sets of saved data.
    if (!UserPreferences::FindHolder())
        engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    UserPreferences* holder = UserPreferences::FindHolder();
    holder->EnsureLoaded();
    CompetitionTeamData& team = holder->playerData.teamData;
    team.teamName = "EAGLES";
    const char* names[] = {"ANNA", "BERIT", "CECILIE", "DAGNY"};
    for (int i = 0; i < 4; ++i) {
        team.teamMembers[i].teamMemberName = names[i];
        // Levels 2, 6, 10 and 14 give the members unlike carry forces, so a jumper set up from the
        // wrong member can be told apart.
        team.teamMembers[i].teamMemberJumperData.flightLevel = 2 + 4 * i;
        // Each member in a look of their own.
        team.teamMembers[i].teamMemberJumperData.head = 3 + i;
        team.teamMembers[i].teamMemberJumperData.torso = 5 + i;
        team.teamMembers[i].teamMemberJumperData.foot = 7 + i;
    }
    Globals::instance()->teamMode = true;
    // Null with teamMode still on is the state the last test needs: the team room opens with no
    // competition behind it.
    Globals::instance()->teamGameInfo = withCompetition ? TeamGameInfo::Create(kHill) : nullptr;
}

class TeamGameRoomTest : public testing::Test {
public:
    TeamGameRoomTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    }
    static GameRoomOptions Options(bool withCompetition = true) {
        // The flag is captured by value, since the driver gets the lambda only after this function
        // has returned.
        return {.scene = TeamGameController::teamSceneName, .hill = kHill, .boot = [withCompetition] { BootTeam(withCompetition); }};
    }
    static TeamGameController* Room() { return engine::FindObjectOfType<TeamGameController>(); }
    static TeamJumpSummary* Summary() { return engine::FindObjectOfType<TeamJumpSummary>(true); }
    static std::string LabelName() {
        engine::GameObject* label = engine::GameObject::Find("PlayerName");
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    // The summary's next, the waiting panel, then the results' button.
    static void Next(GameRoomDriver& room) {
        // A failed ASSERT leaves only this helper, not the test that called it. The pop-ups take
        // time to come in, so the results button is looked up 150 frames after the first click.
        engine::GameObject* panel = engine::GameObject::Find("UI_JumpSummaryTeamMode(Clone)");
        ASSERT_NE(panel, nullptr);
        engine::GameObject* next = engine::FindDeepChildObject(panel, "NextButton");
        ASSERT_NE(next, nullptr);
        next->GetComponent<engine::Button>()->onClick.Invoke();
        room.Frames(150);
        engine::GameObject* results = engine::GameObject::Find("NextPlayerButton");
        ASSERT_NE(results, nullptr);
        results->GetComponent<engine::Button>()->onClick.Invoke();
    }

    testing_support::TempFolder saves;
};

int CountNamed(const char* name) {
    int n = 0;
    for (engine::GameObject* o : engine::AllObjects())
        if (o->name() == name) ++n;
    return n;
}

// Eight member jumps through both series: each member comes to the bench with their own name and
// statistics, the summary counts the first series' points once and predicts the team's place.
TEST_F(TeamGameRoomTest, FourMembersJumpThroughBothSeriesThenTheMenu) {
    GameRoomDriver room(Options());
    room.Frames(2);
    TeamGameController* controller = Room();
    ASSERT_NE(controller, nullptr);
    std::shared_ptr<TeamGameInfo> team = controller->team;
    ASSERT_TRUE(team);
    EXPECT_GT(team->teamsData.size(), 1u) << "the bot teams joined";
    float carry[4] = {};
    for (int jump = 0; jump < 8; ++jump) {
        int member = jump % 4;
        SCOPED_TRACE(jump);
        EXPECT_EQ(team->currentTeamPlayerID, member);
        EXPECT_EQ(team->roundType, jump < 4 ? RoundType::SERIES1 : RoundType::SERIES2);
        EXPECT_EQ(LabelName(), team->GetCurrentHumanPlayer()->EntityName());
        // The first series notes each member's carry force and the second must find the same one,
        // which ties the statistics to the member and not to the jump's number.
        if (jump < 4) {
            carry[member] = room.jumper()->carryForceScale;
        } else {
            EXPECT_FLOAT_EQ(room.jumper()->carryForceScale, carry[member]);
        }
        // Read before the jump, as the turn that follows writes a new total. In the second series
        // it holds the first one's points: with 110 from there and 115 now, the summary has to
        // show 225.
        float firstSeries = team->GetCurrentHumanPlayer()->score;
        ASSERT_TRUE(room.PlayJump());
        room.Frames(240);
        TeamJumpSummary* summary = Summary();
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->InfoText(JumpSummary::NAME), team->GetCurrentHumanPlayer()->EntityName());
        EXPECT_FLOAT_EQ(summary->shownPoints, summary->totalPoints + (jump < 4 ? 0 : firstSeries));
        EXPECT_EQ(summary->InfoText(JumpSummary::PLACE),
                  std::to_string(team->PredictPosition(summary->lastDistance, summary->shownPoints)));
        if (jump >= 4) {
            EXPECT_TRUE(summary->GroupShown(2)) << "the second series' column";
        }
        Next(room);
        room.Frames(30);
    }
    EXPECT_NE(carry[0], carry[1]) << "member 2 jumps with member 2's statistics";
}

TEST_F(TeamGameRoomTest, HillJumperAndLinesAreMadeOnce) {
    GameRoomDriver room(Options());
    room.Frames(2);
    ASSERT_TRUE(room.PlayJump());
    room.Frames(240);
    Next(room);
    room.Frames(30);
    // The count is taken with the second member at the bench, as the label check shows, so a room
    // that built its objects anew for each member would give 2.
    for (const char* name : {"KPointObject", "RecordObject", "Jumper"}) EXPECT_EQ(CountNamed(name), 1) << name;
    EXPECT_EQ(LabelName(), "BERIT");
}

// The pause's restart reloads the room on a fresh team competition from the first member.
TEST_F(TeamGameRoomTest, PauseRestartGivesAFreshTeamCompetition) {
    GameRoomDriver room(Options());
    room.Frames(2);
    // The shared pointer keeps the old competition alive, so a new one cannot land at the same
    // address and be taken for it.
    std::shared_ptr<TeamGameInfo> before = Room()->team;
    ASSERT_TRUE(room.PlayJump());
    room.Frames(240);
    Next(room);
    room.Frames(30);
    // Restarting from member 1 matters: from member 0, the check for a return to the first member
    // would pass even if nothing was reset.
    ASSERT_EQ(before->currentTeamPlayerID, 1);
    room.BackKey();
    room.Frames(2);
    auto* pause = engine::FindObjectOfType<PausePanelController>(true);
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->restartButton, nullptr);
    pause->restartButton->onClick.Invoke();
    room.Frames(300);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, TeamGameController::teamSceneName);
    ASSERT_NE(Room(), nullptr);
    EXPECT_NE(Room()->team, before);
    EXPECT_EQ(Room()->team->currentTeamPlayerID, 0);
    EXPECT_EQ(LabelName(), "ANNA");
}

// Each member comes to the bench in their own helmet, suit and skis, as the development screen and
// the podium show them (the helmet in the player's gender).
TEST_F(TeamGameRoomTest, EachMemberJumpsInTheirOwnLooks) {
    GameRoomDriver room(Options());
    room.Frames(2);
    // Two members are enough: their ids are 3, 5, 7 and then 4, 6, 8, with none in common, so a
    // look left over from the member before or a swapped part shows at once.
    for (int member = 0; member < 2; ++member) {
        SCOPED_TRACE(member);
        ASSERT_EQ(Room()->team->currentTeamPlayerID, member);
        const engine::Skeleton* skeleton = room.jumper()->GetComponentInChildren<engine::SkeletonAnimation>()->skeleton();
        // An empty slot gives an empty name, so a missing part fails the comparison instead of
        // stopping on a null pointer.
        auto shown = [&](const char* slot) {
            const engine::Slot* s = skeleton->FindSlot(slot);
            return s && s->attachment ? s->attachment->name : std::string();
        };
        EXPECT_EQ(shown("a_head"), SkeletonAttachmentController::SkinPrefix(3 + member) + "a_head_male");
        EXPECT_EQ(shown("b_torso"), SkeletonAttachmentController::SkinPrefix(5 + member) + "b_torso");
        EXPECT_EQ(shown("c_l_ski"), SkeletonAttachmentController::SkinPrefix(7 + member) + "c_l_ski");
        ASSERT_TRUE(room.PlayJump());
        room.Frames(240);
        Next(room);
        room.Frames(30);
    }
}

// A stray load without a team competition reads no missing model: logged, then the menu.
TEST_F(TeamGameRoomTest, WithoutATeamCompetitionTheRoomGoesToTheMenu) {
    // The capture starts before the driver, or messages written while the room opens would be
    // missed.
    engine::LogCapture log;
    GameRoomDriver room(Options(false));
    room.Frames(300);
    EXPECT_TRUE(log.Contains("Team room opened without a team competition"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
}

}  // namespace
