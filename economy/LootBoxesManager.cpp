/*
 * Runs the player's chest slots: chests are placed or bought, timed, opened and turned into
 * prizes. The saved list in the player's record is the shared state, and the slot methods read it
 * through HeldLootBoxes. Timers use server time: a click sends a request, the reply stores the
 * time on the chest, and readiness compares the last stored time with the start. Openings draw
 * first and change the record afterwards. Start must run before a draw or a grant can succeed,
 * since it loads the definitions and creates the prize manager.
 */
#include "economy/LootBoxesManager.h"

#include <algorithm>
#include <chrono>

#include "character/SkinsManager.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/DeviceClock.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/NetworkReplies.h"
#include "economy/LootBoxesLoader.h"
#include "engine/runtime/Random.h"

namespace {
// Saved types are plain ints; testing them first keeps the later casts to LootBoxType within the
// known values.
bool KnownType(int type) { return type >= 1 && type <= 3; }
std::string Seconds(double t) { return std::to_string(t); }
}  // namespace

// Slot 0 exists from here on, before Start has run. Start can repeat the call because the slot is
// added only when absent.
void LootBoxesManager::Awake() { AddVipSlot(); }

void LootBoxesManager::Start() {
    userPreferences = UserPreferences::FindHolder();
    skinsManager = SkinsManager::instance();
    AddVipSlot();
    // The catalogue loads when first asked for, so it stands before the fixed skin ids are checked.
    if (SkinsManager* skins = skinsManager.get())
        lootBoxesInfo = LootBoxesLoader(*skins).LoadInfoAboutBoxes();
    // Made after both lookups, because it keeps the references it is given and does not search
    // again as Holder does.
    lootBoxPrizeManager = std::make_unique<LootBoxPrizeManager>(userPreferences.get(), skinsManager.get());
    lootBoxToOpen.clear();
}

// Sorted so that GetFreeSlotId hands out the lowest free number first: {2, 1} becomes {0, 1, 2}.
void LootBoxesManager::AddVipSlot() {
    if (std::find(slotsId.begin(), slotsId.end(), 0) == slotsId.end()) slotsId.push_back(0);
    std::sort(slotsId.begin(), slotsId.end());
}

// Searches again while the reference is empty, so a record that appears after Start is still
// found. The result can be null.
UserPreferences* LootBoxesManager::Holder() {
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    return userPreferences.get();
}

void LootBoxesManager::Save() {
    if (UserPreferences* holder = Holder()) holder->Save(false);
}

// Gives the usable chests as pointers into the saved vector itself, so changes made through them
// reach the record. Adding or erasing a chest can invalidate them; fetch them again afterwards. Of
// two valid chests with the same slot the first in the record wins. An ignored chest takes up no
// slot, so another one can be placed there.
std::vector<LootBoxInInventory*> LootBoxesManager::HeldLootBoxes() {
    std::vector<LootBoxInInventory*> held;
    UserPreferences* holder = Holder();
    if (!holder) return held;
    for (LootBoxInInventory& box : holder->playerData.lootBoxesInInventory.lootBoxes) {
        std::string fault;
        if (std::find(slotsId.begin(), slotsId.end(), box.slotId) == slotsId.end())
            fault = "slot " + std::to_string(box.slotId) + " does not exist";
        else if (!KnownType(box.lootBoxType))
            fault = "type " + std::to_string(box.lootBoxType) + " is unknown";
        else if (std::any_of(held.begin(), held.end(), [&](auto* b) { return b->slotId == box.slotId; }))
            fault = "slot " + std::to_string(box.slotId) + " already holds a chest";
        if (fault.empty()) {
            held.push_back(&box);
            continue;
        }
        // Kept in the record as it is, in case a later version knows it; reported once.
        std::string line = "LootBoxesManager: a saved chest is ignored: " + fault;
        // insert tells whether the line is new, which keeps repeated calls from logging the same
        // chest again.
        if (loggedBadRecords.insert(line).second) engine::Debug::LogWarning(line);
    }
    return held;
}

