// The local-notification service: notifications scheduled for a later moment, cancelled by id.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {

enum NotificationKind : int { Badge = 1, Sound = 2, Alert = 4 };

struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireDate;
    std::string icon;
    std::string sound;
};

struct ScheduledNotification {
    std::string id;
    LocalNotification notification;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // The kinds the game may show, as a mask of NotificationKind.
    virtual void RegisterKinds(int kinds) = 0;
    // The new notification's id, or "" when it could not be scheduled.
    virtual std::string Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(const std::string& id) = 0;
    // Those that have not fired yet, in scheduling order.
    virtual std::vector<ScheduledNotification> Pending() const = 0;
};

}  // namespace engine
