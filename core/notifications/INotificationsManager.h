// Schedules and cancels the game's notifications with the device's notification service.
#pragma once
#include <string>

#include "core/notifications/DelayedNotification.h"

namespace Notifications {

class INotificationsManager {
public:
    virtual ~INotificationsManager() = default;
    virtual void RemoveNotification(const std::string& notificationId) = 0;
    virtual void RemoveTopicNotifications(const std::string& topic) = 0;
    virtual bool IsTopicActive(const std::string& topic) const = 0;
    // The notification's id, or "" when it could not be scheduled.
    virtual std::string RegisterNotification(const INotificationData& notificationData) = 0;
};

}  // namespace Notifications
