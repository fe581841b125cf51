// The analytics back ends: the engine's custom events (Polish names), the social network's app
// events (English names), and the composite that hands every event to both in turn.
#pragma once
#include <memory>
#include <vector>

#include "core/analytics/AnalyticsController.h"

class AnalyticsListenersCompact : public IAnalyticsListener {
public:
    void AddListener(std::shared_ptr<IAnalyticsListener> listener);

    void OnLevelUp(int characterLevel) override;
    void OnHillUnlocked(int hillId) override;
    void OnChestBought(LootBoxType boxType) override;
    void OnChestOpened(LootBoxType boxType) override;
    void GameModeEvents(AnalyticsController::GameModeEvent eventType) override;
    void PlayerDevelopementEvents(AnalyticsController::PlayerDevelopementEvent eventType) override;
    void PlayerJumpedEvent(AnalyticsController::JumpType jumpType) override;

    std::vector<std::shared_ptr<IAnalyticsListener>> analyticsListeners;
};

class EngineAnalyticsListener : public IAnalyticsListener {
public:
    void OnLevelUp(int characterLevel) override;
    void OnHillUnlocked(int hillId) override;
    void OnChestBought(LootBoxType boxType) override;
    void OnChestOpened(LootBoxType boxType) override;
    void GameModeEvents(AnalyticsController::GameModeEvent eventType) override;
    void PlayerDevelopementEvents(AnalyticsController::PlayerDevelopementEvent eventType) override;
    void PlayerJumpedEvent(AnalyticsController::JumpType jumpType) override;
};

// App events are dropped while the SDK is not initialised.
class FacebookAnalyticsListener : public IAnalyticsListener {
public:
    void OnLevelUp(int characterLevel) override;
    void OnHillUnlocked(int hillId) override;
    void OnChestBought(LootBoxType boxType) override;
    void OnChestOpened(LootBoxType boxType) override;
    void GameModeEvents(AnalyticsController::GameModeEvent eventType) override;
    void PlayerDevelopementEvents(AnalyticsController::PlayerDevelopementEvent eventType) override;
    void PlayerJumpedEvent(AnalyticsController::JumpType jumpType) override;
};

struct AnalyticsListenerFactory {
    // The engine listener, then the social network's.
    static std::shared_ptr<IAnalyticsListener> Create();
};
