#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sound/AudioController.h"
#include "core/state/LastActiveMenu.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "modes/ModesTemplates.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/overlay/OverlayButtonAnimator.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/MenuSection.h"
#include "tests/menu/MenuFixture.h"

namespace {

using Kind = MenuSections::Kind;
using Menu = LastActiveMenu::Menu;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A section that writes each call into the log, its slide lasting `slide` seconds.
template <class Base>
class Recording : public Base {
public:
    std::string tag;
    // Stays 0 unless registration sets it, which makes the section count as settled as soon as it
    // is faded in.
    float slide = 0;
    double endsAt = 0;
    // Does what the overlay and the tests rely on: it makes the section visible and starts the
    // clock for its slide. With a slide of 0.4 s a section faded in at 2.0 s reports its animation
    // as ended from 2.4 s on.
    void FadeIn() override {
        Log().push_back(tag + ".FadeIn");
        if (auto* c = this->template GetComponent<engine::Canvas>()) c->setEnabled(true);
        endsAt = engine::Time::time() + slide;
    }
    // Hides the canvas at once and leaves endsAt alone, so a section faded out during its slide
    // still reports it as running until the time is up.
    void FadeOut() override {
        Log().push_back(tag + ".FadeOut");
        if (auto* c = this->template GetComponent<engine::Canvas>()) c->setEnabled(false);
    }
    // A section that was never faded in has endsAt at 0 and so counts as ended.
    bool IsAnimationEnded() const override { return engine::Time::time() >= endsAt; }
};
// The region goes into the log along with the call, which lets the restore test see that the
// remembered region was passed on.
struct RecCareer : Recording<CareerSection> {
    void OnCompetitionButtonPressed() override { Log().push_back("career.Competitions"); }
    bool SelectCountry(int region) override {
        Log().push_back("career.SelectCountry " + std::to_string(region));
        return false;
    }
};
struct RecRivalry : Recording<RivalrySection> {
    void onClickHotSeat() override { Log().push_back("rivalry.HotSeat"); }
    void OnClickFbGame() override { Log().push_back("rivalry.FbGame"); }
    void OnOnlineTournamentsPressed() override { Log().push_back("rivalry.OnlineTournaments"); }
};
// Logs its region like the career does, but under its own tag, so a team selection cannot be
// mistaken for a career one.
struct RecTeams : Recording<TeamsSection> {
    bool OnCountrySelected(int region) override {
        Log().push_back("teams.Select " + std::to_string(region));
        return false;
    }
};
// The map and the chests need nothing beyond the two fades, so the plain section base is enough
// for them.
struct RecMap : Recording<MenuSection> {};
struct RecChests : Recording<MenuSection> {};

template <class T>
void RegisterRecording(Kind kind, const char* tag, float slide) {
    // The captures are copies because the registry calls this function later, when the scene
    // loads. The tag is a bare pointer, so it must be given as a literal.
    MenuSections::Register(kind, [kind, tag, slide](engine::Transform* parent) {
        // Named as the registry names this kind, because Shown finds the section by that name.
        engine::GameObject* root = engine::GameObject::CreateUI(MenuSections::ObjectName(kind), parent);
        // Starts disabled, so an enabled canvas proves that FadeIn was called.
        root->AddComponent<engine::Canvas>()->setEnabled(false);
        auto* s = root->AddComponent<T>();
        s->tag = tag;
        s->slide = slide;
        return root;
    });
}

// Notes scene changes and quits instead of carrying them out, so the menu stays loaded and can be
// pressed again.
struct RecordingServices : MenuServices {
    std::vector<std::string> scenes;
    int quits = 0;
    void StartLoadingCanvasAnimation(const std::string& scene) override { scenes.push_back(scene); }
    void Quit() override { ++quits; }
};

}  // namespace

