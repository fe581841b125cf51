/*
 * Tests the chests tab of the main menu from the player's side: scenes are loaded, objects are
 * found by name and tapped, and frames are run until the screen settles. The tests cover which
 * page opens first, offers bought in the shop, the warning about full slots, the slot states and
 * the whole way of a chest from its slot to the reveal. The player's record and the
 * LootBoxesManager carry the state across scene loads, and LastActiveMenu remembers the page. The
 * last test also runs a fake server for the clock.
 */
#include "economy/shop/ChestsCanvas.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/sound/AudioController.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/LoadingCanvasController.h"
#include "economy/LootBoxesManager.h"
#include "economy/opening/LotteryEndController.h"
#include "economy/opening/OpeningLootBoxes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "economy/shop/ChestShopPopup.h"
#include "economy/slots/LootBoxSlot.h"
#include "core/server/HttpNetworkManager.h"
#include "engine/net/HttpClient.h"
#include "fakes/FakeGameServer.h"
#include "menu/MenuFixture.h"
#include "menu/MenuServices.h"
#include "menu/overlay/MainMenuOverlayController.h"

namespace {
using engine::GameObject;
using Menu = LastActiveMenu::Menu;

class ChestsTabTest : public MenuTest {
protected:
    // The remembered menu is static and outlives a test, so it is cleared here and again in the
    // destructor; otherwise the page left by one test would decide what the next one opens.
    ChestsTabTest() {
        LastActiveMenu::Set(Menu::None);
        holder = &Holder();
        manager = LootBoxesManager::instance();
        Frames(1);
    }
    ~ChestsTabTest() override { LastActiveMenu::Set(Menu::None); }
    // Waits frame by frame until the named scene is active and the loading curtain is gone or at
    // rest, so that taps are not made during the transition. The time limit counts frames and not
    // real time: 8 seconds are at most 480 frames, after which the answer is false.
    bool UntilScene(const std::string& name, double seconds = 8) {
        for (int i = 0; i < seconds * 60; ++i) {
            Frames(1);
            auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
            if (engine::SceneManager::GetActiveScene().name == name && (!curtain || !curtain->isAnimating)) return true;
        }
        return false;
    }
    // The main menu, then its chests tab.
    ChestsCanvasController* OpenChests() {
        // The menu is loaded afresh on each call, so a canvas pointer from an earlier call must
        // not be used after a second one.
        engine.LoadScene("MainMenu");
        EXPECT_TRUE(UntilScene("MainMenu"));
        Click("ChestsButton");
        Seconds(0.5);
        return Canvas();
    }
    // Returns null when there is no canvas in the scene, so callers check the result before using
    // it.
    static ChestsCanvasController* Canvas() {
        GameObject* o = GameObject::Find(ChestsCanvasController::kObjectName);
        return o ? o->GetComponent<ChestsCanvasController>() : nullptr;
    }
    void Click(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
        // recorded under the object's name.
        ASSERT_TRUE(o) << name;
        Tap(o);
        Frames(2);
    }
    static bool ShopShown() { return GameObject::Find("Chests_Shop") != nullptr; }
    static bool SlotsShown() { return GameObject::Find("Chests_Equipment") != nullptr; }
    UserPreferences* holder = nullptr;
    LootBoxesManager* manager = nullptr;
};

TEST_F(ChestsTabTest, TheFirstOpeningShowsTheShopWithoutChestsAndTheSlotsWithOne) {
    ChestsCanvasController* chests = OpenChests();
    ASSERT_TRUE(chests);
    EXPECT_TRUE(chests->Shown());
    EXPECT_TRUE(ShopShown());
    EXPECT_FALSE(SlotsShown());
    EXPECT_TRUE(LastActiveMenu::IsLastActive(Menu::ChestsShop));

    // The first opening stored the shop as the last page, and a remembered shop wins over a chest
    // in the slots. Without this reset the second opening would show the shop again.
    LastActiveMenu::Set(Menu::None);
    ASSERT_TRUE(manager->AddLootBoxToInventory(LootBoxType::COMMON));
    OpenChests();
    EXPECT_TRUE(SlotsShown());
    EXPECT_FALSE(ShopShown());
    EXPECT_TRUE(LastActiveMenu::IsLastActive(Menu::ChestsEquipment));
}

TEST_F(ChestsTabTest, ARememberedShopWinsAndTheActiveTabIsSilent) {
    ASSERT_TRUE(manager->AddLootBoxToInventory(LootBoxType::COMMON));
    // The chest alone would open the slots, so seeing the shop proves that the remembered page
    // comes first.
    LastActiveMenu::Set(Menu::ChestsShop);
    OpenChests();
    EXPECT_TRUE(ShopShown());
    AudioController* audio = AudioController::instance();
    // All sounds are stopped first, so a playing button sound can come only from the press that
    // follows.
    audio->StopAllSounds();
    Click("ShopBookmark");
    EXPECT_FALSE(audio->IsPlaying("snd_button")) << "pressing the active tab does nothing";
    Click("EquipmentBookmark");
    EXPECT_TRUE(audio->IsPlaying("snd_button"));
    EXPECT_TRUE(SlotsShown());
    EXPECT_TRUE(LastActiveMenu::IsLastActive(Menu::ChestsEquipment));
}

TEST_F(ChestsTabTest, ARebuiltCanvasStartsClosedAndTheOverlayFindsItAgain) {
    ChestsCanvasController* chests = OpenChests();
    // The parent is noted while the canvas still exists. After the rebuild the old canvas pointer
    // is only compared, never followed.
    GameObject* parent = chests->transform()->parent() ? chests->transform()->parent()->gameObject() : nullptr;
    chests->DestroyChestCanvasController();
    Frames(2);
    ChestsCanvasController* rebuilt = Canvas();
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, chests);
    EXPECT_FALSE(rebuilt->Shown());
    EXPECT_EQ(rebuilt->transform()->parent() ? rebuilt->transform()->parent()->gameObject() : nullptr, parent);
    // Leaving the tab and coming back makes the overlay show the chests again, which must reach
    // the rebuilt canvas and not the destroyed one.
    Click("CareerButton");
    Seconds(0.6);
    Click("ChestsButton");
    Seconds(0.5);
    EXPECT_TRUE(rebuilt->Shown());
}

