/*
 * Runs the chest slots panel through countdowns, openings and falling chests with a scripted
 * server clock. A test puts chests into the inventory, scripts the server's answer where it needs
 * a special one, shows the panel with Slots() and, for a counting chest, waits for the reply,
 * because such a slot settles its state only from the server's time. Chests marked as fallen
 * appear without the falling animation, so tests about state and price set that mark first.
 */
#include "economy/slots/LootBoxSlot.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "core/notifications/LocalPushNotificationsController.h"
#include "core/server/HttpNetworkManager.h"
#include "core/state/Globals.h"
#include "core/ui/CenterPanelManager.h"
#include "engine/ui/Button.h"
#include "economy/ChestClockFixture.h"
#include "economy/LootBoxesManager.h"
#include "economy/shop/ChestShopPopup.h"
#include "economy/shop/ChestsCanvas.h"
#include "engine/net/HttpClient.h"
#include "fakes/FakeGameServer.h"

namespace {
using engine::GameObject;
using State = LootBoxSlot::State;

// Every chest 100 coins to open at once over 3600 s, with a coin prize.
class SlotsTest : public ChestClockTest {
protected:
    SlotsTest() {
        Catalogue();
        for (const char* type : {"COMMON", "EPIC", "LEGENDARY"}) {
            // A single prize with a 100 percent chance takes the luck out of the drop.
            Write(std::string("loot_boxes/") + type + "_DROP", "[MONEY_1]\nchance_to_drop=100\nvalue=50\nalternative_prize=0\n");
            Write(std::string("loot_boxes/") + type + "_INFO",
                  "[INFO]\nmoney_buy_price=100\n[RANGE_1]\nmin=0\nmax=99\ntime_to_open=3600\nmoney_open_price=100\n");
        }
        // Comes last, so that the chests start with the files written above.
        StartChests();
    }
    // One more frame once the reply is in, for the slots to show it.
    bool WaitForReply() {
        if (!ChestClockTest::WaitForReply()) return false;
        // A frame of zero length: slots get to show the reply, but no countdown moves.
        engine.RunFrame(0);
        return true;
    }
    // Adds a chest whose countdown began at 12:00:00; last is the server time known most recently.
    void Counting(int slot, const std::string& last) {
        Boxes().emplace_back(slot, LootBoxType::COMMON);
        Boxes().back().ClickToStartTimerToOpenLootBox("2024-05-01 12:00:00");
        Boxes().back().SetLastKnownServerTime(last);
        Boxes().back().chestHaveFallenOnLog = true;
    }
    // The chests section with its slots tab shown.
    ChestEquipmentController* Slots() {
        GameObject* canvas = engine::Instantiate(ChestsCanvasController::kTemplate);
        auto* chests = canvas->GetComponent<ChestsCanvasController>();
        // Chosen before the first frame runs, so the panel opens on the slots tab.
        chests->SetEquipmentPanelAsStartingOne();
        engine.RunFrame(1.0 / 60);
        return engine::FindObjectOfType<ChestEquipmentController>();
    }
    LootBoxSlot* Slot(int id) {
        for (auto* s : engine::FindObjectsOfType<LootBoxSlot>(true))
            if (s->slotId == id) return s;
        return nullptr;
    }
    void Seconds(double s) {
        // A fraction is rounded up to a whole frame: 0.21 s is 12.6 frames and runs 13.
        for (int i = 0; i < s * 60; ++i) engine.RunFrame(1.0 / 60);
    }
};

TEST_F(SlotsTest, TheEarlyPriceStepsDownByTheMinute) {
    Counting(0, "2024-05-01 12:00:00");
    Slots();
    ASSERT_TRUE(WaitForReply());
    LootBoxSlot* slot = Slot(0);
    ASSERT_EQ(slot->state, State::CountingTime);
    EXPECT_FLOAT_EQ(slot->timer, 3600);
    struct Step {
        double tick;
        std::string price;
    };
    // The figures fit a price by minutes left, with minutes and coins both rounded up: 3599 s is
    // 60 minutes and 100 coins, 3540 s and 3539 s are 59 minutes and 98.33, so 99, and 1 s is one
    // minute and 1.67, so 2.
    for (const Step& s : std::vector<Step>{{1, "100"}, {59, "99"}, {1, "99"}, {3538, "2"}}) {
        slot->TimeElapsed(s.tick);
        EXPECT_EQ(slot->lowerTextHalf->text, s.price) << slot->timer << " s left";
    }
    EXPECT_EQ(slot->PriceForLastTimer(), 2);
}

TEST_F(SlotsTest, ARunoutTheServerCallsEarlyCountsOnAndALongPauseEndsReady) {
    Counting(1, "2024-05-01 12:00:00");
    Slots();
    ASSERT_TRUE(WaitForReply());
    LootBoxSlot* slot = Slot(1);
    ASSERT_EQ(slot->state, State::CountingTime);
    Answer(Time("2024-05-01 12:30:00"));
    // One second more than is left: the timer stops at 0 instead of going to -1, and the server is
    // asked again. At 12:30:00 half of the 3600 s has passed, so 1800 s come back.
    slot->TimeElapsed(3601);
    EXPECT_FLOAT_EQ(slot->lastTimer, 0);
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(slot->state, State::CountingTime);
    EXPECT_NEAR(slot->timer, 1800, 1) << "from the server's figures";

    // A tick of several minutes after a pause: ready, and it opens for nothing.
    Answer(Time("2024-05-01 13:05:00"));
    // The pop-up is opened before the tick so that its button has to change while on screen.
    slot->OnSlotPressed();
    ASSERT_TRUE(slot->chestPopupButton);
    // 2400 s is more than the 1800 s left, and 13:05:00 is 65 minutes after the start, so the
    // server agrees that the chest is ready.
    slot->TimeElapsed(600 * 4);
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(slot->state, State::ReadyToOpen);
    EXPECT_FALSE(slot->chestPopupButton);
    ASSERT_TRUE(GameObject::Find("OpenButton(Clone)")) << "the open price-and-time button turned into open";
    // With no coins, opening works only if it costs nothing.
    holder->playerData.money = 0;
    GameObject::Find("OpenButton(Clone)")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(manager->FindLootBoxAtSlot(1));
    EXPECT_EQ(manager->lootBoxToOpen.size(), 1u);
}

TEST_F(SlotsTest, UnlockingStartsTheCountdownOffersTheOthersTheirFullPriceAndSchedulesTheReminder) {
    Boxes().emplace_back(0, LootBoxType::COMMON);
    Boxes().emplace_back(2, LootBoxType::EPIC);
    for (auto& b : Boxes()) b.chestHaveFallenOnLog = true;
    Slots();
    ASSERT_EQ(Slot(0)->state, State::ToOpenWithTime);
    ASSERT_EQ(Slot(2)->state, State::ToOpenWithTime);
    auto* reminders = Globals::instance()->localPushNotificationsController.get();
    ASSERT_TRUE(reminders);
    reminders->data.notifications.push_back({"stale", "chest_ready_to_open_slot_2"});  // left by an earlier chest

    Slot(2)->OnSlotPressed();
    ASSERT_TRUE(GameObject::Find("UnlockButton(Clone)"));
    GameObject::Find("UnlockButton(Clone)")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(WaitForReply());
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(Slot(2)->state, State::CountingTime);
    // While slot 2 counts, this chest can be opened only for coins, at the full price because its
    // own time has not started.
    EXPECT_EQ(Slot(0)->state, State::ToOpenWithMoney);
    EXPECT_EQ(Slot(0)->lowerTextHalf->text, "100");
    int listed = 0;
    for (const auto& n : reminders->data.notifications) listed += n.topic == "chest_ready_to_open_slot_2" && n.notificationId != "stale";
    EXPECT_EQ(listed, 1) << "the stale topic dropped, the new one scheduled once";

    // Too few coins keep the reminder; an opening withdraws it.
    holder->playerData.money = 10;
    Slot(2)->OnSlotPressed();
    GameObject::Find("BuyTimeButton(Clone)")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(reminders->IsListed("chest_ready_to_open_slot_2"));
    // Exactly the price: less than a minute has been counted, so it is still 100.
    holder->playerData.money = 100;
    Seconds(0.3);
    Slot(2)->OnSlotPressed();
    GameObject::Find("BuyTimeButton(Clone)")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(manager->FindLootBoxAtSlot(2));
    EXPECT_FALSE(reminders->IsListed("chest_ready_to_open_slot_2"));
}

TEST_F(SlotsTest, NewChestsFallOnceInSlotOrderAndLaterFadeIn) {
    for (int i : {1, 2, 3}) Boxes().emplace_back(i, LootBoxType::COMMON);
    ChestEquipmentController* panel = Slots();
    ASSERT_EQ(panel->listOfFallingAnimations.size(), 3u);
    // The chests start about 0.2 s apart, so these checks fall just after the first and the second
    // start.
    Seconds(0.21);
    EXPECT_EQ(panel->removedFallingChests.size(), 1u);
    EXPECT_EQ(panel->removedFallingChests[0]->slotController->slotId, 1);
    Seconds(0.2);
    EXPECT_EQ(panel->removedFallingChests.size(), 2u);
    EXPECT_EQ(panel->removedFallingChests[1]->slotController->slotId, 2);
    Seconds(2);
    EXPECT_TRUE(panel->listOfFallingAnimations.empty());
    for (auto& chest : panel->removedFallingChests) {
        EXPECT_FALSE(chest->falling);
        EXPECT_TRUE(chest->soundPlayed);
        EXPECT_FLOAT_EQ(chest->Y(), chest->targetPositionY);
    }
    for (auto& b : Boxes()) EXPECT_TRUE(b.chestHaveFallenOnLog);
    // The mark has to reach the save, or the chests would fall again after a restart.
    EXPECT_TRUE(Saved()->lootBoxesInInventory.lootBoxes[0].chestHaveFallenOnLog);

    // A later visit: no fall, a fade-in.
    for (auto* c : engine::FindObjectsOfType<ChestsCanvasController>()) engine::Destroy(c->gameObject());
    // Lets the old canvas go, so that Slots() does not return the panel of the first visit.
    engine.RunFrame(1.0 / 60);
    panel = Slots();
    EXPECT_TRUE(panel->listOfFallingAnimations.empty());
    auto* chest = Slot(1)->chestOnSlot.get();
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->fadingIn);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(chest->canvasGroup->alpha, 1);
}