class MainMenuTest : public MenuTest {
public:
    // The test keeps its own share of the services, so it can read the counts while the menu uses
    // the same object.
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    MainMenuTest() {
        LastActiveMenu::Set(Menu::None);
        MenuServices::Install(services);
        // The slide lengths matter to the tests: 0.4 s is the longest, so a wait of 0.5 s or more
        // is past any of them.
        RegisterRecording<RecCareer>(Kind::Career, "career", 0.4f);
        RegisterRecording<RecMap>(Kind::CareerMap, "map", 0);
        RegisterRecording<RecChests>(Kind::Chests, "chests", 0.2f);
        RegisterRecording<RecRivalry>(Kind::Rivalry, "rivalry", 0.4f);
        RegisterRecording<RecTeams>(Kind::Teams, "teams", 0);
    }
    ~MainMenuTest() override {
        for (Kind k : {Kind::Career, Kind::CareerMap, Kind::Chests, Kind::Rivalry, Kind::Teams}) MenuSections::Register(k, nullptr);
        LastActiveMenu::Set(Menu::None);
        Log().clear();
    }
    void Open() {
        engine.LoadScene("MainMenu");
        // Outlasts the career's opening slide of 0.4 s; a tab pressed earlier would be refused.
        Seconds(0.6);
    }
    MainMenuOverlayController& overlay() { return *engine::FindObjectOfType<MainMenuOverlayController>(); }
    OverlayButtonAnimator& tab(const char* name) {
        return *engine::GetComponentFromNamedChild<OverlayButtonAnimator>(overlay().gameObject(), name);
    }
    // Also false when the section's object does not exist, so a false result does not prove that
    // the section was built.
    bool Shown(Kind kind) {
        auto* o = engine::GameObject::Find(MenuSections::ObjectName(kind));
        return o && o->GetComponent<engine::Canvas>()->enabled();
    }
    void Press(const char* tabName) { Tap(tab(tabName).gameObject()); }
};

TEST_F(MainMenuTest, FirstVisitOpensTheCareerWithItsTabActiveAtOnce) {
    Open();
    EXPECT_TRUE(Shown(Kind::Career));
    EXPECT_EQ(tab("CareerButton").animationState, 1);
    EXPECT_EQ(tab("RivalryButton").animationState, 0);
    // The remembered menu was None before the load, so this shows that opening the career also
    // records it.
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::Regions);
}

