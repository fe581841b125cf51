// The hot-seat set-up as players reach it: the rivalry tab of the real main menu, the count buttons,
// the slots and the chooser, the random fill, the back key, and the competition stored by start.
#include <algorithm>
#include <set>

#include "core/state/LastActiveMenu.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "jump/competition/GameInfo.h"
#include "jump/hill/HillsManager.h"
#include "modes/ModesServices.h"
#include "modes/hotseat/HotSeatController.h"
#include "tests/menu/MenuFixture.h"

namespace {

using Menu = LastActiveMenu::Menu;

// Keeps the name of each requested scene and does not call the base, so pressing start loads
// nothing and the test can go on reading the state that start left behind.
struct RecordingCurtain : ModesServices {
    std::vector<std::string> scenes;
    void StartLoadingCanvasAnimation(const std::string& scene) override { scenes.push_back(scene); }
};

class HotSeatSetUp : public MenuTest {
public:
    // Shared with ModesServices, so the test can read the recorded scenes after the set-up screen
    // has used the curtain.
    std::shared_ptr<RecordingCurtain> curtain = std::make_shared<RecordingCurtain>();
    HotSeatSetUp() {
        // The last menu is static state. Were it still HotSeat, the main menu would open the
        // set-up by itself and the taps in OpenSetUp would start from the wrong screen.
        LastActiveMenu::Set(Menu::None);
        Holder();
        ModesServices::Install(curtain);
    }
    ~HotSeatSetUp() override {
        // The last test leaves HotSeat behind, so the value is cleared here as well as in the
        // constructor.
        LastActiveMenu::Set(Menu::None);
        // The catalogue is process-wide: the next test reads it afresh.
        HillsManager::Reset();
    }
    // The main menu, its rivalry tab and the hot-seat button, as a player taps them.
    HotSeatController& OpenSetUp() {
        engine.LoadScene("MainMenu");
        // Time has to pass after the load and after each tap, so that the next button is there to
        // be found.
        Seconds(0.6);
        Tap(engine::GameObject::Find("RivalryButton"));
        Seconds(0.5);
        Tap(engine::GameObject::Find("HotSeatButton"));
        Seconds(0.5);
        auto* screen = engine::GameObject::Find(HotSeatController::kObjectName);
        // An ASSERT returns without a value, which a function returning a reference cannot do, so
        // EXPECT reports a missing screen.
        EXPECT_NE(screen, nullptr);
        return *screen->GetComponent<HotSeatController>();
    }
    // Searches under the set-up screen alone, so an object of the same name elsewhere in the menu
    // is not picked up.
    engine::GameObject* Named(const std::string& name) {
        return engine::FindDeepChildObject(engine::GameObject::Find(HotSeatController::kObjectName), name);
    }
    bool StartEnabled() { return Named("ButtonStart")->GetComponent<engine::Button>()->interactable; }
    bool CountChosen(int count) { return engine::FindDeepChildObject(Named("Button" + std::to_string(count)), "clicked")->activeSelf(); }
    // Reads what the player sees, the slot's Image being active, whereas ChosenHillIds asks the
    // controller. The tests check both.
    bool SlotFilled(int slot) { return engine::FindDeepChildObject(Named(HotSeatController::kSlotPrefix + std::to_string(slot)), "Image")->activeSelf(); }
    // A slot tapped, then a hill of the chooser.
    void Choose(HotSeatController& screen, int slot, const std::string& hill) {
        Tap(Named(HotSeatController::kSlotPrefix + std::to_string(slot)));
        Seconds(0.3);
        EXPECT_TRUE(screen.ChooserShown());
        // Only the slot is tapped; the hill is chosen through the click handler with its id, which
        // spares the test from scrolling to its button.
        screen.onClickHill(hill);
        Seconds(0.3);
    }
};

}  // namespace

TEST_F(HotSeatSetUp, ThreePlayersWithHillsInSlotsOneAndFourPlayTwoHillsInSlotOrder) {
    HotSeatController& screen = OpenSetUp();
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::HotSeat);
    EXPECT_FALSE(engine::GameObject::Find("TopBar")) << "the top bar hides under the screen";
    EXPECT_FALSE(engine::GameObject::Find("UI_Rivalry")->GetComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(CountChosen(2));
    EXPECT_FALSE(StartEnabled());
    // The chooser lists the 26 career regions of nine hills each.
    EXPECT_EQ(screen.ChooserContent()->transform()->children().size(), 26u);
    // Twenty-six regions of nine hills make 234 entries, and one of them has to be named 233.
    EXPECT_NE(Named("233"), nullptr);

    Tap(Named("Button3"));
    EXPECT_TRUE(CountChosen(3));
    EXPECT_FALSE(CountChosen(2));
    // Slot 4 is filled before slot 1, so that the order of choosing differs from the order of the
    // slots.
    Choose(screen, 4, "120");
    Choose(screen, 1, "12");
    EXPECT_FALSE(screen.ChooserShown()) << "a chosen hill closes the chooser";
    EXPECT_TRUE(SlotFilled(1));
    EXPECT_TRUE(SlotFilled(4));
    EXPECT_FALSE(SlotFilled(0));
    EXPECT_TRUE(StartEnabled());

    Tap(Named("ButtonStart"));
    auto game = Globals::instance()->gameInfo;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameType, GameType::HOTSEAT);
    // Slot 1 comes before slot 4 although it was filled later, and the empty slots leave no gaps
    // in the list.
    EXPECT_EQ(game->hillsId, (std::vector<std::string>{"12", "120"}));
    EXPECT_EQ(game->humanPlayerNames, (std::vector<std::string>{"Player 1", "Player 2", "Player 3"}));
    EXPECT_EQ(game->roundType, RoundType::SERIES1);
    // Only the three humans are counted; no bots have joined.
    EXPECT_EQ(game->PlayersCount(), 3);
    EXPECT_EQ(curtain->scenes, std::vector<std::string>{"GameRoom"});
}

