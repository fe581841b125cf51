// The tournament info panel, the trophies and the state buttons, built from their templates and
// driven through the frame loop.
#include <chrono>

#include "core/ServerFixture.h"
#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "economy/LootBoxesManager.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "game/GameServices.h"
#include "online/AdditionalPrizesOnlineTournament.h"
#include "online/OnlineTournamentStateButtons.h"
#include "online/TournamentInfoPanel.h"
#include "online/TrophyImageController.h"

namespace {
using engine::GameObject;
using namespace std::chrono;
namespace Buttons = OnlineTournamentStateButtons;

// The parse result is dereferenced unchecked, so the text has to be a full date and time such as
// "2026-06-14 18:30:00".
LocalDateTime At(const char* text) { return *DeviceClock::Parse(text); }

class OnlineTournamentPanelsTest : public ServerTest {
protected:
    // Both data roots are set before a test instantiates a template or loads a sprite. The
    // preferences object gets its expected name and a user id before Globals is first asked for,
    // so code that looks the player up finds one.
    OnlineTournamentPanelsTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        game::Register();
        holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        holder->playerData.userId = "4711";
        Globals::instance();
    }
    // With the default step, 30 frames are half a second of game time. The fade tests count in
    // these frames, while the countdown test runs frames of one second instead.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
    // The template is instantiated without a parent. The result is null when the template is
    // missing or lacks the component T, so a wrong state name shows up as a null button.
    template <class T>
    T* Button(const std::string& state) {
        GameObject* o = engine::Instantiate(Buttons::TemplateOf(state), nullptr);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Null is a regular answer here: creation is refused while another panel exists, and the
    // single-panel test relies on passing that null through.
    TournamentInfoPanelController* Panel() {
        GameObject* o = TournamentInfoPanelController::CreateTournamentInfoPanel();
        return o ? o->GetComponent<TournamentInfoPanelController>() : nullptr;
    }
    // The component belongs to its GameObject. Tests reach the player data through this pointer,
    // for instance to see whether a warning was recorded as shown.
    UserPreferences* holder = nullptr;
};

float X(GameObject* o) { return o->rectTransform()->anchoredPosition.x; }
}  // namespace

// The x of a small slot depends on its index and on how many slots the row holds. Neighbours are
// 63 apart and centred near 83: two give 51.5 and 114.5, three give 20, 83 and 146.
TEST_F(OnlineTournamentPanelsTest, SmallSlotsAreLaidOutByTheirCount) {
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto coin = engine::SpriteLibrary::Load("coin_new");
    // One chest and two items.
    GameObject* chest = panel->CreateChestSlot(1, engine::SpriteLibrary::Load("chest_1"));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->name(), "LargeSlotChest");
    // The slot's own image is tinted with the colour of the place, so the row's colour is passed
    // on to what is created in it.
    EXPECT_EQ(chest->GetComponent<engine::Image>()->color, panel->FirstPlaceColor);
    GameObject* a = panel->CreateSmallImageAndTextSlot(1, coin, "500", 0, 2);
    GameObject* b = panel->CreateSmallOnlyImageSlot(1, coin, 1, 2);
    // The experience slot takes no index or count, since it has its own spot in the row. The bare
    // amount 120 is turned into "+120 XP" by the panel.
    GameObject* exp = panel->CreateSmallSlotExp(1, 120);
    EXPECT_FLOAT_EQ(X(a), 51.5f);
    EXPECT_FLOAT_EQ(X(b), 114.5f);
    EXPECT_EQ(a->name(), "SmallSlotImageAndText0");
    EXPECT_EQ(b->name(), "SmallSlotImageAndText1");
    EXPECT_EQ(a->GetComponentInChildren<engine::Text>()->text, "500");
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->name(), "SmallSlotExp");
    EXPECT_EQ(exp->GetComponentInChildren<engine::Text>()->text, "+120 XP");
    // The place number picks the parent: place 1 goes under FirstPlaceRect.
    EXPECT_EQ(exp->transform()->parent(), panel->FirstPlaceRect);

    // Three items, then four (the template's place), one in the middle.
    std::vector<float> three;
    for (int i = 0; i < 3; ++i) three.push_back(X(panel->CreateSmallOnlyImageSlot(2, coin, i, 3)));
    EXPECT_EQ(three, (std::vector<float>{20, 83, 146}));
    // A fresh copy supplies the x stored in the template, so the comparison holds even if the
    // template is moved. With a count of four the index no longer shifts the slot, and each of the
    // four reports this same x.
    GameObject* fromTemplate = engine::Instantiate(TournamentInfoPanelController::kSmallSlotOnlyImage, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(panel->CreateSmallOnlyImageSlot(3, coin, i, 4)), X(fromTemplate));
    EXPECT_FLOAT_EQ(X(panel->CreateSmallOnlyImageSlot(3, coin, 0, 1)), 84);

    // Places without a row show nothing.
    for (int place : {0, 4, -1}) {
        // Rows exist for places 1 to 3. Zero, four and a negative place test both sides of that
        // range; creation returns null and the colour is fully transparent rather than that of a
        // neighbouring row.
        EXPECT_EQ(panel->CreateChestSlot(place, coin), nullptr);
        EXPECT_EQ(panel->CreateSmallOnlyImageSlot(place, coin, 0, 1), nullptr);
        EXPECT_EQ(panel->CreateSmallSlotExp(place, 10), nullptr);
        EXPECT_EQ(panel->GetPlaceColor(place), engine::Color::clear());
    }
}