TEST_F(SlotsTest, SwitchingToTheShopPutsFallingChestsDown) {
    for (int i : {0, 1}) Boxes().emplace_back(i, LootBoxType::EPIC);
    ChestEquipmentController* panel = Slots();
    // One chest has started and the other still waits, so the switch has to settle both kinds.
    Seconds(0.25);
    ASSERT_EQ(panel->removedFallingChests.size(), 1u);
    engine::FindObjectOfType<ChestsCanvasController>()->OnShopButtonPressed();
    EXPECT_TRUE(panel->listOfFallingAnimations.empty());
    EXPECT_TRUE(panel->removedFallingChests.empty());
    for (int i : {0, 1}) {
        ChestOnSlot* chest = Slot(i)->chestOnSlot.get();
        EXPECT_FALSE(chest->falling);
        EXPECT_FLOAT_EQ(chest->Y(), chest->targetPositionY);
        EXPECT_FLOAT_EQ(chest->canvasGroup->alpha, 1);
    }
    for (auto& b : Boxes()) EXPECT_TRUE(b.chestHaveFallenOnLog);
}

TEST_F(SlotsTest, AFailedReplyShowsTheConnectionPopUpAndKeepsTheChests) {
    Counting(3, "2024-05-01 12:00:00");
    Answer({500, "oops"});
    Slots();
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(Slot(3)->state, State::Empty) << "not decided";
    // The slot looks empty, yet the chest itself must stay in the inventory.
    EXPECT_TRUE(manager->FindLootBoxAtSlot(3));
    EXPECT_TRUE(engine::FindObjectOfType<CenterPanelManager>()) << "the connection-problem pop-up";
}

}  // namespace