TEST_F(ChestsTabTest, AnOfferOfThreeChestsForExactlyThePlayersCoinsOpensThemInOrder) {
    holder->playerData.money = 1600;
    OpenChests();
    Picture("chests-shop");
    Click("EpicOffer");
    Seconds(0.3);
    Picture("chest-popup-epic");
    // Back closes the single offer without buying, so all 1600 coins are still there for the
    // bundle.
    PressBack();
    Seconds(0.3);
    Click("BundleOffer");
    Seconds(0.3);
    Picture("chest-popup-bundle");
    Click("BuyNoTimeButton(Clone)");
    // Coin prizes are credited at the purchase, so they are taken off before the comparison: if
    // the chests held 50 coins in total, the balance would be 50 and 50 - 50 = 0.
    EXPECT_EQ(holder->playerData.money - [&] {
        int won = 0;
        for (const auto& s : manager->lootBoxToOpen)
            if (s.item && s.item->itemType == ItemType::MONEY) won += s.item->value;
        return won;
    }(), 0);
    const char* expected[] = {"NormalCrateOpeningSkeleton(Clone)", "RareCrateOpeningSkeleton(Clone)",
                              "EliteCrateOpeningSkeleton(Clone)"};
    // All three openings use the same scene, so the skeleton's name tells which chest is on show.
    // Each OK leads to the next chest in the list, and the last one back to the menu.
    for (const char* skeleton : expected) {
        SCOPED_TRACE(skeleton);
        ASSERT_TRUE(UntilScene(OpeningLootBoxCanvasController::kSceneName));
        GameObject* shown = nullptr;
        for (auto* s : engine::FindObjectsOfType<engine::SkeletonAnimation>()) shown = s->gameObject();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->name(), skeleton);
        // The reveal has to play out before the OK button is pressed.
        Seconds(5.2);
        Click("OK_Button");
    }
    EXPECT_TRUE(UntilScene("MainMenu"));
}

TEST_F(ChestsTabTest, FiveFullSlotsWarnOnceUntilAChestIsOpenedFromASlot) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(manager->AddLootBoxToInventory(LootBoxType::COMMON));
    OpenChests();
    MenuServices& services = MenuServices::Current();
    EXPECT_FALSE(services.CanAddLootBoxToInventory());
    int started = 0;
    // The warning takes an action to run when the player chooses to play on. The refused second
    // call must drop its own action, which is why the counter ends at 1 and not 2.
    ASSERT_TRUE(services.OpenNoFreeLootBoxWarning([&started] { ++started; }));
    EXPECT_FALSE(services.OpenNoFreeLootBoxWarning([&started] { ++started; })) << "one warning at a time";
    Seconds(0.4);
    EXPECT_TRUE(holder->playerData.noFreeLootBoxMessageShown);
    Picture("no-free-slot");
    Click("NoFreeSlotsPlayButton");
    Seconds(0.4);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName));

    // Opening a chest from a slot lets the warning come again.
    holder->playerData.money = 1000;
    ChestShopPopupController* popup = ChestShopPopupController::Create();
    // Slot 2 holds one of the five chests, and with 0 seconds left it opens for nothing. That
    // success is what lowers the message flag.
    popup->OnBuyButtonClick(LootBoxType::COMMON, 0, 2);
    EXPECT_FALSE(holder->playerData.noFreeLootBoxMessageShown);
}