// Loads the menu once for each remembered value. The career fades in first in every case, and the
// listed calls follow when another section or a sub-screen is restored. The remembered value
// survives the load, apart from None, which becomes Regions.
TEST_F(MainMenuTest, RestoreReopensTheSectionLastLeft) {
    struct Case {
        Menu last;
        std::vector<std::string> calls;  // beyond the career's own opening FadeIn
        const char* activeTab;
        Menu after;
    } cases[] = {
        {Menu::Map, {"career.SelectCountry 7"}, "CareerButton", Menu::Map},
        {Menu::Regions, {}, "CareerButton", Menu::Regions},
        {Menu::Competitions, {"career.Competitions"}, "CareerButton", Menu::Competitions},
        {Menu::RankingRivalry, {"rivalry.FadeIn", "career.FadeOut", "map.FadeOut", "chests.FadeOut", "teams.FadeOut"}, "RivalryButton", Menu::RankingRivalry},
        {Menu::FriendsRivalry, {"rivalry.FadeIn", "career.FadeOut", "map.FadeOut", "chests.FadeOut", "teams.FadeOut"}, "RivalryButton", Menu::FriendsRivalry},
        {Menu::HotSeat, {"rivalry.FadeIn", "career.FadeOut", "map.FadeOut", "chests.FadeOut", "teams.FadeOut", "rivalry.HotSeat"}, "RivalryButton", Menu::HotSeat},
        {Menu::Facebook, {"rivalry.FadeIn", "career.FadeOut", "map.FadeOut", "chests.FadeOut", "teams.FadeOut", "rivalry.FbGame"}, "RivalryButton", Menu::Facebook},
        {Menu::OnlineTournaments, {"rivalry.FadeIn", "career.FadeOut", "map.FadeOut", "chests.FadeOut", "teams.FadeOut", "rivalry.OnlineTournaments"}, "RivalryButton", Menu::OnlineTournaments},
        {Menu::ChestsShop, {"career.FadeOut", "map.FadeOut", "teams.FadeOut", "chests.FadeIn"}, "ChestsButton", Menu::ChestsShop},
        {Menu::ChestsEquipment, {"career.FadeOut", "map.FadeOut", "teams.FadeOut", "chests.FadeIn"}, "ChestsButton", Menu::ChestsEquipment},
        {Menu::TeamMode, {"teams.FadeIn", "career.FadeOut", "rivalry.FadeOut", "map.FadeOut", "chests.FadeOut"}, "TeamsButton", Menu::TeamMode},
        {Menu::TeamMap, {"teams.Select 7", "career.FadeOut"}, "TeamsButton", Menu::TeamMap},
        {Menu::None, {}, "CareerButton", Menu::Regions},
    };
    for (const auto& c : cases) {
        LastActiveMenu::Set(c.last);
        // The region has to be in place before the load, as the map cases pass it on: TeamMap
        // gives career.FadeIn, teams.Select 7, career.FadeOut.
        Globals::instance()->lastActiveMapRegion = 7;
        Log().clear();
        Open();
        std::vector<std::string> expected{"career.FadeIn"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(Log(), expected) << static_cast<int>(c.last);
        EXPECT_EQ(tab(c.activeTab).animationState, 1) << static_cast<int>(c.last);
        EXPECT_EQ(LastActiveMenu::LastMenuType(), c.after) << static_cast<int>(c.last);
    }
}

// The cases form one walk through the menu, so each depends on the section the one before it left
// open. Chests logs rivalry.FadeOut first when coming from rivalry but not when coming from the
// career; inserting or moving a case changes what its neighbours should expect.
TEST_F(MainMenuTest, EachSwitchTellsTheSectionsInItsOrder) {
    Open();
    struct Case {
        const char* tab;
        std::vector<std::string> calls;
        Menu last;
    } cases[] = {
        {"RivalryButton", {"rivalry.FadeIn", "career.FadeOut", "map.FadeOut", "chests.FadeOut", "teams.FadeOut"}, Menu::Regions},
        {"ChestsButton", {"rivalry.FadeOut", "career.FadeOut", "map.FadeOut", "teams.FadeOut", "chests.FadeIn"}, Menu::Regions},
        {"TeamsButton", {"teams.FadeIn", "career.FadeOut", "rivalry.FadeOut", "map.FadeOut", "chests.FadeOut"}, Menu::TeamMode},
        {"CareerButton", {"career.FadeIn", "chests.FadeOut", "map.FadeOut", "teams.FadeOut"}, Menu::Regions},
        {"ChestsButton", {"career.FadeOut", "map.FadeOut", "teams.FadeOut", "chests.FadeIn"}, Menu::Regions},
        {"RivalryButton", {"rivalry.FadeIn", "career.FadeOut", "map.FadeOut", "chests.FadeOut", "teams.FadeOut"}, Menu::Regions},
        {"CareerButton", {"rivalry.FadeOut", "career.FadeIn", "chests.FadeOut", "map.FadeOut", "teams.FadeOut"}, Menu::Regions},
    };
    for (const auto& c : cases) {
        Log().clear();
        Press(c.tab);
        // Lets the slide finish, or the next press would be refused and its log would stay empty.
        Seconds(0.5);
        EXPECT_EQ(Log(), c.calls) << c.tab;
        EXPECT_EQ(LastActiveMenu::LastMenuType(), c.last) << c.tab;
        EXPECT_EQ(tab(c.tab).animationState, 1) << c.tab;
    }
}

TEST_F(MainMenuTest, GuardsRefuseWithoutASoundAndTheTeamsTabRunsAgain) {
    Open();
    // Counts the sources that are playing the switch sound at this moment, so it must be asked
    // within a few frames of the press.
    auto switchSounds = [] {
        int n = 0;
        for (auto* s : AudioController::instance()->GetSounds())
            if (s->clip && s->clip->name() == MainMenuOverlayController::kSwitchSound && s->isPlaying()) ++n;
        return n;
    };
    Press("RivalryButton");
    Frames(2);
    EXPECT_EQ(switchSounds(), 1);
    // Only about 0.1 s of the 0.4 s slide has passed, so the chests press comes while switching is
    // still barred.
    Seconds(0.1);
    Log().clear();
    Press("ChestsButton");  // the rivalry section is still sliding in
    Frames(2);
    EXPECT_TRUE(Log().empty());
    Seconds(0.5);
    // The shown section's own tab does nothing; teams re-runs its switch with the sound.
    Log().clear();
    Press("RivalryButton");
    Frames(2);
    EXPECT_TRUE(Log().empty());
    Press("TeamsButton");
    Seconds(0.3);
    Press("TeamsButton");
    Frames(2);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "teams.FadeIn"), 2);
    EXPECT_GE(switchSounds(), 1);
}

TEST_F(MainMenuTest, EscapeQuitsFromEverySection) {
    Open();
    int quits = 0;
    for (const char* t : {"RivalryButton", "ChestsButton", "TeamsButton", "CareerButton"}) {
        Press(t);
        Seconds(0.5);
        PressBack();
        Frames(1);
        // The count runs on across the tabs, so each press of the key must add exactly one quit.
        EXPECT_EQ(services->quits, ++quits) << t;
    }
}

