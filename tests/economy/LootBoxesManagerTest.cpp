/*
 * Takes the loot box manager through winning, buying, counting down and opening chests, with a
 * fake game server supplying the time. The player data behind the holder is shared by test and
 * manager: Boxes() reaches the live chests and Saved() the stored record. A chest starts counting
 * only once the server's reply has arrived, so tests start it, wait, and then look. Later replies
 * move only the latest known time, and its distance from the start decides whether the chest may
 * open. Bundles and chests opened on purchase pay out at once and leave the opened count alone.
 */
#include "economy/LootBoxesManager.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "economy/ChestClockFixture.h"
#include "core/server/HttpNetworkManager.h"
#include "economy/TestLootBoxDrop.h"
#include "engine/net/HttpClient.h"
#include "fakes/FakeGameServer.h"

namespace {
// COMMON: 60 s until one has been opened from a slot, then an hour; EPIC a minute, LEGENDARY 12 h.
const char* kCommonInfo =
    "[INFO]\nmoney_buy_price=100\n"
    "[RANGE_1]\nmin=0\nmax=0\ntime_to_open=60\nmoney_open_price=30\n"
    "[RANGE_2]\nmin=1\nmax=9\ntime_to_open=3600\nmoney_open_price=90\n";

class LootBoxesManagerTest : public ChestClockTest {
  protected:
    LootBoxesManagerTest() {
        Catalogue();
        // Each drop list holds one entry at 100 percent, so every draw gives 50 money. The
        // balances checked in the tests rest on this.
        for (const char* type : {"COMMON", "EPIC", "LEGENDARY"})
            Write(std::string("loot_boxes/") + type + "_DROP", "[MONEY_1]\nchance_to_drop=100\nvalue=50\nalternative_prize=0\n");
        Write("loot_boxes/COMMON_INFO", kCommonInfo);
        Write("loot_boxes/EPIC_INFO", "[INFO]\nmoney_buy_price=300\n[RANGE_1]\nmin=0\nmax=99\ntime_to_open=60\nmoney_open_price=50\n");
        Write("loot_boxes/LEGENDARY_INFO", "[INFO]\nmoney_buy_price=900\n[RANGE_1]\nmin=0\nmax=99\ntime_to_open=43200\nmoney_open_price=500\n");
        // Called once the files are written, so the definitions are on disk whenever the manager
        // comes to read them.
        StartChests();
        holder->playerData.money = 1000;
    }
    // Gives the slots in the order of the record, not sorted, so tests can see where a chest was
    // inserted.
    std::vector<int> Slots() {
        std::vector<int> slots;
        for (const auto& box : Boxes()) slots.push_back(box.slotId);
        return slots;
    }
    // A chest whose timer started at 12:00:00 and has seen the server at the given time.
    void Counting(int slot, LootBoxType type, const std::string& last) {
        Boxes().emplace_back(slot, type);
        Boxes().back().ClickToStartTimerToOpenLootBox("2024-05-01 12:00:00");
        // Elapsed time is this value minus the start, so passing 12:00:10 makes a chest that has
        // counted 10 seconds. No request is involved.
        Boxes().back().SetLastKnownServerTime(last);
    }
    struct Calls {
        std::vector<int> success;
        std::vector<HttpResponseResult> errors;
    };
    // The callbacks keep a reference to calls, so that object must outlive the reply. The result
    // tells whether the start was accepted; a refused start adds nothing to calls.
    bool Start(int slot, Calls& calls) {
        return manager->ClickOnLootBoxToStartTimerToOpenLootBox(
            slot, [&calls](int id) { calls.success.push_back(id); },
            [&calls](int id, HttpResponseResult r) {
                EXPECT_EQ(id, -1);
                calls.errors.push_back(r);
            });
    }

};

TEST_F(LootBoxesManagerTest, ChestsWonFillTheLowestFreeSlotFromTheVipSlotOn) {
    EXPECT_EQ(manager->slotsId, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(manager->AddLootBoxToInventory(LootBoxType::EPIC));
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(manager->CanAddLootBoxToInventory());
    EXPECT_FALSE(manager->AddLootBoxToInventory(LootBoxType::COMMON));
    // Read from the stored record without a call to Save here, so adding a chest has to save by
    // itself.
    EXPECT_EQ(Saved()->lootBoxesInInventory.lootBoxes.size(), 5u);

    EXPECT_TRUE(manager->RemoveLootBoxFromInventory(2));
    EXPECT_FALSE(manager->RemoveLootBoxFromInventory(2));
    EXPECT_EQ(manager->GetFreeSlotId(), 2);
    EXPECT_TRUE(manager->AddLootBoxToInventory(LootBoxType::LEGENDARY));
    ASSERT_NE(manager->FindLootBoxAtSlot(2), nullptr);
    EXPECT_EQ(manager->FindLootBoxAtSlot(2)->lootBoxType, static_cast<int>(LootBoxType::LEGENDARY));
    EXPECT_EQ(manager->FindLootBoxAtSlot(7), nullptr);

    // Chests, times and counts as the next run reads them.
    Boxes()[0].ClickToStartTimerToOpenLootBox("2024-05-01 12:00:00");
    Boxes()[0].SetLastKnownServerTime("2024-05-01 12:00:30");
    holder->playerData.howManyTimesOpenedLootBoxTypes.AddOpenedTimesCounter(LootBoxType::EPIC, 3);
    // The chest and the counter were changed directly in memory, so they must be saved by hand
    // before the holder goes away.
    holder->Save(false);
    engine::Destroy(holder->gameObject());
    engine.RunFrame(1.0 / 60);
    // The old holder is gone, so the pointer has to be replaced before its next use. The manager
    // is not recreated and must find the chests through the new holder.
    holder = &StartHolder();
    // Slot 2 comes last because the chest that refilled it was appended to the record; the order
    // survives saving and loading.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 3, 4, 2}));
    EXPECT_EQ(manager->GetSecondsOnLootBox(0), 30.0);
    EXPECT_EQ(holder->playerData.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(LootBoxType::EPIC), 3u);
}

TEST_F(LootBoxesManagerTest, BrokenSavedChestsStayInTheRecordButAreNeitherShownNorOpened) {
    Boxes().emplace_back(7, LootBoxType::EPIC);   // no such slot
    Boxes().emplace_back(1, LootBoxType::EPIC);
    Boxes().emplace_back(1, LootBoxType::COMMON);  // a second chest on slot 1
    Boxes().emplace_back(2, LootBoxType::EPIC);
    Boxes().back().lootBoxType = 9;  // unknown type
    // A start time that does not parse counts as a timer not started: it blocks nobody.
    Boxes().emplace_back(3, LootBoxType::EPIC);
    Boxes().back().ClickToStartTimerToOpenLootBox("yesterday");
    log.Clear();

    // Slot 7, the second chest on slot 1 and the unknown type are left out, which leaves slots 1
    // and 3. Where two chests claim one slot, the earlier one counts.
    EXPECT_EQ(manager->GetLootBoxesInInventoryCount(), 2);
    EXPECT_EQ(manager->FindLootBoxAtSlot(1)->lootBoxType, static_cast<int>(LootBoxType::EPIC));
    EXPECT_EQ(manager->FindLootBoxAtSlot(2), nullptr);
    EXPECT_EQ(manager->GetSecondsOnLootBox(3), std::nullopt);
    EXPECT_TRUE(manager->CanClickOnLootBoxToStartTimerToOpenLootBox());
    EXPECT_EQ(manager->GetFreeSlotId(), 0);
    EXPECT_EQ(manager->ClickOnLootBoxToGetPrize(2, true, 0), std::nullopt);
    // Three ignored chests and one unreadable start time make four lines. The repeated call below
    // must add none, since each problem is reported once.
    EXPECT_EQ(log.Count("a saved chest is ignored") + log.Count("does not parse: yesterday"), 4);
    manager->GetLootBoxesInInventoryCount();
    EXPECT_EQ(log.Count("a saved chest is ignored") + log.Count("does not parse: yesterday"), 4);  // once each
    EXPECT_EQ(Boxes().size(), 5u);

    // The server's time repairs the broken start.
    Calls calls;
    ASSERT_TRUE(Start(3, calls));
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(manager->FindLootBoxAtSlot(3)->dateTimeStartClickOnLootBox, "2024-05-01 12:00:00");
    // Start and latest time both come from the same reply, so this is zero seconds, not the empty
    // result given before the repair.
    EXPECT_EQ(manager->GetSecondsOnLootBox(3), 0.0);
}

TEST_F(LootBoxesManagerTest, OneChestCountsDownAtATimeOnTheServersClock) {
    Boxes().emplace_back(1, LootBoxType::EPIC);
    Boxes().emplace_back(3, LootBoxType::EPIC);
    Calls calls;
    EXPECT_FALSE(Start(2, calls));  // no chest there
    // From here until the reply arrives one request is in flight, and that alone blocks the other
    // slot.
    ASSERT_TRUE(Start(1, calls));
    EXPECT_TRUE(log.Contains("sendWebRequest: False"));
    EXPECT_TRUE(log.Contains("Request Send: "));
    // Meanwhile nothing more starts, and a refresh asked for now is never answered.
    EXPECT_FALSE(Start(3, calls));
    Calls ignored;
    manager->SendRequestTime([&](int) { ignored.success.push_back(0); }, nullptr, -1);
    EXPECT_TRUE(log.Contains("sendWebRequest: True"));
    ASSERT_TRUE(WaitForReply());
    EXPECT_TRUE(log.Contains("Request  Received: "));
    // The callback is handed -1, not the slot that was clicked, so a caller has to remember the
    // slot itself.
    EXPECT_EQ(calls.success, std::vector<int>{-1});
    EXPECT_TRUE(ignored.success.empty());
    EXPECT_EQ(manager->clickedSlotId, -1);
    // This refers to the live chest in the record, which is how the later replies show through it.
    // No chest may be added or removed while it is in use.
    const LootBoxInInventory& first = *manager->FindLootBoxAtSlot(1);
    EXPECT_TRUE(first.isClickedOnLootBoxToStartTimer);
    EXPECT_EQ(first.dateTimeStartClickOnLootBox, "2024-05-01 12:00:00");
    EXPECT_EQ(Saved()->lootBoxesInInventory.lootBoxes[0].lastKnownServerTime, "2024-05-01 12:00:00");
    // The request is finished by now; this time the refusal comes from slot 1 still counting.
    EXPECT_FALSE(Start(3, calls));
    EXPECT_FALSE(manager->CanOpenLootBoxToGetPrize(1));

    // A second reply moves only the latest server time; the refresh finds the counting chest itself.
    Answer(Time("2024-05-01 12:01:00"));
    manager->SendRequestTime(nullptr, nullptr, -1);
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(first.dateTimeStartClickOnLootBox, "2024-05-01 12:00:00");
    EXPECT_EQ(first.lastKnownServerTime, "2024-05-01 12:01:00");
    EXPECT_FALSE(manager->FindLootBoxAtSlot(3)->isClickedOnLootBoxToStartTimer);
    // An EPIC chest needs 60 seconds and exactly 60 have passed, so reaching the limit is enough
    // to open it.
    EXPECT_EQ(manager->GetSecondsOnLootBox(1), 60.0);
    EXPECT_TRUE(manager->CanOpenLootBoxToGetPrize(1));
    EXPECT_TRUE(Saved()->lootBoxesInInventory.lootBoxes[0].isReadyToOpen);
    // A ready chest blocks nobody.
    EXPECT_TRUE(Start(3, calls));
    ASSERT_TRUE(WaitForReply());
    EXPECT_TRUE(manager->FindLootBoxAtSlot(3)->isClickedOnLootBoxToStartTimer);

    log.Clear();
    manager->SendRequestTime(nullptr, nullptr, -1);  // slot 3 now counts
    ASSERT_TRUE(WaitForReply());
    // With slot 1 ready as well, no chest is counting any more. The refresh then finds no slot,
    // logs -1 and sends nothing, which is why the flag is already false without waiting.
    manager->FindLootBoxAtSlot(3)->isReadyToOpen = true;
    manager->SendRequestTime(nullptr, nullptr, -1);
    EXPECT_TRUE(log.Contains("SlotId: -1"));
    EXPECT_FALSE(manager->sendWebRequest);
}

TEST_F(LootBoxesManagerTest, FailedTimeRepliesReachTheErrorCallbackAndChangeNoChest) {
    // The result describes the exchange, not the outcome: a 200 reply with an unusable time
    // reaches the error callback with Ok, while a negative result code in the body is reported as
    // HttpError. Callers must not read Ok as a started timer.
    struct Case {
        const char* name;
        Reply reply;
        HttpResponseResult result;
    } cases[] = {
        {"empty server_time", Time(""), HttpResponseResult::Ok},
        {"not a date", Time("soon"), HttpResponseResult::Ok},
        {"garbage", {200, "<html>"}, HttpResponseResult::Ok},
        {"refused", {200, R"({"result":-3})"}, HttpResponseResult::HttpError},
        {"500", {500, ""}, HttpResponseResult::HttpError},
    };
    // The same chest serves all cases, so each start also proves that the failure before it
    // released the request and left the timer unstarted.
    Boxes().emplace_back(0, LootBoxType::EPIC);
    for (const Case& c : cases) {
        server.Script(kTimePath, c.reply);
        Calls calls;
        ASSERT_TRUE(Start(0, calls)) << c.name;
        ASSERT_TRUE(WaitForReply()) << c.name;
        EXPECT_TRUE(calls.success.empty()) << c.name;
        ASSERT_EQ(calls.errors.size(), 1u) << c.name;
        EXPECT_EQ(calls.errors[0], c.result) << c.name;
        EXPECT_FALSE(Boxes()[0].isClickedOnLootBoxToStartTimer) << c.name;
        EXPECT_EQ(Boxes()[0].lastKnownServerTime, "") << c.name;
        EXPECT_EQ(manager->clickedSlotId, -1) << c.name;
    }
}

TEST_F(LootBoxesManagerTest, AReplyForAChestOpenedMeanwhileChangesNothing) {
    Boxes().emplace_back(0, LootBoxType::EPIC);
    Calls calls;
    ASSERT_TRUE(Start(0, calls));
    // Paying opens the chest while its time request is still in flight, so the reply finds slot 0
    // empty.
    ASSERT_TRUE(manager->ClickOnLootBoxToGetPrize(0, true, 50));
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(calls.success, std::vector<int>{-1});
    EXPECT_TRUE(Boxes().empty());
    // The request flag and the clicked slot are cleared even though no chest was found; otherwise
    // later starts would stay blocked.
    EXPECT_FALSE(manager->sendWebRequest);
    EXPECT_EQ(manager->clickedSlotId, -1);
}

TEST_F(LootBoxesManagerTest, TheUnlockTimeFollowsTheCountOpenedAtEachCheck) {
    using enum LootBoxType;
    Counting(0, COMMON, "2024-05-01 12:01:00");
    EXPECT_EQ(manager->GetTimeToOpenBoxOfType(COMMON), 60);
    EXPECT_EQ(manager->GetMoneyOpenPriceBoxOfType(COMMON), 30);
    // The price is shared out over the unlock time: 30 coins for 60 seconds makes 10 for 20
    // seconds and 0.5 for one. The result is not rounded.
    EXPECT_DOUBLE_EQ(manager->GetMoneyOpenPriceBoxOfTypePortion(COMMON, 20), 10.0);
    EXPECT_DOUBLE_EQ(manager->GetMoneyOpenPriceBoxOfTypePortion(COMMON, 1), 0.5);

    // A bundle leaves the count alone.
    ASSERT_TRUE(manager->BuyBundleLootBoxesAndOpenIt({COMMON, COMMON}, 0));
    EXPECT_EQ(holder->playerData.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(COMMON), 0u);

    // Opening another COMMON from a slot moves the counting one into the hour range.
    Counting(1, COMMON, "2024-05-01 12:01:00");
    // Moves the start back so that 3660 seconds have passed. That is beyond both the 60 and the
    // 3600 second limit, so this chest opens without payment.
    Boxes()[1].dateTimeStartClickOnLootBox = "2024-05-01 11:00:00";
    ASSERT_TRUE(manager->ClickOnLootBoxToGetPrize(1, false, 0));
    EXPECT_EQ(Saved()->howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(COMMON), 1u);
    EXPECT_EQ(manager->GetTimeToOpenBoxOfType(COMMON), 3600);
    // The chest on slot 0 has 60 seconds behind it, enough before the count rose but not for the
    // new limit of 3600. Readiness is therefore worked out at the time of asking.
    EXPECT_FALSE(manager->CanOpenLootBoxToGetPrize(0));
    // Exactly 3600 seconds after the start, which just meets the new limit.
    Boxes()[0].SetLastKnownServerTime("2024-05-01 13:00:00");
    EXPECT_TRUE(manager->CanOpenLootBoxToGetPrize(0));
}

TEST_F(LootBoxesManagerTest, OpeningTakesTheChestAndTheCoinsOnlyWhenItMay) {
    using enum LootBoxType;
    Counting(0, EPIC, "2024-05-01 12:00:10");  // 10 s of 60
    const int money = holder->playerData.money;

    EXPECT_EQ(manager->ClickOnLootBoxToGetPrize(0, false, 0), std::nullopt);
    EXPECT_EQ(manager->ClickOnLootBoxToGetPrize(0, true, money + 1), std::nullopt);  // more than held
    // A negative price would add coins when subtracted, so it is refused like one that is too
    // high.
    EXPECT_EQ(manager->ClickOnLootBoxToGetPrize(0, true, -5), std::nullopt);
    EXPECT_EQ(manager->ClickOnLootBoxToGetPrize(4, true, 0), std::nullopt);  // empty slot
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(holder->playerData.money, money);

    std::optional<LootBoxOpenStatus> opened = manager->ClickOnLootBoxToGetPrize(0, true, 42);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->lootBoxType, EPIC);
    EXPECT_EQ(opened->item->itemType, ItemType::MONEY);
    EXPECT_EQ(opened->grantItem, true);
    EXPECT_TRUE(Boxes().empty());
    // The price is taken and the prize granted in the same call: 1000 - 42 + 50 = 1008, already in
    // the stored record.
    EXPECT_EQ(Saved()->money, money - 42 + 50);
    EXPECT_EQ(Saved()->howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(EPIC), 1u);

    // A type without a definition cannot be drawn from: the chest stays, nothing is taken.
    std::filesystem::remove(assets() + "/loot_boxes/LEGENDARY_INFO.ini");
    // Relies on LEGENDARY being the last definition in the list; another load order would remove
    // the wrong type.
    manager->lootBoxesInfo.pop_back();
    Counting(0, LEGENDARY, "2024-05-02 12:00:00");
    EXPECT_EQ(manager->ClickOnLootBoxToGetPrize(0, true, 10), std::nullopt);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(holder->playerData.money, money - 42 + 50);
    // COMMON alone could be drawn, but a bundle goes through as a whole or not at all, so the
    // coins stay untouched.
    EXPECT_EQ(manager->BuyBundleLootBoxesAndOpenIt({COMMON, LEGENDARY}, 10), std::nullopt);
    EXPECT_EQ(holder->playerData.money, money - 42 + 50);
}

TEST_F(LootBoxesManagerTest, BundlesAndSingleChestsAreBoughtForTheCoinsHeld) {
    using enum LootBoxType;
    holder->playerData.money = 500;
    EXPECT_EQ(manager->BuyBundleLootBoxesAndOpenIt({COMMON, EPIC, LEGENDARY}, 501), std::nullopt);
    EXPECT_EQ(holder->playerData.money, 500);
    auto bundle = manager->BuyBundleLootBoxesAndOpenIt({COMMON, EPIC, LEGENDARY}, 500);
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->size(), 3u);
    EXPECT_EQ((*bundle)[2].lootBoxType, LEGENDARY);
    // The whole 500 is spent before the three prizes come in, so the prizes cannot help to pay for
    // the bundle.
    EXPECT_EQ(Saved()->money, 150);  // three prizes of 50
    EXPECT_TRUE(Boxes().empty());

