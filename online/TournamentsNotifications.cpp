/*
 * Gives the main menu's notificator the count of tournament notifications active at the device's
 * local time, or 0 while the globals hold no such object.
 */
#include "online/TournamentsNotifications.h"

#include "core/server/DeviceClock.h"
#include "core/state/Globals.h"
#include "online/OnlineTournamentActiveNotifications.h"

void TournamentsNotifications::InitializeNotifications(IMainMenuNotificator* target) {
    DefineConnections(target);
    auto& windows = Globals::instance()->onlineTournamentActiveNotifications;
    if (notificator) notificator->SetNotifications(windows ? windows->ActiveNotifications(DeviceClock::LocalNow()) : 0);
}
