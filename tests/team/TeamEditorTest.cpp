/*
 * Drives the team editor from the main menu as a player would, and checks what reaches the record
 * and the fake game server. Typed names stay in the fields until an accept passes all checks; then
 * they are stored, the edit event is raised and one upload is sent. Back drops them, but a picked
 * flag is stored at once. Which view the Teams tab opens depends on the level and on whether the
 * team has a name. The last tests cover the flag catalogue without a menu.
 */
#include "team/TeamEditCanvasController.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/server/HttpNetworkManager.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/UiWidgets.h"
#include "engine/io/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "fakes/FakeGameServer.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/sections/ComingPopUp.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamEditPickFlagCanvas.h"
#include "team/UI_TeamWorldsController.h"
#include "tests/menu/MenuFixture.h"

namespace {

using Menu = LastActiveMenu::Menu;
constexpr const char* kUpload = "UserRequests.php?t=21";

// Starts at level 15 with no team name, the state in which the Teams tab opens the editor.
// Accepted edits are counted through a listener on the static event. It captures this fixture, so
// the destructor has to remove it.
class TeamEditorTest : public MenuTest {
public:
    fakes::FakeGameServer server;

    TeamEditorTest() {
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        server.Script(kUpload, {200, "{}"});
        LastActiveMenu::Set(Menu::None);
        Holder().EnsureLoaded();
        Holder().playerData.userId = "1234567";
        Level(15);
        Holder().playerData.teamData.teamName.clear();
        edited_ = TeamEditCanvasController::OnTeamEdited().Add([this] { ++edits; });
    }
    ~TeamEditorTest() override {
        TeamEditCanvasController::OnTeamEdited().Remove(edited_);
        LastActiveMenu::Set(Menu::None);
    }
    void Level(int level) { Holder().playerData.jumperData.characterLevel = level; }
    CompetitionTeamData& team() { return Holder().playerData.teamData; }

    void OpenMenu() {
        engine.LoadScene("MainMenu");
        Seconds(0.8);
    }
    void PressTeamsTab() {
        Tap(engine::GameObject::Find("TeamsButton"));
        Seconds(0.4);
    }
    // Looks the object up by name at each call and gives null once the editor is closed, so a
    // result should not be kept across a closing.
    TeamEditCanvasController* editor() {
        auto* o = engine::GameObject::Find(TeamEditCanvasController::kObjectName);
        return o ? o->GetComponent<TeamEditCanvasController>() : nullptr;
    }
    // Relies on the level and the empty name set by the fixture. A test that gives the team a name
    // first has to open the editor another way.
    TeamEditCanvasController& OpenEditor() {
        OpenMenu();
        PressTeamsTab();
        EXPECT_NE(editor(), nullptr);
        return *editor();
    }
    // Must find the section while it is hidden too, because SectionShown() is asked in just that
    // state.
    UI_TeamWorldsController& section() { return *engine::FindObjectOfType<UI_TeamWorldsController>(true); }
    bool SectionShown() { return section().Shown(); }

    engine::InputField* NameField() { return editor()->look.input; }
    TeamEditCanvasMemberController& Member(int i) { return *editor()->teamMembers[i].get(); }
    // A tap into the field, the text typed, and Enter to end the edit.
    void Enter(engine::InputField* field, const std::string& text, bool clear = true) {
        // The order matters: the tap gives the field focus, the frame lets it take effect, and
        // only then is the old text cleared and the new one typed. Return ends the edit, which is
        // when the final checks of a name run.
        Tap(field->gameObject());
        Frames(1);
        if (clear) field->setText("");
        script.Type(text);
        Frames(2);
        script.PressKey(engine, engine::KeyCode::Return);
        Frames(1);
    }
    // An empty string means that the field is left as it is. To empty a field, call Enter with an
    // empty text.
    void FillAll(const std::string& name, const std::vector<std::string>& members) {
        if (!name.empty()) Enter(NameField(), name);
        for (size_t i = 0; i < members.size(); ++i)
            if (!members[i].empty()) Enter(Member(static_cast<int>(i)).look.input, members[i]);
    }
    void Accept() {
        Tap(engine::GameObject::Find("AcceptButton"));
        Frames(2);
    }
    // The placeholder tells a field that has no message object from one whose message is empty.
    std::string Message(TeamEditFieldLook& look) { return look.message ? look.message->text : "<none>"; }
    static std::string Localized(const std::string& id) { return UiWidgets::Text(id); }

