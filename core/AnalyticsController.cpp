/*
 * Hands each reported event straight to the listener held in a function-local static, which exists
 * from its first use whatever the order of static initialisation.
 */
#include "core/AnalyticsController.h"

std::shared_ptr<IAnalyticsListener>& AnalyticsController::listener() {
    static std::shared_ptr<IAnalyticsListener> l;
    return l;
}

void AnalyticsController::SetListener(std::shared_ptr<IAnalyticsListener> l) { listener() = std::move(l); }

void AnalyticsController::OnLevelUp(int characterLevel) {
    if (auto& l = listener()) l->OnLevelUp(characterLevel);
}

void AnalyticsController::OnHillUnlocked(int hillId) {
    if (auto& l = listener()) l->OnHillUnlocked(hillId);
}

void AnalyticsController::PlayerDevelopementEvents(PlayerDevelopementEvent eventType) {
    // The listener gets the enum's plain number, so SetBought arrives as 1.
    if (auto& l = listener()) l->PlayerDevelopementEvents(static_cast<int>(eventType));
}
