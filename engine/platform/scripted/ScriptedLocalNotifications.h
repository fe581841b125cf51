// Local notifications that are only recorded: what was scheduled, cancelled and registered.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine {

class ScriptedLocalNotifications : public LocalNotifications {
public:
    void RegisterKinds(int kinds) override { registeredKinds.push_back(kinds); }
    std::string Schedule(const LocalNotification& notification) override {
        // A refused call returns before the counter moves, so it uses up no id and leaves no
        // record.
        if (failScheduling) return "";
        std::string id = std::to_string(++lastId);
        scheduled.push_back({id, notification});
        return id;
    }
    void Cancel(const std::string& id) override { cancelled.push_back(id); }
    // Works out what is pending by leaving out of the scheduled list every id found in the
    // cancelled one. Cancel erases nothing from the schedule, so both records stay whole: after
    // ids "1" and "2" and a cancel of "1", only "2" is returned.
    std::vector<ScheduledNotification> Pending() const override {
        std::vector<ScheduledNotification> out;
        for (const auto& s : scheduled)
            if (std::find(cancelled.begin(), cancelled.end(), s.id) == cancelled.end()) out.push_back(s);
        return out;
    }

    bool failScheduling = false;
    int lastId = 0;
    std::vector<int> registeredKinds;
    std::vector<ScheduledNotification> scheduled;
    std::vector<std::string> cancelled;
};

}  // namespace engine