// Every rank's large icon, given at its native size, stays in the row's room, left of the rank's name.
TEST_F(OnlineTournamentPanelsTest, TheRequiredRankIconKeepsClearOfItsName) {
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    for (const std::string& path : engine::SpriteLibrary::List("RanksImages")) {
        // The folder also holds small variants of the icons. They are skipped because the
        // required-rank row shows the large ones.
        if (path.ends_with("_small")) continue;
        SCOPED_TRACE(path);
        panel->SetRequiredRankInfo("Master", engine::SpriteLibrary::Load(path));
        // Corners come in the order bottom left, top left, top right, bottom right. Corner 1 minus
        // corner 0 is therefore the icon's height, and icon corner 2 against name corner 0
        // compares the icon's right edge with the name's left edge.
        engine::Vector3 icon[4], name[4];
        panel->RequiredRankImage->rectTransform()->GetWorldCorners(icon);
        panel->RequiredRankName->rectTransform()->GetWorldCorners(name);
        // The corners are in world units but RequiredRankImageRoom is in the parent's local units,
        // so the parent's scale converts it. The extra 0.01 absorbs rounding.
        float unit = panel->RequiredRankImage->transform()->parent()->lossyScale().y;
        EXPECT_LE(icon[1].y - icon[0].y, panel->RequiredRankImageRoom * unit + 0.01f);
        EXPECT_LT(icon[2].x, name[0].x);
    }
}

TEST_F(OnlineTournamentPanelsTest, TimetableRowsAndHeights) {
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Read before the schedule is created, because the expected content height is built from this
    // value plus the new section.
    float infoHeight = panel->TournamentsInfoPanelContent->sizeDelta.y;
    panel->CreateComingTournamentsSchedule({{"10.06.2026\t\t\tHill A K90", "18:00 - 18:10", "18:10 - 18:20"},
                                            {"10.06.2026\t\t\tHill B K120", "18:20 - 18:30", "18:30 - 18:40"},
                                            {"10.06.2026\t\t\tHill C K200", "18:40 - 18:50", ""}});
    for (int i = 0; i < 3; ++i) {
        auto* row = engine::FindDeepChild(panel->ScheduleSectionPanel, "Tournament" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        // The first row sits 100 below the top and each further one 170 lower: rows 0, 1 and 2 are
        // at -100, -270 and -440.
        EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(row)->anchoredPosition.y, -(100.0f + 170.0f * i));
    }
    // Height follows the row count: 100 + 3 * 170 = 610. The scroll content then spans the info
    // part plus this section, less an overlap of 60.
    EXPECT_FLOAT_EQ(panel->ScheduleSectionPanel->sizeDelta.y, 610);
    EXPECT_FLOAT_EQ(panel->Content->sizeDelta.y, infoHeight + 610 - 60);
    auto* last = engine::FindDeepChildObject(panel->ScheduleSectionPanel->gameObject(), "Tournament2")
                     ->GetComponent<ComingTournament>();
    EXPECT_EQ(last->FirstRoundTimeText->text, "18:40 - 18:50");
    EXPECT_EQ(last->SecondRoundTimeText->text, "");
    // An empty second round does more than blank the text: its object is hidden, so the row of a
    // one-round tournament shows no empty field.
    EXPECT_FALSE(last->SecondRoundTimeText->gameObject()->activeInHierarchy());

    // The indicator follows the content: at the bottom it sits at the track's end.
    Frames(2);
    float view = panel->ScrollViewRectTransform->sizeDelta.y;
    // Content height minus view height is the furthest scroll position, where the content's lower
    // edge meets the view's. The slider is updated by a direct call, so the check needs no further
    // frame.
    panel->Content->anchoredPosition.y = panel->Content->sizeDelta.y - view;
    panel->UpdateSliderPosition();
    // The track is as long as the view and the slider hangs from its top, so the lowest position
    // is the view height less the slider's own height, counted downwards.
    EXPECT_FLOAT_EQ(panel->SliderRectTransform->anchoredPosition.y, -(view - panel->SliderRectTransform->sizeDelta.y));
}