    int edits = 0;

private:
    int edited_ = -1;
};

TEST_F(TeamEditorTest, EntryFollowsTheLevelAndTheTeamName) {
    // One level below the 15 that opens team mode: the tab still switches to the section, but
    // shows it locked.
    Level(14);
    OpenMenu();
    PressTeamsTab();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(section().locked());
    EXPECT_TRUE(SectionShown());
    EXPECT_TRUE(Globals::instance()->teamMode);
    auto* lockedCanvas = engine::GameObject::Find("LockedPanelContent")->GetComponent<engine::Canvas>();
    EXPECT_TRUE(lockedCanvas->enabled());
    // The level reached meanwhile opens team mode at the next load only.
    Level(15);
    Tap(engine::GameObject::Find("CareerButton"));
    Seconds(0.5);
    PressTeamsTab();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(section().locked());

    // Level 15 without a name: the editor, the section hidden; back returns to the career.
    OpenMenu();
    PressTeamsTab();
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(SectionShown());
    PressBack();
    Seconds(0.5);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(SectionShown());
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::Regions);
    EXPECT_TRUE(team().teamName.empty());
    // Waits for pending requests, so that an upload sent by mistake would have arrived before the
    // list is checked.
    Idle();
    EXPECT_TRUE(server.RequestsTo(kUpload).empty());

    // Accepting shows the section with the new team on its card.
    PressTeamsTab();
    FillAll("blue eagles", {"anna", "berit", "cecilie", "dagny"});
    Accept();
    Seconds(0.5);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(SectionShown());
    EXPECT_EQ(engine::GameObject::Find("TeamName")->GetComponent<engine::Text>()->text, "BLUE EAGLES");
    // With a name the tab shows the section at once.
    Tap(engine::GameObject::Find("CareerButton"));
    Seconds(0.5);
    PressTeamsTab();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(SectionShown());
}

TEST_F(TeamEditorTest, AcceptStoresUpperCaseNamesSendsTheTeamOnceAndSaves) {
    // Norway has the value 8 in the catalogue, which is the team_flag_id expected in the upload
    // below.
    team().teamFlag = CompetitionTeamFlags::Current().GetFlagData(TeamFlag::Norway);
    OpenEditor();
    FillAll("blue eagles", {"anna", "berit", "cecilie", "dagny"});
    EXPECT_EQ(NameField()->text(), "BLUE EAGLES");
    Accept();
    // A second press during the fade-out neither sends nor tells again.
    editor()->OnAcceptButtonPressed();
    editor()->OnBackAction();
    Seconds(0.4);
    EXPECT_EQ(editor(), nullptr);
    // One edit, although accept and back were both called again while the editor was fading out.
    // The upload count below holds the same rule for the server.
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(team().teamName, "BLUE EAGLES");
    EXPECT_EQ(team().teamMembers[0].teamMemberName, "ANNA");
    EXPECT_EQ(team().teamMembers[3].teamMemberName, "DAGNY");
    ASSERT_TRUE(Idle());
    auto uploads = server.RequestsTo(kUpload);
    ASSERT_EQ(uploads.size(), 1u);
    // Compared as raw text, so the order of the keys counts as well. Member names are not part of
    // this request.
    EXPECT_EQ(uploads[0].body, R"({"user_id":"1234567","ios":false,"team_name":"BLUE EAGLES","team_flag_id":8})");
    // The file holds the names.
    UserPreferences::FindHolder()->Save(false);
    PlayerDataNew saved = Holder().playerData;
    EXPECT_EQ(saved.teamData.teamMembers[1].teamMemberName, "BERIT");
}

