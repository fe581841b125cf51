// A notification to schedule a number of seconds from now, optionally under a topic, and the
// interfaces the notification manager reads it through.
#pragma once
#include <string>

#include "core/server/DeviceClock.h"

namespace Notifications {

enum class RepeatInterval { NONE = 0, MINUTE = 1, HOUR = 2, DAY = 3, WEEK = 4, MONTH = 5, YEAR = 6 };

class INotificationData {
public:
    virtual ~INotificationData() = default;
    virtual std::string Title() const = 0;
    virtual std::string Message() const = 0;
    // Local date and time of the device's clock.
    virtual LocalDateTime FireDate() const = 0;
    virtual RepeatInterval Interval() const = 0;
};

class ITopicNotification {
public:
    virtual ~ITopicNotification() = default;
    virtual std::string Topic() const = 0;
};

class DelayedNotification : public INotificationData {
public:
    DelayedNotification(std::string title, std::string message, int delay)
        : _title(std::move(title)), _message(std::move(message)), _delay(delay) {}
    std::string Title() const override { return _title; }
    std::string Message() const override { return _message; }
    // Now plus the delay, at every reading.
    LocalDateTime FireDate() const override { return DeviceClock::LocalNow() + std::chrono::seconds(_delay); }
    RepeatInterval Interval() const override { return RepeatInterval::NONE; }

protected:
    std::string _title;
    std::string _message;
    int _delay;
};

class TopicDelayedNotification : public DelayedNotification, public ITopicNotification {
public:
    TopicDelayedNotification(std::string title, std::string message, int delay, std::string topic)
        : DelayedNotification(std::move(title), std::move(message), delay), _topic(std::move(topic)) {}
    std::string Topic() const override { return _topic; }

private:
    std::string _topic;
};

}  // namespace Notifications