TEST_F(HotSeatSetUp, RandomFillDrawsFromTheOpenHillsDoubledAndAnEmptyCatalogueFillsNothing) {
    HotSeatController& screen = OpenSetUp();
    std::set<std::string> open;
    for (Hill& hill : HillsManager::hills) {
        // The size is read before the hill is added: it runs from 0 to 4 for the first five hills,
        // which stay open, and is 5 from the sixth on, which locks the rest.
        hill.isLocked = open.size() >= 5;
        if (!hill.isLocked) open.insert(std::to_string(hill.id));
    }
    screen.onClickRandomHills();
    // The fill goes through slots 0 to 6 and leaves the last one selected.
    EXPECT_EQ(screen.slotId, 6);
    std::vector<std::string> ids = screen.ChosenHillIds();
    ASSERT_EQ(ids.size(), 7u);
    std::map<std::string, int> times;
    for (const auto& id : ids) {
        EXPECT_TRUE(open.count(id)) << id;
        ++times[id];
    }
    // Ten entries for seven slots: a hill fills at most two.
    for (const auto& [id, n] : times) EXPECT_LE(n, 2) << id;
    Seconds(0.3);
    for (int slot = 0; slot < HotSeatController::kSlots; ++slot) EXPECT_TRUE(SlotFilled(slot)) << slot;
    EXPECT_TRUE(StartEnabled());

    // No open hill: the doubling never reaches seven; nothing is drawn.
    for (int slot = 0; slot < HotSeatController::kSlots; ++slot) screen.onClickDeleteButton(slot);
    // This changes the shared catalogue itself, which is why the destructor resets it.
    for (Hill& hill : HillsManager::hills) hill.isLocked = true;
    engine::LogCapture log;
    screen.onClickRandomHills();
    EXPECT_TRUE(screen.ChosenHillIds().empty());
    EXPECT_TRUE(log.Contains("no open hill"));
    EXPECT_FALSE(StartEnabled());
}

TEST_F(HotSeatSetUp, DeletingTheOnlyHillDisablesStartAndBadIdsLeaveTheSlot) {
    HotSeatController& screen = OpenSetUp();
    Choose(screen, 2, "7");
    EXPECT_TRUE(StartEnabled());
    // Slot 2 held the only hill, so deleting it also has to disable start again.
    Tap(engine::FindDeepChildObject(Named(std::string(HotSeatController::kSlotPrefix) + "2"), "DeleteButton"));
    Seconds(0.3);
    EXPECT_FALSE(StartEnabled());
    EXPECT_FALSE(SlotFilled(2));
    EXPECT_TRUE(screen.ChosenHillIds().empty());
    Choose(screen, 5, "8");
    EXPECT_TRUE(StartEnabled());
    EXPECT_EQ(screen.ChosenHillIds(), std::vector<std::string>{"8"});

    // An id that does not parse or names no hill: logged, the slot as it was.
    engine::LogCapture log;
    // ChooseHill writes to the selected slot. Slot 5 already holds hill 8, so a bad id that got
    // through would show up as a changed or missing entry.
    screen.slotId = 5;
    for (const char* bad : {"x12", "99999", ""}) screen.ChooseHill(bad);
    // One message for each of the three ids.
    EXPECT_EQ(log.Count("no hill with id"), 3);
    EXPECT_EQ(screen.ChosenHillIds(), std::vector<std::string>{"8"});

    // Without the players' word the numbers are the names.
    screen.languageController = nullptr;
    screen.onClickStart();
    // The count was never changed, so the two players chosen at opening remain. With the word
    // present the names would be Player 1 and Player 2.
    EXPECT_EQ(Globals::instance()->gameInfo->humanPlayerNames, (std::vector<std::string>{"1", "2"}));
}

TEST_F(HotSeatSetUp, EscapeClosesTheChooserThenTheScreen) {
    HotSeatController& screen = OpenSetUp();
    Tap(Named(std::string(HotSeatController::kSlotPrefix) + "0"));
    Seconds(0.3);
    ASSERT_TRUE(screen.ChooserShown());
    // The first press closes the chooser alone: the set-up screen is still found and is still the
    // last menu.
    PressBack();
    Seconds(0.4);
    EXPECT_FALSE(screen.ChooserShown());
    ASSERT_NE(engine::GameObject::Find(HotSeatController::kObjectName), nullptr);
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::HotSeat);

    PressBack();
    Seconds(0.5);
    EXPECT_EQ(engine::GameObject::Find(HotSeatController::kObjectName), nullptr);
    // Closing the set-up goes back to the rivalry tab it was opened from, and what the screen had
    // hidden, the top bar and the tab's canvas, is shown again.
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::FriendsRivalry);
    EXPECT_NE(engine::GameObject::Find("TopBar"), nullptr);
    EXPECT_TRUE(engine::GameObject::Find("UI_Rivalry")->GetComponent<engine::Canvas>()->enabled());
    // The menu's own handler has the key again.
    EXPECT_NE(engine::GameObject::Find("RivalryButton"), nullptr);
}

TEST_F(HotSeatSetUp, TheMainMenuReopensTheSetUpAfterAGame) {
    // Set before the load, so the menu finds it when it starts; no button is tapped in this test.
    LastActiveMenu::Set(Menu::HotSeat);
    engine.LoadScene("MainMenu");
    Seconds(1);
    EXPECT_NE(engine::GameObject::Find(HotSeatController::kObjectName), nullptr);
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::HotSeat);
}