TEST_F(TeamEditorTest, FieldsCheckTheirNamesAsTheyAreTyped) {
    OpenEditor();
    // Cut to 25 while typing.
    Enter(NameField(), std::string(30, 'x'));
    EXPECT_EQ(NameField()->text(), std::string(25, 'X'));
    // Never inside a character: 24 letters and a two-unit character do not fit 25 units.
    Enter(NameField(), std::string(24, 'a') + "\xF0\x9F\x8E\xBF");
    EXPECT_EQ(NameField()->text(), std::string(24, 'A'));

    // Names of four letters such as anna are accepted elsewhere in these tests, so ABC is one
    // short of the minimum. Single spaces inside a name are fine and count towards its length.
    struct Case {
        const char* name;
        const char* error;  // "" passes
    } names[] = {{" EAGLES", "NicknameValidation_SpaceOnBeginning"},
                 {"BLUE  EAGLES", "NicknameValidation_DoubleSpace"},
                 {"ABC", "NicknameValidation_MinLength"},
                 {"A B C D", ""}};
    for (const Case& c : names) {
        Enter(NameField(), c.name);
        EXPECT_EQ(editor()->isErrorField, *c.error != 0) << c.name;
        // A name that passes does not blank the message; the field goes back to its normal hint.
        EXPECT_EQ(Message(editor()->look), *c.error ? Localized(c.error) : Localized("TeamEditCanvas_EditNameInfo")) << c.name;
        Enter(Member(0).look.input, c.name);
        EXPECT_EQ(Member(0).isErrorField, *c.error != 0) << "member " << c.name;
    }
    // The minimum length is checked when editing ends, not while typing.
    Tap(Member(1).look.input->gameObject());
    Frames(1);
    Member(1).look.input->setText("");
    script.Type("abc");
    Frames(2);
    EXPECT_FALSE(Member(1).isErrorField);
    script.PressKey(engine, engine::KeyCode::Return);
    Frames(1);
    EXPECT_TRUE(Member(1).isErrorField);
}

TEST_F(TeamEditorTest, EqualMemberNamesAreMarkedTogetherAndClearedTogether) {
    OpenEditor();
    Enter(Member(0).look.input, "eagle");
    // Typed in the other case on purpose: names are turned to upper case, so both fields hold
    // EAGLE and count as equal.
    Enter(Member(2).look.input, "EAGLE");
    EXPECT_TRUE(Member(0).isNameDuplicate);
    EXPECT_TRUE(Member(2).isNameDuplicate);
    EXPECT_FALSE(Member(1).isNameDuplicate);
    EXPECT_EQ(Message(Member(0).look), Localized("TeamEditCanvas_DuplicatedNicknames"));
    // Only field 2 is changed, yet field 0 must lose its mark and its error as well. A change in
    // one field therefore has to bring the others up to date.
    Enter(Member(2).look.input, "hawk");
    EXPECT_FALSE(Member(0).isNameDuplicate);
    EXPECT_FALSE(Member(2).isNameDuplicate);
    EXPECT_FALSE(Member(0).isErrorField);
    // Empty fields are never duplicates.
    Enter(Member(0).look.input, "");
    Enter(Member(2).look.input, "");
    EXPECT_FALSE(Member(0).isNameDuplicate);
}

TEST_F(TeamEditorTest, RefusedAcceptsShowEveryErrorAndStoreNothing) {
    OpenEditor();
    std::vector<std::string> before;
    // Members already have names before the first edit, so they are copied here to show that a
    // refused accept leaves them untouched.
    for (auto& m : team().teamMembers) before.push_back(m.teamMemberName);
    Enter(Member(1).look.input, "");  // one member emptied
    // Two fields are empty now, the team name from the fixture and member 1. Both must be marked
    // by the same accept, so the check may not stop at the first error, and member 0 keeps its
    // hint.
    Accept();
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(Message(editor()->look), Localized("TeamEditCanvas_EmptyField"));
    EXPECT_EQ(Message(Member(1).look), Localized("TeamEditCanvas_EmptyField"));
    EXPECT_EQ(Message(Member(0).look), Localized("TeamEditCanvas_EditNameInfo"));
    EXPECT_EQ(edits, 0);
    EXPECT_TRUE(team().teamName.empty());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(team().teamMembers[i].teamMemberName, before[i]);
    // A duplicate blocks too.
    FillAll("eagles", {"anna", "anna", "cecilie", "dagny"});
    Accept();
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(edits, 0);
    Idle();
    EXPECT_TRUE(server.RequestsTo(kUpload).empty());
}

