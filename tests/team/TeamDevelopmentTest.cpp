/*
 * Runs the team development screen as its own scene and checks it against the player's record.
 * Tests open the scene, press buttons by tap or by direct call, let the animations run, and
 * compare both the widgets and the team data behind them. The screen works on the live record, so
 * several checks compare addresses rather than values. Selection and team edits are announced
 * through static events, which outlive a scene, so the listeners left after leaving are counted
 * too.
 */
#include "team/TeamDevelopment.h"

#include <gtest/gtest.h>

#include "character/room/DevelopmentPanels.h"
#include "character/room/InfoAboutBarData.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/WidgetAnimations.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "team/TeamEditCanvasController.h"
#include "team/TeamExp.h"
#include "tests/menu/MenuFixture.h"

namespace {

// The record gets points and money enough to buy a skill, and a team that already has a name. The
// last active menu is static, so it is reset both before and after each test.
class TeamDevelopmentTest : public MenuTest {
public:
    TeamDevelopmentTest() {
        LastActiveMenu::Set(LastActiveMenu::Menu::None);
        Holder().EnsureLoaded();
        Holder().playerData.jumperData.characterLevel = 15;
        Holder().playerData.teamData.teamName = "EAGLES";
        Holder().playerData.jumperData.unusedPoints = 50;
        Holder().playerData.money = 100000;
    }
    ~TeamDevelopmentTest() override { LastActiveMenu::Set(LastActiveMenu::Menu::None); }
    void Open() {
        engine.LoadScene(UI_TeamDevelopmentManager::kSceneName);
        Seconds(1);
    }
    // Looks the screen up anew at each call and needs it to exist, so it is for use after Open().
    UI_TeamDevelopmentManager& screen() { return *engine::FindObjectOfType<UI_TeamDevelopmentManager>(); }
    UI_SelectTeamPlayerButton& button(int i) { return *screen().teamPlayersButtons[static_cast<size_t>(i)]; }
    int ActiveCount() {
        int n = 0;
        for (auto* b : screen().teamPlayersButtons) n += b->IsActive() ? 1 : 0;
        return n;
    }
    void Click(const char* name) {
        auto* o = engine::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        Tap(o);
        Frames(2);
    }
    CompetitionTeamData& team() { return Holder().playerData.teamData; }
};

TEST_F(TeamDevelopmentTest, FirstRunSelectsMemberZeroAndEveryPressLeavesOneActive) {
    Open();
    ASSERT_EQ(screen().teamPlayersButtons.size(), 4u);
    EXPECT_TRUE(button(0).IsActive());
    EXPECT_EQ(ActiveCount(), 1);
    EXPECT_EQ(screen().selectedTeamMember, &team().teamMembers[0]);
    EXPECT_EQ(button(1).playerNameText->text, team().teamMembers[1].teamMemberName);
    // Pressing 1 twice in a row checks that a repeated press does not switch the member off.
    // Object names count from 1, so index 2 is TeamMemberButton3.
    for (int i : {2, 1, 1, 3, 0}) {
        Click(("TeamMemberButton" + std::to_string(i + 1)).c_str());
        Seconds(0.4);
        EXPECT_TRUE(button(i).IsActive());
        EXPECT_EQ(ActiveCount(), 1);
        // The address is compared: the selection must point into the saved record, or changes made
        // through it would be lost.
        EXPECT_EQ(screen().selectedTeamMember, &team().teamMembers[static_cast<size_t>(i)]);
    }
}

TEST_F(TeamDevelopmentTest, PressingTheActiveMemberAgainRaisesNothing) {
    Open();
    int raised = 0;
    auto id = TeamDevelopmentActions::OnPlayerSelected().Add([&](CompetitionTeamMemberData&) { ++raised; });
    // Opening the screen has already selected member 0, so this is a repeated press and must stay
    // silent.
    button(0).OnPlayerSelected();
    EXPECT_EQ(raised, 0);
    button(2).OnPlayerSelected();
    EXPECT_EQ(raised, 1);
    // The event is static and the listener holds a reference to a local counter, so it has to be
    // removed before the test ends.
    TeamDevelopmentActions::OnPlayerSelected().Remove(id);
}

TEST_F(TeamDevelopmentTest, TheLookHalfwayAndAtTheEnd) {
    Open();
    UI_SelectTeamPlayerButton& b = button(1);
    b.visibleOffset = {0, 0};
    b.invisibleOffset = {-40, 10};
    b.scaledAvatarSize = {2, 3, 1};
    b.increasedNameColor = {0, 0, 0, 1};
    // Half of the way from the invisible offset (-40, 10) to (0, 0) is (-20, 5). The avatar grows
    // from 1 towards (2, 3), giving 1.5 and 2, and the name goes from white to black, giving 0.5.
    b.SetAnimationValue(0.5f);
    EXPECT_FLOAT_EQ(b.activePanelRect->anchoredPosition.x, -20);
    EXPECT_FLOAT_EQ(b.activePanelRect->anchoredPosition.y, 5);
    EXPECT_FLOAT_EQ(b.activePanelImage->color.a, 0.5f);
    EXPECT_FLOAT_EQ(b.playerAvatarRect->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(b.playerAvatarRect->localScale().y, 2);
    EXPECT_FLOAT_EQ(b.playerNameText->color.r, 0.5f);
    b.OnPlayerSelected();
    // Selecting plays the same change to its end, so the values are now the full ones: alpha 1,
    // scale 2, colour 0.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(b.activePanelImage->color.a, 1);
    EXPECT_FLOAT_EQ(b.playerAvatarRect->localScale().x, 2);
    EXPECT_FLOAT_EQ(b.playerNameText->color.r, 0);
    // The one deselected goes back to the plain look.
    EXPECT_FLOAT_EQ(button(0).activePanelImage->color.a, 0);
    EXPECT_FLOAT_EQ(button(0).playerNameText->color.r, 1);
}

TEST_F(TeamDevelopmentTest, OutfitsThenSkillsWithinHalfASecondOpensOnlyOutfits) {
    Open();
    Click("OutfitsButton");
    // Each Click runs only two frames, so this press falls well within the half second after the
    // first one and must be dropped, not queued.
    Click("SkillsButton");
    Seconds(0.6);
    EXPECT_NE(engine::FindObjectOfType<UIOutfitsPanel>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<UISkillsPanel>(), nullptr);
}

TEST_F(TeamDevelopmentTest, ASkillBoughtForMemberTwoIsInItsRecordReadBackAndPanelCloseRefreshes) {
    Open();
    button(2).OnPlayerSelected();
    Seconds(0.4);
    // Both levels are kept from before the purchase, to show that the member gains one level and
    // the player's own jumper none.
    int playerLevel = Holder().playerData.jumperData.jumpLevel;
    int memberLevel = team().teamMembers[2].teamMemberJumperData.jumpLevel;
    screen().OnSkillsButtonPressed();
    Seconds(1.5);
    auto* panel = engine::FindObjectOfType<UISkillsPanel>();
    ASSERT_NE(panel, nullptr);
    InfoAboutBarData* jump = nullptr;
    for (auto* bar : panel->gameObject()->GetComponentsInChildren<InfoAboutBarData>())
        if (bar->fieldName == "jumpLevel") jump = bar;
    ASSERT_NE(jump, nullptr);
    // The bar must hold the member's own data and not a copy, or the purchase would not reach the
    // record.
    EXPECT_EQ(jump->jumperData, &team().teamMembers[2].teamMemberJumperData);
    jump->onBuy();
    Seconds(0.5);
    // Renamed behind the screen: the close refreshes the names.
    team().teamMembers[1].teamMemberName = "ZOFIA";
    PressBack();
    Seconds(1);
    EXPECT_EQ(button(1).playerNameText->text, "ZOFIA");
    // Saving comes first, since the second holder below loads its own data. The static pointer is
    // cleared in between so that the new object does not meet the old one there.
    Holder().Save(false);
    UserPreferences::userPreferences = nullptr;
    auto* readBack = engine::GameObject::Create("ReadBack")->AddComponent<UserPreferences>();
    readBack->EnsureLoaded();
    ASSERT_EQ(readBack->playerData.teamData.teamMembers.size(), 4u);
    EXPECT_EQ(readBack->playerData.teamData.teamMembers[2].teamMemberJumperData.jumpLevel, memberLevel + 1);
    EXPECT_EQ(readBack->playerData.jumperData.jumpLevel, playerLevel);
}

TEST_F(TeamDevelopmentTest, AnAcceptedEditRefreshesAndAfterLeavingNoListenerIsLeft) {
    Open();
    Click("EditTeamButton");
    Seconds(0.5);
    ASSERT_NE(engine::GameObject::Find(TeamEditCanvasController::kObjectName), nullptr);
    team().teamName = "FALCONS";
    team().teamMembers[0].teamMemberName = "ANNA";
    // The event is raised by hand after the data is changed, so this checks the screen's reaction
    // alone, without the editor's checks and storing.
    TeamEditCanvasController::OnTeamEdited().Invoke();
    EXPECT_EQ(button(0).playerNameText->text, "ANNA");
    EXPECT_EQ(engine::GameObject::Find("TeamName")->GetComponent<engine::Text>()->text, "FALCONS");
    size_t before = TeamEditCanvasController::OnTeamEdited().Count();
    engine.LoadScene("MainMenu");
    Seconds(0.5);
    // Leaving must take away at least one listener of the edit event, while the selection event
    // has to end up with none.
    EXPECT_LT(TeamEditCanvasController::OnTeamEdited().Count(), before);
    EXPECT_EQ(TeamDevelopmentActions::OnPlayerSelected().Count(), 0u);
}

TEST_F(TeamDevelopmentTest, LevelRingProgress) {
    EXPECT_FLOAT_EQ(UI_SetTeamLevel::Progress(150, 300), 0.5f);
    EXPECT_FLOAT_EQ(UI_SetTeamLevel::Progress(150, 0), 0);  // no next level
    // 450 of 300 would be 1.5 and is held at 1. A needed amount of 0 gives 0 instead of a
    // division.
    EXPECT_FLOAT_EQ(UI_SetTeamLevel::Progress(450, 300), 1);
    team().teamLevel = 3;
    team().currentExp = 150;
    auto& exp = *Globals::instance()->teamExpInfo;
    // A team at level 3 is measured against the entry for level 4: 150 of 300 points fill half the
    // ring.
    exp.levelExp = {{4, 300, 0}};
    Open();
    auto* level = engine::FindObjectOfType<UI_SetTeamLevel>();
    EXPECT_EQ(level->teamLevelText->text, "3");
    EXPECT_FLOAT_EQ(level->levelprogress->Progress(), 0.5f);
}

TEST_F(TeamDevelopmentTest, EscapeReturnsToTheMainMenusTeamsSection) {
    Open();
    PressBack();
    Seconds(3);
    EXPECT_EQ(engine.activeScene().name, "MainMenu");
    EXPECT_EQ(LastActiveMenu::LastMenuType(), LastActiveMenu::Menu::TeamMode);
}

}  // namespace
