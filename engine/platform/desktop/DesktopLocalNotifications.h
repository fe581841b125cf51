// The desktop's local notifications: kept in memory and in the data folder, shown when their date
// passes while the game runs (as a desktop notification where the desktop offers one, else logged)
// and dropped once fired or passed.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"
#include "engine/scene/Engine.h"

namespace engine {

class DesktopLocalNotifications : public LocalNotifications, public EngineSystem {
public:
    static constexpr const char* kFileName = "local_notifications.json";
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Shower = std::function<void(const LocalNotification&)>;

    // Loads the kept notifications and drops those whose date has passed.
    explicit DesktopLocalNotifications(Clock clock = {}, Shower show = {});
    ~DesktopLocalNotifications() override;

    void RegisterKinds(int kinds) override { kinds_ = kinds; }
    std::string Schedule(const LocalNotification& notification) override;
    void Cancel(const std::string& id) override;
    std::vector<ScheduledNotification> Pending() const override { return pending_; }

    // Shows and drops the notifications that are due; the frame loop calls it every frame.
    void ShowDue();
    void BeginFrame() override { ShowDue(); }

private:
    void Load();
    bool Save() const;
    void JoinFrameLoop();

    Clock clock_;
    Shower show_;
    std::vector<ScheduledNotification> pending_;
    long long nextId_ = 1;
    int kinds_ = 0;
    Engine* engine_ = nullptr;
};

// Shows one notification with notify-send when the desktop has it, else writes it to the log.
void ShowDesktopNotification(const LocalNotification& notification);

}  // namespace engine