TEST_F(TeamEditorTest, BackLeavesTheSavedNamesAndSendsNothing) {
    team().teamName = "OLD NAME";
    team().teamMembers[0].teamMemberName = "OLA";
    LastActiveMenu::Set(Menu::None);
    OpenMenu();
    // The team has a name, so the tab would show the section; the editor is opened directly
    // instead.
    TeamEditCanvasController::Open();
    Frames(2);
    EXPECT_EQ(NameField()->text(), "OLD NAME");
    EXPECT_EQ(Member(0).look.input->text(), "OLA");
    // These names live only in the fields. Without an accept they must not replace OLD NAME and
    // OLA in the record.
    Enter(NameField(), "new name");
    Enter(Member(0).look.input, "kari");
    PressBack();
    Seconds(0.4);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(team().teamName, "OLD NAME");
    EXPECT_EQ(team().teamMembers[0].teamMemberName, "OLA");
    EXPECT_EQ(edits, 0);
    Idle();
    EXPECT_TRUE(server.RequestsTo(kUpload).empty());
}

TEST_F(TeamEditorTest, PickerMarksTheChosenFlagStoresAPressAtOnceAndKeepsItAfterBack) {
    team().teamFlag = CompetitionTeamFlags::Current().GetFlagData(TeamFlag::USA);
    OpenEditor();
    Tap(engine::GameObject::Find("FlagButton"));
    Seconds(0.3);
    auto* picker = engine::FindObjectOfType<TeamEditPickFlagCanvas>();
    ASSERT_NE(picker, nullptr);
    auto cells = picker->gameObject()->GetComponentsInChildren<TeamEditPickFlagElement>();
    // One cell for each of the sixteen countries, not for the whole catalogue of twenty flags.
    ASSERT_EQ(cells.size(), 16u);
    // Collects the cells afresh at each call and returns all marked ones, so a mark left on the
    // old flag would show up as a second name.
    auto marked = [&] {
        std::vector<std::string> out;
        for (auto* c : picker->gameObject()->GetComponentsInChildren<TeamEditPickFlagElement>())
            if (c->selectionImage->enabled()) out.push_back(CompetitionTeamFlags::Name(c->flagData.type));
        return out;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"USA"});
    // USA has the value 14, so the list opens at 14 / 16 = 0.875 of its width, with the chosen
    // flag in view.
    EXPECT_NEAR(picker->scroll->horizontalNormalizedPosition(), 0.875f, 0.01f);
    // The picker has no back key: back closes the editor below it only.
    picker->scroll->setHorizontalNormalizedPosition(0);
    Frames(1);
    Tap(engine::GameObject::Find("Flag_Finland"));
    Frames(1);
    EXPECT_EQ(marked(), std::vector<std::string>{"Finland"});
    // Checked before any accept: the press alone changes the record and the picture in the editor,
    // and the picker then closes by itself.
    EXPECT_EQ(team().teamFlag->type, TeamFlag::Finland);
    EXPECT_EQ(editor()->flagImage->sprite->name, "curved_Finland");
    Seconds(0.4);
    EXPECT_EQ(engine::FindObjectOfType<TeamEditPickFlagCanvas>(), nullptr);
    PressBack();
    Seconds(0.4);
    // Back throws away typed names, but the flag was already stored and is not put back to USA.
    EXPECT_EQ(team().teamFlag->type, TeamFlag::Finland);
}

TEST_F(TeamEditorTest, ManagementButtonOpensTheDevelopmentScreen) {
    // With a name set, the tab leads to the section, where the management button is, and not to
    // the editor.
    team().teamName = "EAGLES";
    OpenMenu();
    PressTeamsTab();
    ASSERT_TRUE(SectionShown());
    Tap(engine::GameObject::Find("TeamManagementButton"));
    Seconds(3);
    EXPECT_EQ(engine.activeScene().name, "TeamDevelopment");
    EXPECT_EQ(engine::GameObject::Find(ComingPopUp::kObjectName), nullptr);
}

}  // namespace