// The flag alone is not enough: a chest whose start time does not parse counts as not started, so
// it can be clicked again and does not block the others.
bool LootBoxesManager::TimerStarted(const LootBoxInInventory& box) {
    return box.isClickedOnLootBoxToStartTimer && DeviceClock::Parse(box.dateTimeStartClickOnLootBox).has_value();
}

// Null for a type rejected at load, and for each type until Start has filled the list. The pointer
// aims into lootBoxesInfo and lasts until that list changes.
const LootBoxInfo* LootBoxesManager::GetLootBoxType(LootBoxType type) const {
    for (const LootBoxInfo& info : lootBoxesInfo)
        if (info.lootBoxType == type) return &info;
    return nullptr;
}

bool LootBoxesManager::CanAddLootBoxToInventory() {
    return Holder() && HeldLootBoxes().size() < slotsId.size();
}

// With slots {0, 1, 2} and chests in 0 and 2 the result is 1; -1 means that none is free.
int LootBoxesManager::GetFreeSlotId() {
    std::vector<LootBoxInInventory*> held = HeldLootBoxes();
    for (int id : slotsId)
        if (std::none_of(held.begin(), held.end(), [id](auto* b) { return b->slotId == id; })) return id;
    return -1;
}

bool LootBoxesManager::AddLootBoxToInventory(LootBoxType type) {
    if (!CanAddLootBoxToInventory()) return false;
    int slot = GetFreeSlotId();
    if (slot < 0) return false;
    Holder()->playerData.lootBoxesInInventory.lootBoxes.emplace_back(slot, type);
    Save();
    return true;
}

LootBoxInInventory* LootBoxesManager::FindLootBoxAtSlot(int slotId) {
    for (LootBoxInInventory* box : HeldLootBoxes())
        if (box->slotId == slotId) return box;
    return nullptr;
}

bool LootBoxesManager::RemoveLootBoxFromInventory(int slotId) {
    LootBoxInInventory* box = FindLootBoxAtSlot(slotId);
    if (!box) return false;
    auto& boxes = Holder()->playerData.lootBoxesInInventory.lootBoxes;
    // The chest lies inside this very vector, so the pointer distance is its index. After the
    // erase, box must not be used.
    boxes.erase(boxes.begin() + (box - boxes.data()));
    Save();
    return true;
}

int LootBoxesManager::GetLootBoxesInInventoryCount() { return static_cast<int>(HeldLootBoxes().size()); }

// One timer at a time: a running chest not yet marked ready blocks new starts, while a ready one
// waiting to be opened does not. The mark is set in CanOpenLootBoxToGetPrize, so a chest whose
// time has passed goes on blocking until that is called.
bool LootBoxesManager::CanClickOnLootBoxToStartTimerToOpenLootBox() {
    for (LootBoxInInventory* box : HeldLootBoxes()) {
        if (box->isClickedOnLootBoxToStartTimer && !TimerStarted(*box)) {
            std::string line = "LootBoxesManager: the start time of the chest in slot " +
                               std::to_string(box->slotId) + " does not parse: " + box->dateTimeStartClickOnLootBox;
            if (loggedBadRecords.insert(line).second) engine::Debug::LogWarning(line);
        }
        if (TimerStarted(*box) && !box->isReadyToOpen) return false;
    }
    return true;
}

// True means that the request was sent, not that the timer runs: that starts when a good reply
// arrives. On false neither callback is kept or called.
bool LootBoxesManager::ClickOnLootBoxToStartTimerToOpenLootBox(int slotId, ServerSuccess onSuccess,
                                                               ServerError onError) {
    if (!FindLootBoxAtSlot(slotId) || !CanClickOnLootBoxToStartTimerToOpenLootBox() || sendWebRequest) return false;
    SendRequestTime(std::move(onSuccess), std::move(onError), slotId);
    return true;
}

