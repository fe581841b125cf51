// The analytics facade: game code reports play events here and the one listener passes them on.
#pragma once
#include <memory>

// The back ends of the analytics events (the engine's service, the social network's app events).
class IAnalyticsListener {
public:
    virtual ~IAnalyticsListener() = default;
    virtual void OnLevelUp(int characterLevel) = 0;
    virtual void OnHillUnlocked(int hillId) = 0;
    virtual void PlayerDevelopementEvents(int eventType) = 0;
};

class AnalyticsController {
public:
    enum class PlayerDevelopementEvent {
        SetsButtonPressed = 0,
        SetBought = 1,
        OutfitPartBought = 2,
        PartButtonPressed = 3,
        SkillBought = 4,
        EquipmentBought = 5
    };

    static void OnLevelUp(int characterLevel);
    static void OnHillUnlocked(int hillId);
    static void PlayerDevelopementEvents(PlayerDevelopementEvent eventType);

    // Without a listener the events are dropped.
    static void SetListener(std::shared_ptr<IAnalyticsListener> listener);

private:
    static std::shared_ptr<IAnalyticsListener>& listener();
};