// ---- the catalogue

TEST(CompetitionTeamFlags, LooksUpByValueAndListsTheUnlockedInTheirOrder) {
    CompetitionTeamFlags flags = CompetitionTeamFlags::Default();
    EXPECT_EQ(flags.GetFlagData(8)->type, TeamFlag::Norway);
    EXPECT_EQ(flags.GetFlagData(104)->type, TeamFlag::AllStars);
    // The countries take the values 0 to 15, so 16 is the first one past them. It gives an empty
    // result, as -1 does, and callers have to test for that.
    EXPECT_FALSE(flags.GetFlagData(16));
    EXPECT_FALSE(flags.GetFlagData(-1));
    // The result follows the order of the ids passed in, not that of the catalogue. 50 matches no
    // flag and is left out, so four ids give three flags.
    auto list = flags.GetUnlockedFlagsDataList({14, 50, 0, 101});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].type, TeamFlag::USA);
    EXPECT_EQ(list[1].type, TeamFlag::Austria);
    EXPECT_EQ(list[2].type, TeamFlag::Banana);
    // No catalogue flag among them: the sixteen countries.
    EXPECT_EQ(flags.GetUnlockedFlagsDataList({200, 300}).size(), 16u);
    EXPECT_EQ(flags.GetUnlockedFlagsDataList({}).size(), 16u);
}

TEST(CompetitionTeamFlags, PickerPositionIsTheValueOverTheCountKeptInItsRange) {
    // The value is divided by the count and held between 0 and 1: 102 / 16 = 6.375 becomes 1. A
    // count of 0 gives 0 instead of a division.
    EXPECT_FLOAT_EQ(CompetitionTeamFlags::PickerPosition(14, 16), 0.875f);
    EXPECT_FLOAT_EQ(CompetitionTeamFlags::PickerPosition(0, 16), 0.0f);
    EXPECT_FLOAT_EQ(CompetitionTeamFlags::PickerPosition(102, 16), 1.0f);
    EXPECT_FLOAT_EQ(CompetitionTeamFlags::PickerPosition(3, 0), 0.0f);
}

TEST(CompetitionTeamFlags, AssetSkipsUnknownAndRepeatedFlagsAndFallsBackWhenUnreadable) {
    auto flags = CompetitionTeamFlags::Parse(R"({"flags":[
        {"type":"Norway","curvedSprite":"c1","straightSprite":"s1"},
        {"type":"Atlantis","curvedSprite":"c2","straightSprite":"s2"},
        {"type":"Norway","curvedSprite":"c3","straightSprite":"s3"},
        {"type":"Poland","curvedSprite":"c4"}]})");
    // Of four entries two remain. Atlantis is no known flag, and the second Norway is dropped in
    // favour of the first, which keeps c1. A missing sprite name does not cost the entry its
    // place; it reads as empty.
    ASSERT_EQ(flags.flags.size(), 2u);
    EXPECT_EQ(flags.GetFlagData(TeamFlag::Norway)->curvedSprite, "c1");
    EXPECT_EQ(flags.GetFlagData(TeamFlag::Poland)->straightSprite, "");
    // Text that cannot be parsed and a list without a single known flag end the same way, with the
    // built-in twenty, so the catalogue is not left empty.
    EXPECT_EQ(CompetitionTeamFlags::Parse("not json").flags.size(), 20u);
    EXPECT_EQ(CompetitionTeamFlags::Parse(R"({"flags":[{"type":"Atlantis"}]})").flags.size(), 20u);
    // The packaged asset names all twenty, each with both pictures.
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    auto packaged = CompetitionTeamFlags::Load();
    ASSERT_EQ(packaged.flags.size(), 20u);
    for (const auto& f : packaged.flags) {
        // A sprite is looked for by its description file, so a misspelt name in the asset fails
        // here with the name printed.
        EXPECT_TRUE(engine::Resources::Exists("Sprites/" + f.curvedSprite + ".json")) << f.curvedSprite;
        EXPECT_TRUE(engine::Resources::Exists("Sprites/" + f.straightSprite + ".json")) << f.straightSprite;
    }
}