// With slotId -1 it refreshes the first chest whose timer is running. When a request is already
// out or no timer runs, it returns without calling either callback.
void LootBoxesManager::SendRequestTime(ServerSuccess onSuccess, ServerError onError, int slotId) {
    engine::Debug::Log(std::string("sendWebRequest: ") + (sendWebRequest ? "True" : "False"));
    if (sendWebRequest) return;
    if (slotId == -1) {
        for (LootBoxInInventory* box : HeldLootBoxes())
            if (TimerStarted(*box) && !box->isReadyToOpen) {
                slotId = box->slotId;
                break;
            }
        if (slotId == -1) {
            engine::Debug::Log("SlotId: -1");
            return;
        }
    }
    // Stored before the request goes out, because OnMessageReceived drops replies while
    // sendWebRequest is false, even one that came back during the call.
    sendWebRequest = true;
    clickedSlotId = slotId;
    onClickServerSucess = std::move(onSuccess);
    onClickServerError = std::move(onError);
    HttpNetworkManager::instance()->HttpRequest({this, HttpRequestType::GetServerTime, ""});
    engine::Debug::Log("Request Send: " + Seconds(engine::Time::time()));
}

void LootBoxesManager::OnMessageReceived(const HttpResponse& response) {
    if (response.requestType != HttpRequestType::GetServerTime || !sendWebRequest) return;
    engine::Debug::Log("Request  Received: " + Seconds(engine::Time::time()));
    std::string serverTime;
    bool ok = !response.IsError() && !response.data.empty();
    if (ok) {
        serverTime = engine::Json::Read<NetworkServerTime>(response.data).server_time;
        // A time that does not parse must fail: stored, it would block every other chest for good.
        ok = !serverTime.empty() && DeviceClock::Parse(serverTime).has_value();
    }
    if (!ok) {
        // Without a transport error the fault lies in the body, so the reply's own result is
        // passed on.
        FailRequest(response.IsError() ? response.GetErrorType() : response.result);
        return;
    }
    // The chest may have been opened while the request was on its way: then nothing is stored.
    if (LootBoxInInventory* box = FindLootBoxAtSlot(clickedSlotId)) {
        // A running timer keeps its start, so a refresh moves only the last known time. On the
        // first reply both calls get the same text, and the elapsed time begins at 0.
        if (!TimerStarted(*box)) box->ClickToStartTimerToOpenLootBox(serverTime);
        box->SetLastKnownServerTime(serverTime);
        Save();
    }
    // The pending state is cleared before the callback runs, so the callback can start the next
    // request. Success is reported even when the chest was gone.
    sendWebRequest = false;
    clickedSlotId = -1;
    ServerSuccess success = std::move(onClickServerSucess);
    onClickServerSucess = nullptr;
    onClickServerError = nullptr;
    if (success) success(-1);
}

// Clears the pending state before the callback, as on success, and leaves the chest untouched, so
// the click can be repeated.
void LootBoxesManager::FailRequest(HttpResponseResult result) {
    sendWebRequest = false;
    clickedSlotId = -1;
    ServerError error = std::move(onClickServerError);
    onClickServerSucess = nullptr;
    onClickServerError = nullptr;
    if (error) error(-1, result);
}

// Measures from the start to the last stored reply, not up to now, so the value stands still until
// SendRequestTime brings a newer time. A start at 10:00:00 and a last time of 10:30:00 give 1800.
std::optional<double> LootBoxesManager::GetSecondsOnLootBox(int slotId) {
    LootBoxInInventory* box = FindLootBoxAtSlot(slotId);
    if (!box || !TimerStarted(*box)) return std::nullopt;
    auto start = DeviceClock::Parse(box->dateTimeStartClickOnLootBox);
    auto last = DeviceClock::Parse(box->lastKnownServerTime);
    if (!start || !last) return std::nullopt;
    return std::chrono::duration<double>(*last - *start).count();
}