TEST_F(OnlineTournamentPanelsTest, OnePanelAtATimeAlsoWhileItFadesOut) {
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // A new panel starts transparent and without input; both change once the fade-in has run,
    // which the 30 frames below leave time for.
    EXPECT_EQ(panel->canvasGroup->alpha, 0);
    EXPECT_FALSE(panel->canvasGroup->interactable);
    // The refusal holds from the moment of creation, before the first panel has become visible.
    EXPECT_EQ(Panel(), nullptr);
    Frames(30);
    EXPECT_EQ(panel->canvasGroup->alpha, 1);
    EXPECT_TRUE(panel->canvasGroup->interactable);

    // The close control fades it out once; a second back does not start another fade.
    auto* close = engine::FindDeepChildObject(panel->gameObject(), "CloseButton")->GetComponent<engine::Button>();
    close->onClick.Invoke();
    // Back arrives while the close is already under way. exitClicked stays set after the first
    // request and marks the panel as leaving.
    panel->OnBackAction();
    // Three frames land inside the fade: alpha has dropped below 1 but the object still exists, so
    // a new panel is still refused.
    Frames(3);
    EXPECT_TRUE(panel->exitClicked);
    EXPECT_LT(panel->canvasGroup->alpha, 1);
    EXPECT_EQ(Panel(), nullptr);
    // The panel destroys itself at the end of the fade, which would leave the raw pointer
    // dangling. The Ref turns false instead and can be tested afterwards.
    engine::Ref<TournamentInfoPanelController> gone = panel;
    Frames(30);
    EXPECT_FALSE(gone);
    EXPECT_NE(Panel(), nullptr);
}

