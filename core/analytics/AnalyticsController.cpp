/*
 * Static calls from game code go to a single listener kept in the engine's services, which is made
 * on first use unless one was set. The reporting methods fetch it anew for every event and skip
 * the call when there is none, so callers need no check of their own. Jumps pass an extra limit
 * counted in the player's data. The Name overloads supply the text that the listeners send for
 * enumeration values.
 */
#include "core/analytics/AnalyticsController.h"

#include <optional>

#include "core/analytics/AnalyticsListeners.h"
#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

namespace {
// The run's listener: none until the first event (then the factory's), or what a test set.
struct InstalledListener {
    std::optional<std::shared_ptr<IAnalyticsListener>> listener;
};
}  // namespace

IAnalyticsListener* AnalyticsController::listener() {
    if (!engine::Engine::exists()) return nullptr;  // tools without a run report nothing
    auto& l = engine::Services::Get<InstalledListener>().listener;
    // Tests the optional, not the pointer inside it: a null passed to SetListener counts as
    // installed, so the factory is not asked and callers get null.
    if (!l) l = AnalyticsListenerFactory::Create();
    return l->get();
}

void AnalyticsController::SetListener(std::shared_ptr<IAnalyticsListener> l) {
    engine::Services::Get<InstalledListener>().listener = std::move(l);
}

void AnalyticsController::OnLevelUp(int characterLevel) {
    if (auto* l = listener()) l->OnLevelUp(characterLevel);
}

void AnalyticsController::OnHillUnlocked(int hillId) {
    if (auto* l = listener()) l->OnHillUnlocked(hillId);
}

void AnalyticsController::OnChestBought(LootBoxType boxType) {
    if (auto* l = listener()) l->OnChestBought(boxType);
}

void AnalyticsController::OnChestOpened(LootBoxType boxType) {
    if (auto* l = listener()) l->OnChestOpened(boxType);
}

void AnalyticsController::GameModeEvents(GameModeEvent eventType) {
    if (auto* l = listener()) l->GameModeEvents(eventType);
}

void AnalyticsController::PlayerDevelopementEvents(PlayerDevelopementEvent eventType) {
    if (auto* l = listener()) l->PlayerDevelopementEvents(eventType);
}

void AnalyticsController::PlayerJumpedEvent(JumpType jumpType) {
    UserPreferences* holder = UserPreferences::FindHolder();
    // With the limit of 20, jumps are reported while the count is 0 to 19. Without a preferences
    // holder there is no count to check, so nothing is sent.
    if (!holder || holder->playerData.jumpsCompleted >= kReportedJumps) return;
    engine::Debug::Log("Sending Event: Wybicie");
    if (auto* l = listener()) l->PlayerJumpedEvent(jumpType);
    // Counts the jump even when no listener took it.
    ++holder->playerData.jumpsCompleted;
}

const char* AnalyticsController::Name(GameModeEvent value) {
    // Indexed by the enumeration's number, so the order must follow the header: RankingOpened is 5
    // and picks the sixth entry. A new value needs an entry here and a higher bound in the range
    // check, or its name comes out empty.
    static const char* names[] = {"FacebookGameCreated",    "RankingGameButtonPressed", "HotPhoneGameCreated",
                                  "FastRankingGameCreated", "FastRankingGameStarted",   "RankingOpened",
                                  "FriendsRankingOpened",   "QuickGameStarted"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 8 ? names[i] : "";
}

const char* AnalyticsController::Name(PlayerDevelopementEvent value) {
    static const char* names[] = {"SetsButtonPressed", "SetBought",   "OutfitPartBought",
                                  "PartButtonPressed", "SkillBought", "EquipmentBought"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 6 ? names[i] : "";
}

const char* AnalyticsController::Name(JumpType value) { return value == JumpType::TwoFingers ? "TwoFingers" : "OneFinger"; }

const char* AnalyticsController::Name(LootBoxType value) {
    switch (value) {
        case LootBoxType::COMMON: return "COMMON";
        case LootBoxType::EPIC: return "EPIC";
        case LootBoxType::LEGENDARY: return "LEGENDARY";
    }
    return "";
}