// Not a plain query: once the elapsed seconds reach the needed time, it marks the chest ready and
// saves. A marked chest passes at once from then on, so a longer range later cannot take it back.
// With 3600 needed, exactly 3600 is enough.
bool LootBoxesManager::CanOpenLootBoxToGetPrize(int slotId) {
    LootBoxInInventory* box = FindLootBoxAtSlot(slotId);
    if (!box) return false;
    if (box->isReadyToOpen) return true;
    std::optional<double> seconds = GetSecondsOnLootBox(slotId);
    if (!seconds) return false;
    // The range is looked up now: an opening meanwhile may have moved the chest into the next one.
    if (*seconds < GetTimeToOpenBoxOfType(static_cast<LootBoxType>(box->lootBoxType))) return false;
    box->isReadyToOpen = true;
    Save();
    return true;
}

// The time depends on how many chests of this type have been opened, since the ranges are looked
// up by that count. 0 stands for no definition or no record.
double LootBoxesManager::GetTimeToOpenBoxOfType(LootBoxType type) {
    const LootBoxInfo* info = GetLootBoxType(type);
    UserPreferences* holder = Holder();
    if (!info || !holder) return 0;
    return info->GetTimeToOpenBox(holder->playerData.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(type));
}

int LootBoxesManager::GetMoneyOpenPriceBoxOfType(LootBoxType type) {
    const LootBoxInfo* info = GetLootBoxType(type);
    UserPreferences* holder = Holder();
    if (!info || !holder) return 0;
    return info->GetMoneyOpenPrice(holder->playerData.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(type));
}

// Scales the price by currentTime over the full opening time: a price of 100, a full time of 3600
// and 900 seconds give 25. The result is not clamped. The test for 0 keeps the division defined.
double LootBoxesManager::GetMoneyOpenPriceBoxOfTypePortion(LootBoxType type, double currentTime) {
    double time = GetTimeToOpenBoxOfType(type);
    if (time <= 0) return 0;
    return static_cast<double>(GetMoneyOpenPriceBoxOfType(type)) * currentTime / time;
}

std::optional<ItemInfo> LootBoxesManager::GetRandomItemInLootBox(LootBoxType type) const {
    const LootBoxInfo* info = GetLootBoxType(type);
    if (!info) return std::nullopt;
    // The roll is on the scale of the shares, where 10000 is 100%.
    return info->GetRandomItemInLootBox(engine::Random::Range(0, 10001));
}

std::optional<bool> LootBoxesManager::AddPrizeToPlayer(const ItemInfo& item, std::optional<int>& skinId) {
    if (!lootBoxPrizeManager) return std::nullopt;
    return lootBoxPrizeManager->AddPrizeToPlayer(item, skinId);
}

// Picks an entry without touching the record, so the caller can still give up. Grant builds a new
// status with the outcome and the skin.
std::optional<LootBoxOpenStatus> LootBoxesManager::Draw(LootBoxType type) const {
    std::optional<ItemInfo> item = GetRandomItemInLootBox(type);
    if (!item) return std::nullopt;
    return LootBoxOpenStatus(type, item, std::nullopt, std::nullopt);
}

LootBoxOpenStatus LootBoxesManager::Grant(LootBoxType type, const ItemInfo& item) {
    std::optional<int> skinId;
    std::optional<bool> granted = AddPrizeToPlayer(item, skinId);
    return {type, item, granted, skinId};
}

