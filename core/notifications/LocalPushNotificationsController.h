// The game's reminders (chest ready, series started, jump reminder, tournament started and its
// reward), one topic each; a topic already listed in "/localPushNotifications.dat" is not scheduled again.
#pragma once
#include <string>
#include <vector>

#include "engine/io/BinaryRecord.h"
#include "engine/scene/Component.h"

// The records of "/localPushNotifications.dat" (the binary object format's records live outside
// any namespace).
struct LocalPushNotificationData {
    std::string notificationId;
    std::string topic;
};

struct LocalPushNotificationDataList {
    std::vector<LocalPushNotificationData> notifications;
};

ENGINE_BINARY_RECORD(LocalPushNotificationData, "LocalPushNotificationData", notificationId, topic)
ENGINE_BINARY_RECORD(LocalPushNotificationDataList, "LocalPushNotificationDataList", notifications)

namespace Notifications {

class LocalPushNotificationsController : public engine::Component {
public:
    static constexpr const char* fileName = "/localPushNotifications.dat";
    static constexpr int kJumpReminderLead = 600;  // ten minutes left to jump

    LocalPushNotificationDataList data;

    void Awake() override;

    void SetChestReadyToOpenNotification(int secondsToOpen, int slotId);
    void SetSeriesStartedReminerNotificationOnTournament(int seriesStartDelay, int tournamentId, int seriesId);
    void SetJumpReminderNotificationOnTournament(int secondsToJump, int tournamentId, int seriesId);
    void SetTournamentStartedNotification(int delay, int tournamentId);
    void SetTournamentRewardWhenFinished(int delay, int tournamentId);

    void RemoveChestReadyToOpenNotification(int slotId);
    void RemoveJumpReminderNotificationOnTournament(int tournamentId, int seriesId);
    // Only when the reward's topic is listed.
    void RemoveTournamentRewardWhenFinished(int tournamentId);
    // Drops the entry; the device's notification is left alone.
    void RemoveNotification(const std::string& notificationId);

    bool IsListed(const std::string& topic) const;

private:
    void Set(const std::string& topic, const std::string& textId, int delay);
    void RemoveTopic(const std::string& topic);
    void Save() const;
};

}  // namespace Notifications
