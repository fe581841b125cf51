// The pending notifications the manager keeps, and their file "nots.dat": Base64 of the save-file
// cipher over {"notifications": [...]}.
#pragma once
#include <string>
#include <vector>

#include "core/server/DeviceClock.h"
#include "engine/io/Json.h"

namespace Notifications {

struct ActiveNotification {
    std::string FireDate;  // "yyyy-MM-dd HH:mm:ss", local
    std::string NotificationId;
    int Interval = 0;
    std::string Topic;

    // Repeating ones stay; others until their fire date has passed.
    bool IsActive(LocalDateTime now) const;
    std::string ToString() const;
};
ENGINE_JSON_RECORD(ActiveNotification, FireDate, NotificationId, Interval, Topic)

class ActiveNotificationsLoader {
public:
    struct ActiveNotificationsList {
        std::vector<ActiveNotification> notifications;
    };

    // Empty when the file is missing or cannot be read as such a list.
    std::vector<ActiveNotification> LoadNotifications(const std::string& fileName) const;
    void SaveNotifications(const std::string& fileName, const std::vector<ActiveNotification>& list) const;
    std::string FilePath(const std::string& fileName) const;
};
ENGINE_JSON_RECORD(ActiveNotificationsLoader::ActiveNotificationsList, notifications)

}  // namespace Notifications
