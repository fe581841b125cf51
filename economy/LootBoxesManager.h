// The chest service: the chests in the player's five slots (the VIP slot 0 and 1 to 4), the one
// unlock timer that runs at a time on the game server's clock, the drop roll, prize granting, the
// chest shop's purchases and the opening results waiting for the opening scene.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "core/server/HttpResponse.h"
#include "core/server/INetworkReciver.h"
#include "economy/LootBoxInfo.h"
#include "economy/LootBoxOpenStatus.h"
#include "economy/LootBoxPrizeManager.h"
#include "engine/scene/Singleton.h"

class SkinsManager;
class UserPreferences;

class LootBoxesManager : public engine::Singleton<LootBoxesManager>, public INetworkReciver {
  public:
    using ServerSuccess = std::function<void(int)>;
    using ServerError = std::function<void(int, HttpResponseResult)>;

    // The VIP slot joins at once, so a chest won in the frame the service is made goes to slot 0.
    void Awake() override;
    // Finds the record holder and the skin catalogue, then reads the chest definitions.
    void Start() override;

    void AddVipSlot();
    // The first definition of that type; none for a type that failed to load.
    const LootBoxInfo* GetLootBoxType(LootBoxType type) const;

    bool CanAddLootBoxToInventory();
    // The lowest slot id no held chest uses; -1 when every slot is taken.
    int GetFreeSlotId();
    // Puts a chest into the lowest free slot and saves; false, keeping nothing, when every slot is taken.
    bool AddLootBoxToInventory(LootBoxType type);
    // The chest shown at that slot; none for an unknown slot or an empty one.
    LootBoxInInventory* FindLootBoxAtSlot(int slotId);
    LootBoxInInventory* GetLootBoxInInventoryAtSlotId(int slotId) { return FindLootBoxAtSlot(slotId); }
    bool RemoveLootBoxFromInventory(int slotId);
    int GetLootBoxesInInventoryCount();

    // False while a started chest is not ready yet: one chest counts down at a time.
    bool CanClickOnLootBoxToStartTimerToOpenLootBox();
    bool ClickOnLootBoxToStartTimerToOpenLootBox(int slotId, ServerSuccess onSuccess, ServerError onError);
    // Asks the server for its time for the chest at the slot; -1: for the chest counting down.
    void SendRequestTime(ServerSuccess onSuccess, ServerError onError, int slotId);
    void OnMessageReceived(const HttpResponse& response) override;

    // Seconds from the timer's start to the latest server time; none before the timer started.
    std::optional<double> GetSecondsOnLootBox(int slotId);
    // Whether the chest opens without paying; marks it ready (and saves) once its time has come.
    bool CanOpenLootBoxToGetPrize(int slotId);
    double GetTimeToOpenBoxOfType(LootBoxType type);
    int GetMoneyOpenPriceBoxOfType(LootBoxType type);
    // The open price for that many seconds of the unlock time.
    double GetMoneyOpenPriceBoxOfTypePortion(LootBoxType type, double currentTime);

    // Opens the chest at the slot: ready, or at once with openFaster for money coins.
    std::optional<LootBoxOpenStatus> ClickOnLootBoxToGetPrize(int slotId, bool openFaster, int money);
    // The drop roll: r drawn evenly from 0 to 10000, both included, walked over the type's drop list.
    std::optional<ItemInfo> GetRandomItemInLootBox(LootBoxType type) const;
    // Grants one entry; skinId, passed empty, comes back with the skin or set drawn or named.
    std::optional<bool> AddPrizeToPlayer(const ItemInfo& item, std::optional<int>& skinId);

    // The chest shop: every chest of the bundle opened at once; no slot needed, no opened count moved.
    std::optional<std::vector<LootBoxOpenStatus>> BuyBundleLootBoxesAndOpenIt(const std::vector<LootBoxType>& types,
                                                                              int money);
    bool BuyLootBoxTypeAndAddToInventory(LootBoxType type);
    std::optional<LootBoxOpenStatus> BuyLootBoxTypeAndOpenIt(LootBoxType type);

    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<SkinsManager> skinsManager;
    std::unique_ptr<LootBoxPrizeManager> lootBoxPrizeManager;
    std::vector<LootBoxInfo> lootBoxesInfo;
    std::vector<int> slotsId{1, 2, 3, 4};
    bool sendWebRequest = false;
    int clickedSlotId = -1;
    ServerSuccess onClickServerSucess;
    ServerError onClickServerError;
    std::vector<LootBoxOpenStatus> lootBoxToOpen;  // in memory only, the next one first

  private:
    UserPreferences* Holder();
    void Save();
    // The chests shown and opened: a known slot, a known type, the first one on its slot.
    std::vector<LootBoxInInventory*> HeldLootBoxes();
    static bool TimerStarted(const LootBoxInInventory& box);
    // The draw and the grant of one chest; none when the type has no definition or the draw fails.
    std::optional<LootBoxOpenStatus> Draw(LootBoxType type) const;
    LootBoxOpenStatus Grant(LootBoxType type, const ItemInfo& item);
    void FailRequest(HttpResponseResult result);

    std::set<std::string> loggedBadRecords;
};