TEST_F(ChestsTabTest, TheSlotsShowAChestInEachState) {
    // The chests are put straight into the record, in slots 0 to 3, so that slot 4 stays empty.
    auto& boxes = holder->playerData.lootBoxesInInventory.lootBoxes;
    boxes.emplace_back(0, LootBoxType::LEGENDARY);
    boxes.back().ClickToStartTimerToOpenLootBox("2024-05-01 12:00:00");
    // Readiness is set by hand, so slot 0 shows as ready without asking the server for the time.
    boxes.back().isReadyToOpen = true;
    boxes.emplace_back(1, LootBoxType::EPIC);
    boxes.emplace_back(2, LootBoxType::COMMON);
    boxes.emplace_back(3, LootBoxType::EPIC);
    // The chests count as already fallen, so the slots can be checked without waiting for the
    // fall.
    for (auto& b : boxes) b.chestHaveFallenOnLog = true;
    OpenChests();
    ASSERT_TRUE(SlotsShown());
    EXPECT_FALSE(GameObject::Find("VipLabel")) << "the VIP slot is an ordinary one";
    // The slots are keyed by their id, as the search promises no order. Five entries prove five
    // different ids, and the lookups below then find real slots instead of inserting null ones.
    std::map<int, LootBoxSlot*> slots;
    for (auto* s : engine::FindObjectsOfType<LootBoxSlot>()) slots[s->slotId] = s;
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0]->state, LootBoxSlot::State::ReadyToOpen);
    EXPECT_EQ(slots[2]->state, LootBoxSlot::State::ToOpenWithTime);
    EXPECT_EQ(slots[4]->state, LootBoxSlot::State::Empty);
    // The epic chest counting down (its timer as if started a while ago), the others at full price.
    boxes[1].ClickToStartTimerToOpenLootBox("2024-05-01 12:00:00");
    slots[1]->SetSlotAsCountingTime();
    // Moves the count on by 7200 - 4000 = 3200 seconds in one step.
    slots[1]->TimeElapsed(2 * 3600 - 4000);
    // With slot 1 counting, the waiting chests are refreshed by hand and change from opening with
    // time to opening with money.
    for (int i : {2, 3}) slots[i]->UpdateSlotState(manager->FindLootBoxAtSlot(i));
    EXPECT_EQ(slots[2]->state, LootBoxSlot::State::ToOpenWithMoney);
    Seconds(0.5);
    Picture("chests-slots");
}

// The road of a chest won: on its slot in the chests tab, unlocked on the server's clock, ready a
// minute later, opened, revealed, and back to the menu.
TEST_F(ChestsTabTest, AChestWonIsUnlockedOpenedAndRevealedFromItsSlot) {
    fakes::FakeGameServer server;
    std::mutex lock;
    std::string now = "2024-05-01 12:00:00";
    // The handler reads the time at each request, so the test can move the clock between two
    // queries. The lock is needed because the server may answer on another thread.
    server.Script("UserRequests.php?t=19", [&](const fakes::FakeGameServer::Received&) {
        std::lock_guard guard(lock);
        return fakes::FakeGameServer::Reply{200, R"({"server_time":")" + now + R"("})"};
    });
    engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
    // Drives the network and the frames until the manager's request is done. The limit is real
    // time, since the reply comes over a real connection, and two more frames let the slots take
    // up the result. False means that no answer came within 15 seconds.
    auto answered = [&] {
        auto start = std::chrono::steady_clock::now();
        while (manager->sendWebRequest && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
            engine::HttpClient::Get().Poll(5);
            Frames(1);
        }
        Frames(2);
        return !manager->sendWebRequest;
    };
    ASSERT_TRUE(manager->AddLootBoxToInventory(LootBoxType::COMMON));  // as the result screen does
    OpenChests();
    ASSERT_TRUE(SlotsShown());
    Seconds(1.5);  // the fall
    Click("Slot_0");
    Seconds(0.3);
    Click("UnlockButton(Clone)");
    ASSERT_TRUE(answered());
    LootBoxSlot* slot = nullptr;
    for (auto* s : engine::FindObjectsOfType<LootBoxSlot>())
        if (s->slotId == 0) slot = s;
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->state, LootBoxSlot::State::CountingTime);
    Picture("road-counting");
    {
        std::lock_guard guard(lock);
        // The server's clock moves before the slot's count runs out, because that makes the
        // manager ask again. 12:01:01 is 61 seconds after the start, just past the chest's minute.
        now = "2024-05-01 12:01:01";
    }
    // The slot's own count only prompts the query; the chest is checked as ready after the server
    // has answered.
    slot->TimeElapsed(61);
    ASSERT_TRUE(answered());
    EXPECT_EQ(slot->state, LootBoxSlot::State::ReadyToOpen);
    Seconds(0.3);
    Click("Slot_0");
    Seconds(0.3);
    Click("OpenButton(Clone)");
    ASSERT_TRUE(UntilScene(OpeningLootBoxCanvasController::kSceneName));
    Seconds(4.2);
    Click("OK_Button");
    EXPECT_TRUE(UntilScene("MainMenu"));
    // The opened chest has left the record, so its slot is free again.
    EXPECT_EQ(manager->GetLootBoxesInInventoryCount(), 0);
    auto start = std::chrono::steady_clock::now();
    // Requests still on the wire are finished before the test returns, since the handler refers to
    // the local time and lock. The loop gives up after 5 seconds.
    while (HttpNetworkManager::instance()->GetRequestsNumber() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        engine::HttpClient::Get().Poll(5);
        engine.RunFrame(0);
    }
}

}  // namespace
