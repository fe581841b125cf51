/*
 * Schedules notifications with the device's service and mirrors them in activeNotifications, so
 * they can later be found by id or topic. Registration asks the device first and records only what
 * it accepted; removal cancels on the device, then drops the records. Each change is saved at
 * once, and the constructor reloads the list. Entries that have fired are pruned only there, so
 * they stay listed for the rest of a run.
 */
#include "core/notifications/NotificationsManager.h"

#include <algorithm>
#include <ctime>

#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"

namespace Notifications {

namespace {
// The device's local date and time as a moment, through the system's own time-zone rules.
std::chrono::system_clock::time_point ToMoment(LocalDateTime local) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(local.time_since_epoch()).count();
    std::time_t asUtc = static_cast<std::time_t>(seconds);
    std::tm fields{};
    // Only splits the count into calendar fields, without any zone shift; mktime then reads those
    // fields as local time. On a device two hours ahead of UTC, 14:00 becomes the moment 12:00
    // UTC.
    gmtime_r(&asUtc, &fields);
    // A negative value lets mktime work out whether daylight saving applies on that date; a fixed
    // 0 could put summer dates an hour off.
    fields.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&fields));
}
}  // namespace

NotificationsManager::NotificationsManager() {
    engine::Platform::localNotifications().RegisterKinds(engine::Badge | engine::Alert);
    activeNotifications = notificationsLoader.LoadNotifications(kFileName);
    LocalDateTime now = DeviceClock::LocalNow();
    size_t before = activeNotifications.size();
    std::erase_if(activeNotifications, [&](const ActiveNotification& n) { return !n.IsActive(now); });
    // The file is rewritten only when something was dropped.
    if (activeNotifications.size() != before) Save();
}

void NotificationsManager::RemoveNotification(const std::string& notificationId) {
    // The device is asked to cancel even when the id is not in the list.
    engine::Platform::localNotifications().Cancel(notificationId);
    auto it = std::find_if(activeNotifications.begin(), activeNotifications.end(),
                           [&](const ActiveNotification& n) { return n.NotificationId == notificationId; });
    if (it != activeNotifications.end()) activeNotifications.erase(it);
    // Saved at once, so a cancelled reminder is not reported pending after a restart.
    Save();
}

void NotificationsManager::RemoveTopicNotifications(const std::string& topic) {
    // Cancelling comes before erasing because the ids are known only from these entries.
    for (const ActiveNotification& n : activeNotifications)
        if (n.Topic == topic) engine::Platform::localNotifications().Cancel(n.NotificationId);
    std::erase_if(activeNotifications, [&](const ActiveNotification& n) { return n.Topic == topic; });
    Save();
}

bool NotificationsManager::IsTopicActive(const std::string& topic) const {
    return std::any_of(activeNotifications.begin(), activeNotifications.end(),
                       [&](const ActiveNotification& n) { return n.Topic == topic; });
}

std::string NotificationsManager::RegisterNotification(const INotificationData& data) {
    // Read once and reused: a delayed notification computes now plus its delay at each call, so a
    // second reading could save a date other than the scheduled one.
    LocalDateTime fireDate = data.FireDate();
    engine::LocalNotification notification;
    notification.title = data.Title();
    notification.text = data.Message();
    notification.fireDate = ToMoment(fireDate);
    notification.sound = "Notification.mp3";
    notification.icon = "reward_push_icon.png";
    std::string id = engine::Platform::localNotifications().Schedule(notification);
    // An empty id means nothing was scheduled, so no entry is recorded and the caller gets "".
    if (id.empty()) {
        engine::Debug::LogWarning("Notifications: the device did not schedule \"" + notification.title + "\"");
        return "";
    }
    ActiveNotification active;
    active.FireDate = DeviceClock::Format(fireDate);
    active.NotificationId = id;
    active.Interval = static_cast<int>(data.Interval());
    // The topic is an optional second interface, found by a cast; a notification without it is
    // stored with an empty topic.
    if (auto* topical = dynamic_cast<const ITopicNotification*>(&data)) active.Topic = topical->Topic();
    activeNotifications.push_back(active);
    Save();
    return id;
}

}  // namespace Notifications