TEST_F(MainMenuTest, TwoDevelopmentPressesMakeOneSceneChange) {
    // Gives the name a registered scene with an empty builder. The scene is never entered, since
    // the recording services only note the request.
    engine::Engine::RegisterScene(MainMenuOverlayController::kDevelopmentScene, [] {});
    Open();
    engine::GameObject* button = engine::FindDeepChildObject(overlay().gameObject(), "DevelopmentButton");
    Tap(button);
    Frames(1);
    // The button is still there because nothing was loaded, so it is the menu that has to drop
    // this second request.
    Tap(button);
    Frames(1);
    EXPECT_EQ(services->scenes, std::vector<std::string>{MainMenuOverlayController::kDevelopmentScene});
}

TEST_F(MainMenuTest, AMissingScreenOpensAComingPopUpOnTheBackKeyStack) {
    // Must come before Open, since the sections are built while the scene loads. The real section
    // is needed for its tournaments button.
    MenuSections::Register(Kind::Rivalry, nullptr);  // the menu's own rivalry section
    Open();
    Press("RivalryButton");
    Seconds(0.5);
    Tap(engine::GameObject::Find("OnlineTournamentsButton"));
    Frames(2);
    engine::GameObject* popUp = engine::GameObject::Find(ComingPopUp::kObjectName);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(popUp, "TitleText")->text, "Online tournaments");
    // The pop-up lies on top and closes on the key. The quit count of 0 shows that the press did
    // not also reach the overlay.
    PressBack();
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find(ComingPopUp::kObjectName), nullptr);
    EXPECT_EQ(services->quits, 0) << "the pop-up took the key";
    // The back arrow returns to the career.
    Tap(engine::GameObject::Find("BackArrow"));
    Seconds(0.5);
    EXPECT_TRUE(Shown(Kind::Career));
    EXPECT_FALSE(Shown(Kind::Rivalry));
}

// The room is counted in characters, not bytes, and the three dots use up part of it. The
// 16-character name with room for 12 keeps 9 and the dots, and the Japanese one with room for 6
// keeps 3. With room for 2 there is no place for dots, so the name is just cut, and 0 gives an
// empty string.
TEST(MainMenuNames, FittingCutsBetweenWholeCharacters) {
    struct Case {
        std::string name;
        int fits;
        std::string shown;
    } cases[] = {{"Adam Malysz", 20, "Adam Malysz"},
                 {"Kamil Stochowski", 12, "Kamil Sto..."},
                 {"Kamil Stochowski", 16, "Kamil Stochowski"},
                 {"Łukasz Żółćmański", 10, "Łukasz ..."},
                 {"ジャンプ大好きな選手", 6, "ジャン..."},
                 {"Ola", 2, "Ol"},
                 {"Ola", 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(MainMenuOverlayController::FitName(c.name, c.fits), c.shown) << c.name;
}

// Fitting applies to the shown text alone; the player's record must keep the whole name.
TEST_F(MainMenuTest, ALongNameShowsFittedAndStaysWholeInTheRecord) {
    Holder().playerData.playerName = "Bartholomew Maximilian Featherstonehaugh";
    Open();
    auto* text = engine::GameObject::Find("PlayerName")->GetComponent<engine::Text>();
    EXPECT_NE(text->text, Holder().playerData.playerName);
    EXPECT_EQ(text->text.substr(text->text.size() - 3), "...");
    // The width is measured in the label's own font, with 20 units of leeway over its rectangle.
    EXPECT_LE(text->MeasureWidth(text->text), text->rectTransform()->rect().width + 20);
    EXPECT_EQ(Holder().playerData.playerName, "Bartholomew Maximilian Featherstonehaugh");
}

// A plain load reaches the real menu (the prize scene's Next is tested with the prize scene).
TEST_F(MenuTest, RoadsBackEndInTheMainMenu) {
    ModesTemplates::Register();
    for (const char* scene : {"MainMenu"}) {
        engine.LoadScene(scene);
        Seconds(0.5);
        EXPECT_EQ(engine.activeScene().name, "MainMenu") << scene;
        EXPECT_NE(engine::FindObjectOfType<MainMenuOverlayController>(), nullptr) << scene;
    }
}
