// The device's notifications the game has scheduled and not yet seen fire, kept in "nots.dat".
#pragma once
#include <vector>

#include "core/notifications/ActiveNotificationsLoader.h"
#include "core/notifications/INotificationsManager.h"

namespace Notifications {

class NotificationsManager : public INotificationsManager {
public:
    static constexpr const char* kFileName = "nots.dat";

    // Registers the kinds shown (badge and alert), loads the list, drops what has fired.
    NotificationsManager();

    void RemoveNotification(const std::string& notificationId) override;
    void RemoveTopicNotifications(const std::string& topic) override;
    bool IsTopicActive(const std::string& topic) const override;
    std::string RegisterNotification(const INotificationData& notificationData) override;

    std::vector<ActiveNotification> activeNotifications;
    ActiveNotificationsLoader notificationsLoader;

private:
    void Save() const { notificationsLoader.SaveNotifications(kFileName, activeNotifications); }
};

}  // namespace Notifications
