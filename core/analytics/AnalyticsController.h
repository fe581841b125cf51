// The analytics facade: game code reports play events here and the one listener passes them on.
#pragma once
#include <memory>

#include "core/save/LootBoxesInInventory.h"

class IAnalyticsListener;

class AnalyticsController {
public:
    enum class GameModeEvent {
        FacebookGameCreated = 0,
        RankingGameButtonPressed = 1,
        HotPhoneGameCreated = 2,
        FastRankingGameCreated = 3,
        FastRankingGameStarted = 4,
        RankingOpened = 5,
        FriendsRankingOpened = 6,
        QuickGameStarted = 7
    };
    enum class PlayerDevelopementEvent {
        SetsButtonPressed = 0,
        SetBought = 1,
        OutfitPartBought = 2,
        PartButtonPressed = 3,
        SkillBought = 4,
        EquipmentBought = 5
    };
    enum class JumpType { OneFinger = 0, TwoFingers = 1 };
    // Only a player's first take-offs are reported.
    static constexpr int kReportedJumps = 20;

    static void OnLevelUp(int characterLevel);
    static void OnHillUnlocked(int hillId);
    static void OnChestBought(LootBoxType boxType);
    static void OnChestOpened(LootBoxType boxType);
    static void GameModeEvents(GameModeEvent eventType);
    static void PlayerDevelopementEvents(PlayerDevelopementEvent eventType);
    static void PlayerJumpedEvent(JumpType jumpType);

    // Replaces the listener; none drops every event (tests). Without a call the factory's is made
    // before the first event.
    static void SetListener(std::shared_ptr<IAnalyticsListener> listener);

    static const char* Name(GameModeEvent value);
    static const char* Name(PlayerDevelopementEvent value);
    static const char* Name(JumpType value);
    static const char* Name(LootBoxType value);

private:
    static IAnalyticsListener* listener();
};

// The back ends of the analytics events (the engine's service, the social network's app events).
class IAnalyticsListener {
public:
    virtual ~IAnalyticsListener() = default;
    virtual void OnLevelUp(int characterLevel) = 0;
    virtual void OnHillUnlocked(int hillId) = 0;
    virtual void OnChestBought(LootBoxType boxType) = 0;
    virtual void OnChestOpened(LootBoxType boxType) = 0;
    virtual void GameModeEvents(AnalyticsController::GameModeEvent eventType) = 0;
    virtual void PlayerDevelopementEvents(AnalyticsController::PlayerDevelopementEvent eventType) = 0;
    virtual void PlayerJumpedEvent(AnalyticsController::JumpType jumpType) = 0;
};