TEST_F(OnlineTournamentPanelsTest, TrophiesByNameOnlyFromTheirFolder) {
    GameObject* holderObject = engine::GameObject::CreateUI("Holder");
    auto* trophy = holderObject->AddComponent<TrophyImageController>();
    trophy->SetTrophyImage("trophy_gold");
    ASSERT_EQ(holderObject->transform()->childCount(), 1);
    auto* shown = holderObject->transform()->GetChild(0);
    // The trophy is attached at the holder's origin and scaled to 0.8 on each axis, whatever its
    // template holds.
    EXPECT_EQ(shown->localScale(), (engine::Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(shown->localPosition(), (engine::Vector3{0, 0, 0}));
    trophy->ChangeTrophyImageToGrayScale();
    // The argument true includes inactive children, so a hidden part of the trophy is checked for
    // the grey material as well.
    for (auto* image : holderObject->GetComponentsInChildren<engine::Image>(true)) {
        ASSERT_NE(image->material, nullptr);
        EXPECT_EQ(image->material->shader, "UI/GrayScale");
    }

    engine::LogCapture log;
    // "trophy_none" is well formed but has no template, so it passes the name check and fails
    // quietly. The other four break the name rule by a path, emptiness, a space or length, and
    // each logs a line: five calls, four messages.
    for (const char* name : {"trophy_none", "../UI/UI_SeriesSummary", "", "trophy gold",
                             "a_name_much_longer_than_sixty_four_characters_is_refused_as_well_x"})
        trophy->SetTrophyImage(name);
    // A refused or unknown name leaves the trophy already shown in place; it is neither removed
    // nor doubled.
    EXPECT_EQ(holderObject->transform()->childCount(), 1);
    EXPECT_EQ(log.Count("no trophy for the name"), 4);  // a missing template is silent
    EXPECT_TRUE(TrophyImageController::IsTrophyName("trophy_silver"));
    EXPECT_FALSE(TrophyImageController::IsTrophyName("Trophies/../x"));
}

TEST_F(OnlineTournamentPanelsTest, ExtraPrizesEndAtTheFirstMissingPlace) {
    AdditionalPrizesOnlineTournament prizes;
    ASSERT_GE(prizes.prizesList.size(), 3u);  // the packaged table
    engine::LogCapture log;
    // Loading replaces the packaged table. Sections are read in order from place_1, so the gap at
    // place_3 ends the list at two entries and place_4 is not reached.
    prizes.LoadPrizes(engine::IniFile::Parse("[place_1]\nexp=100\nmoney=50\n[place_2]\nexp=many\n[place_4]\nexp=9\n"));
    ASSERT_EQ(prizes.prizesList.size(), 2u);
    // A value that is no number becomes 0 and logs an error, yet the entry is kept so that later
    // places don't move up. The absent money key also gives 0 but logs nothing, hence one error in
    // total.
    EXPECT_EQ(prizes.prizesList[1].exp, 0);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(prizes.prizesList[1].money, 0);
    // GetPrize counts places from 1, while prizesList counts from 0: place 1 is element 0. Places
    // outside the list give an empty result.
    EXPECT_EQ(prizes.GetPrize(1)->money, 50);
    EXPECT_FALSE(prizes.GetPrize(4).has_value());
    EXPECT_FALSE(prizes.GetPrize(0).has_value());
}

TEST_F(OnlineTournamentPanelsTest, StartTimesByCalendarDate) {
    struct Case {
        const char* seen;
        const char* start;
        std::string shown;
    };
    std::string today = UiWidgets::Text("OnlineTournamentStateButton_StartInfo_Today");
    std::string tomorrow = UiWidgets::Text("OnlineTournamentStateButton_StartInfo_Tomorrow");
    // An empty text would let the comparisons below pass on the time alone, so the lookup is
    // checked first.
    ASSERT_FALSE(today.empty());
    // The calendar day decides, not the hours between: 23:59 to 18:30 is under 19 hours and still
    // reads as tomorrow. Two rows cross a month's end, and two share the day number but differ in
    // month or year, which has to give the written date.
    for (const Case& c : {Case{"2026-06-14 08:00:00", "2026-06-14 18:30:00", today + " 18:30"},
                          Case{"2026-06-13 23:59:00", "2026-06-14 18:30:00", tomorrow + " 18:30"},
                          Case{"2026-06-10 12:00:00", "2026-06-14 18:30:00", "14.06 18:30"},
                          Case{"2026-05-31 20:00:00", "2026-06-01 09:05:00", tomorrow + " 09:05"},
                          Case{"2026-06-14 08:00:00", "2026-07-14 18:30:00", "14.07 18:30"},
                          Case{"2026-06-30 08:00:00", "2026-07-01 18:30:00", tomorrow + " 18:30"},
                          Case{"2025-06-14 08:00:00", "2026-06-14 18:30:00", "14.06 18:30"}})
        EXPECT_EQ(Buttons::StartText(At(c.start), At(c.seen)), c.shown) << c.seen << " / " << c.start;

    // The buttons read the device clock during set-up, so it is fixed for just those two calls and
    // given back before the texts are compared.
    DeviceClock::Set([] { return At("2026-06-13 10:00:00"); });
    auto* start = Button<OnlineTournamentStartInfoStateButton>("StartInfo");
    auto* next = Button<OnlineTournamentNextRoundInfoStateButton>("NextRoundInfo");
    start->SetupStateButton(At("2026-06-13 18:30:00"));
    next->SetupStateButton(At("2026-06-14 07:00:00"));
    DeviceClock::Set(nullptr);
    EXPECT_EQ(start->startDate->text, today + " 18:30");
    EXPECT_EQ(next->nextJumpDate->text, tomorrow + " 07:00");
}

TEST_F(OnlineTournamentPanelsTest, WrongRankAndSignUpTexts) {
    auto* wrong = Button<OnlineTournamentWrongRankStateButton>("WrongRank");
    ASSERT_NE(wrong, nullptr);
    // Ranks 1 to 10 have a text. Zero here and 11 further down lie just outside, and both clear
    // the label; 11 comes after rank 10 was shown, so an old text must not stay behind.
    wrong->SetRequiredRankTextAndColor(0);
    EXPECT_EQ(wrong->requiredRankText->text, "");
    struct Case {
        int rank;
        const char* id;
        engine::Color color;
    };
    // Ranks 1 and 3 share bronze and rank 4 begins silver, while 9 is still gold and 10 alone
    // gives master. Text and colour have to change together at these borders.
    for (const Case& c : {Case{1, "OnlineTournamentRequiredRank_Bronze", wrong->bronzeRankColor},
                          Case{3, "OnlineTournamentRequiredRank_Bronze", wrong->bronzeRankColor},
                          Case{4, "OnlineTournamentRequiredRank_Silver", wrong->silverRankColor},
                          Case{9, "OnlineTournamentRequiredRank_Gold", wrong->goldRankColor},
                          Case{10, "OnlineTournamentRequiredRank_Master", wrong->masterRankColor}}) {
        wrong->SetRequiredRankTextAndColor(c.rank);
        EXPECT_EQ(wrong->requiredRankText->text, UiWidgets::Text(c.id)) << c.rank;
        EXPECT_EQ(wrong->requiredRankText->color, c.color) << c.rank;
    }
    wrong->SetRequiredRankTextAndColor(11);
    EXPECT_EQ(wrong->requiredRankText->text, "");
    wrong->SetupStateButton(0, At("2026-03-05 07:04:00"));
    EXPECT_EQ(wrong->beginningDateText->text, "05.03.2026 - 07:04");

    // The sign-up press reaches the panel above it.
    struct SignUpPanel : engine::Component, IOnlineTournamentSignUp {
        // The button knows no concrete panel; it looks for the IOnlineTournamentSignUp interface
        // among its ancestors. Here the listener sits two levels up, beyond StateButtonOrigin, so
        // a search of the direct parent would miss it.
        int presses = 0;
        void OnTryingToRegisterToTournament() override { ++presses; }
        std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SignUpPanel>(); }
    };
    GameObject* panel = GameObject::CreateUI("Panel");
    auto* listener = panel->AddComponent<SignUpPanel>();
    GameObject* origin = GameObject::CreateUI("StateButtonOrigin", panel->transform());
    GameObject* signUp = engine::Instantiate(Buttons::TemplateOf("SignUp"), origin->transform());
    auto* button = signUp->GetComponent<OnlineTournamentSignUpStateButton>();
    button->SetupStateButton(At("2026-12-31 23:50:00"), 50);
    EXPECT_EQ(button->signUpTime->text, "31.12.2026 - 23:50");
    EXPECT_EQ(button->gemsPrice->text, "50");
    signUp->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(listener->presses, 1);
}

TEST_F(OnlineTournamentPanelsTest, CountdownsOnTheServerClock) {
    auto* wait = Button<OnlineTournamentWaitForPrizeStateButton>("WaitForPrize");
    wait->SetupStateButton(0);
    EXPECT_EQ(wait->leftTime->text, "0:00");
    auto* counting = Button<OnlineTournamentWaitForPrizeStateButton>("WaitForPrize");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Minutes are padded once hours are shown;
    // without hours they stand unpadded, as in "5:00".
    counting->SetupStateButton(3725);
    EXPECT_EQ(counting->leftTime->text, "1:02:05");

    auto* little = Button<OnlineTournamentJumpStateButton>("Jump");
    auto* normal = Button<OnlineTournamentJumpStateButton>("Jump");
    // Kept from before set-up, to prove that the normal look leaves the template's sprite
    // untouched.
    auto normalSprite = normal->GetComponent<engine::Image>()->sprite;
    // The border of the little-time look is five minutes: 299 seconds get it, 300 do not.
    little->SetupStateButton(299);
    normal->SetupStateButton(300);
    EXPECT_TRUE(little->IsLittleTimeLook());
    EXPECT_EQ(little->GetComponent<engine::Image>()->sprite, little->littleTimeNormalButton);
    EXPECT_EQ(little->GetComponent<engine::Button>()->spriteState.pressedSprite, little->littleTimePressedButton);
    EXPECT_EQ(little->leftTimeLabel->color, little->littleTimeTextColor);
    EXPECT_FALSE(normal->IsLittleTimeLook());
    EXPECT_EQ(normal->GetComponent<engine::Image>()->sprite, normalSprite);
    EXPECT_EQ(normal->leftTime->text, "5:00");

    // Ticks of the server clock: the jump counts on below zero, the finished wait stays.
    GlobalTimer::instance()->updateTimers = true;
    // 301 ticks of one second take the jump buttons from 299 to -2 and from 300 to -1, and the
    // long wait from 3725 to 3424. The wait that began at 0 must not go negative.
    for (int i = 0; i < 301; ++i) engine.RunFrame(1);
    EXPECT_EQ(wait->timer, 0);
    EXPECT_EQ(wait->leftTime->text, "0:00");
    EXPECT_NEAR(little->GetTimeLeft(), -2, 1e-6);
    EXPECT_NEAR(normal->GetTimeLeft(), -1, 1e-6);
    EXPECT_NEAR(counting->timer, 3725 - 301, 1e-6);
    EXPECT_TRUE(little->IsLittleTimeLook());
    EXPECT_FALSE(normal->IsLittleTimeLook());  // chosen at set-up only
}

TEST_F(OnlineTournamentPanelsTest, FullChestSlotsWarnOnceBeforeTheJump) {
    Frames(2);
    auto* chests = LootBoxesManager::instance();
    Frames(2);
    while (chests->CanAddLootBoxToInventory()) ASSERT_TRUE(chests->AddLootBoxToInventory(LootBoxType::COMMON));

    int jumps = 0;
    // The chest slots are full by now, which is the condition for the warning that holds the jump
    // back.
    auto* jump = Button<OnlineTournamentJumpStateButton>("Jump");
    jump->SetupStateButton(600);
    jump->SetOnButtonPressedAction([&] { ++jumps; });
    auto* press = jump->GetComponent<engine::Button>();
    press->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(jumps, 0);
    // The flag lives in the player data, not in the button, which is why a later button skips the
    // warning too.
    EXPECT_TRUE(holder->playerData.noFreeLootBoxMessageShown);
    GameObject* warning = GameObject::Find("NoFreeLootBoxSlotsMessage(Clone)");
    ASSERT_NE(warning, nullptr);
    press->onClick.Invoke();  // one warning at a time
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<NoFreeLootBoxSlotsMessage>().size(), 1u);
    // Confirming in the warning releases the jump that was held back. The 40 frames give it two
    // thirds of a second to arrive, and it arrives once although the button was pressed twice.
    engine::FindDeepChildObject(warning, "NoFreeSlotsPlayButton")->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(40);
    EXPECT_EQ(jumps, 1);

    // Once shown, the next button jumps at once.
    auto* again = Button<OnlineTournamentJumpStateButton>("Jump");
    again->SetupStateButton(600);
    again->SetOnButtonPressedAction([&] { ++jumps; });
    // No frames run between this press and the check: without a warning the action is called
    // inside the click itself.
    again->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(jumps, 2);

    // GetPrize runs its one action.
    auto* prize = Button<OnlineTournamentGetPrizeStateButton>("GetPrize");
    int prizes = 0;
    prize->SetOnButtonPressedAction([&] { ++prizes; });
    // Setting an action replaces the earlier one. Were both kept, the press would give 11 instead
    // of 10.
    prize->SetOnButtonPressedAction([&] { prizes += 10; });
    prize->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(prizes, 10);
}