    EXPECT_FALSE(manager->BuyLootBoxTypeAndAddToInventory(EPIC));  // 300 for 150
    EXPECT_TRUE(manager->BuyLootBoxTypeAndAddToInventory(COMMON));
    // A chest put into a slot pays no prize yet, so only its price of 100 leaves the 150.
    EXPECT_EQ(Saved()->money, 50);
    EXPECT_EQ(Slots(), std::vector<int>{0});
    EXPECT_EQ(manager->BuyLootBoxTypeAndOpenIt(COMMON), std::nullopt);
    holder->playerData.money = 100;
    ASSERT_TRUE(manager->BuyLootBoxTypeAndOpenIt(COMMON));
    // The price of 100 empties the purse and the prize brings back 50.
    EXPECT_EQ(Saved()->money, 50);
    EXPECT_EQ(holder->playerData.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(COMMON), 0u);
}

TEST_F(LootBoxesManagerTest, DropAidCountsTheDrawsOfEachType) {
    const ItemInfo a{ItemType::MONEY, 0, 50, 0}, b{ItemType::CARD_FOOT, 0, 2, 0}, c{ItemType::XP, 0, 9, 0};
    // Lines are ordered by how often an item was drawn, highest first, with type, value and count
    // in each. When the counts tie, as in the next check, the items come out in the reverse of the
    // order they were drawn.
    EXPECT_EQ(TestLootBoxDrop::CountLines({a, b, a, c, b, a}), "MONEY;50;3\nCARD_FOOT;2;2\nXP;9;1\n");
    EXPECT_EQ(TestLootBoxDrop::CountLines({a, b, c}), "XP;9;1\nCARD_FOOT;2;1\nMONEY;50;1\n");

    engine::Settings::Get().Set("development.aids", "true", "test");
    auto* aid = engine::GameObject::Create("Aid")->AddComponent<TestLootBoxDrop>();
    // Set after the component is added but before a frame runs; the count of 7 in the files shows
    // that drawing starts only later.
    aid->openCount = 7;
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60);
    // One file is written per box type. With a single possible prize, the seven draws collapse
    // into one line.
    for (const char* file : {"COMMON.csv", "EPIC.csv", "LEGENDARY.csv"})
        EXPECT_EQ(engine::DataFolder::ReadText(file), "MONEY;50;7\n") << file;
}

}  // namespace