// The given money is charged on each successful opening, whether the timer had run out or
// openFaster skipped it. With 100 coins, a price of 30 and a prize of 50 coins the player ends at
// 120.
std::optional<LootBoxOpenStatus> LootBoxesManager::ClickOnLootBoxToGetPrize(int slotId, bool openFaster, int money) {
    LootBoxInInventory* box = FindLootBoxAtSlot(slotId);
    UserPreferences* holder = Holder();
    if (!box || !holder) return std::nullopt;
    if (!CanOpenLootBoxToGetPrize(slotId) && !openFaster) return std::nullopt;
    // The caller's price is checked again: the coins never go below zero.
    if (money < 0 || money > holder->playerData.money) return std::nullopt;
    // Copied out now, because removing the chest below invalidates box.
    auto type = static_cast<LootBoxType>(box->lootBoxType);
    // Drawn before anything changes: a chest without a drawable entry stays in its slot.
    std::optional<LootBoxOpenStatus> drawn = Draw(type);
    if (!drawn) return std::nullopt;
    RemoveLootBoxFromInventory(slotId);
    LootBoxOpenStatus status = Grant(type, *drawn->item);
    PlayerDataNew& data = holder->playerData;
    // From here on chests of this type are timed and priced by the new count. Chests bought and
    // opened at once leave this counter alone.
    data.howManyTimesOpenedLootBoxTypes.AddOpenedTimesCounter(type, 1);
    data.money -= money;
    // The removal has already been saved; this save adds the counter and the payment.
    Save();
    return status;
}

// All or nothing: each chest is drawn before the coins are taken, so one type that cannot be drawn
// cancels the bundle at no cost. The price is the caller's total, not a sum of the buy prices. A
// type listed twice is drawn twice.
std::optional<std::vector<LootBoxOpenStatus>> LootBoxesManager::BuyBundleLootBoxesAndOpenIt(
    const std::vector<LootBoxType>& types, int money) {
    UserPreferences* holder = Holder();
    if (!holder || money < 0 || holder->playerData.money < money) return std::nullopt;
    std::vector<LootBoxOpenStatus> drawn;
    for (LootBoxType type : types) {
        std::optional<LootBoxOpenStatus> one = Draw(type);
        if (!one) return std::nullopt;
        drawn.push_back(*one);
    }
    holder->playerData.money -= money;
    std::vector<LootBoxOpenStatus> opened;
    for (const LootBoxOpenStatus& one : drawn) {
        // Ownership is tested here and not at the draw, so a skin granted earlier in the bundle
        // counts as owned for the next chest.
        opened.push_back(Grant(one.lootBoxType, *one.item));
        AnalyticsController::OnChestBought(one.lootBoxType);
    }
    Save();
    return opened;
}

bool LootBoxesManager::BuyLootBoxTypeAndAddToInventory(LootBoxType type) {
    const LootBoxInfo* info = GetLootBoxType(type);
    UserPreferences* holder = Holder();
    // The free slot is checked before the coins are taken, or a full inventory would cost the
    // price and give nothing.
    if (!info || !holder || GetFreeSlotId() < 0 || holder->playerData.money < info->moneyBuyPrice) return false;
    holder->playerData.money -= info->moneyBuyPrice;
    // This call saves, and the payment is stored with it.
    return AddLootBoxToInventory(type);
}

// Draw, pay, then grant: a failed draw costs nothing, and coins won are added to what is left.
// With 50 coins, a price of 50 and a prize of 20 coins the player ends at 20.
std::optional<LootBoxOpenStatus> LootBoxesManager::BuyLootBoxTypeAndOpenIt(LootBoxType type) {
    const LootBoxInfo* info = GetLootBoxType(type);
    UserPreferences* holder = Holder();
    if (!info || !holder || holder->playerData.money < info->moneyBuyPrice) return std::nullopt;
    std::optional<LootBoxOpenStatus> drawn = Draw(type);
    if (!drawn) return std::nullopt;
    holder->playerData.money -= info->moneyBuyPrice;
    LootBoxOpenStatus status = Grant(type, *drawn->item);
    // A successful grant saves by itself; this save keeps the payment on record when nothing could
    // be granted.
    Save();
    return status;
}
