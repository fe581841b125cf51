/*
 * Turns game events into reminders, at most one per topic. The public setters build a topic from
 * ids, choose a text id and adjust the delay, then go through Set, which skips listed topics,
 * schedules through the manager held by Globals and records the topic with the returned id.
 * Removal finds entries by the same topic string, so both sides must build it identically. The
 * list is loaded in Awake and saved after each change; a reminder that has fired stays listed
 * until it is removed.
 */
#include "core/notifications/LocalPushNotificationsController.h"

#include <algorithm>

#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/notifications/INotificationsManager.h"
#include "engine/io/BinnaryFile.h"
#include "engine/runtime/Log.h"

namespace Notifications {

namespace {
// Topics are stored in the file, so changing their wording would leave saved entries unmatched.
// Slot 2 gives "chest_ready_to_open_slot_2".
std::string ChestTopic(int slot) { return "chest_ready_to_open_slot_" + std::to_string(slot); }
std::string JumpTopic(int tournament, int series) {
    // Tournament 7, series 3 gives "jump_reminder_tournament_id_7series_3", with no separator
    // before "series".
    return "jump_reminder_tournament_id_" + std::to_string(tournament) + "series_" + std::to_string(series);
}
std::string RewardTopic(int tournament) { return "TournamentRewardWhenFinished_" + std::to_string(tournament); }

// Without a language controller the title and message are empty, but scheduling still goes ahead.
std::string Text(const std::string& id) {
    LanguageController* texts = LanguageController::instance();
    return texts ? texts->GetLocalizedString(id) : "";
}
}  // namespace

void LocalPushNotificationsController::Awake() {
    data = {};
    if (!engine::BinnaryFile::Exists(fileName)) {
        Save();
        return;
    }
    // An unreadable file leaves the list empty; the next save replaces it.
    if (auto kept = engine::BinnaryFile::Load<LocalPushNotificationDataList>(fileName)) data = *kept;
}

void LocalPushNotificationsController::SetChestReadyToOpenNotification(int secondsToOpen, int slotId) {
    // The extra minute puts the reminder after the chest is ready: 3600 seconds to open gives a
    // delay of 3660.
    Set(ChestTopic(slotId), "LocalPushNotification_ChestReadyToOpen", secondsToOpen + 60);
}

void LocalPushNotificationsController::SetSeriesStartedReminerNotificationOnTournament(int seriesStartDelay, int tournamentId,
                                                                                      int seriesId) {
    // The delay is passed on unchanged, while the other reminders add or subtract some seconds.
    Set("series_started_reminder_id_" + std::to_string(tournamentId) + "series_" + std::to_string(seriesId),
        "LocalPushNotification_SeriesReminder", seriesStartDelay);
}

void LocalPushNotificationsController::SetJumpReminderNotificationOnTournament(int secondsToJump, int tournamentId, int seriesId) {
    // Counts back from the end of the jump time: with 3600 seconds left the reminder comes after
    // 3000.
    Set(JumpTopic(tournamentId, seriesId), "LocalPushNotification_JumpReminder", secondsToJump - kJumpReminderLead);
}

void LocalPushNotificationsController::SetTournamentStartedNotification(int delay, int tournamentId) {
    Set("TournamentStarted_" + std::to_string(tournamentId), "LocalPushNotification_TournamentStarted", delay + 10);
}

void LocalPushNotificationsController::SetTournamentRewardWhenFinished(int delay, int tournamentId) {
    Set(RewardTopic(tournamentId), "LocalPushNotification_TournamentRewardWhenFinished", delay + 60);
}

void LocalPushNotificationsController::RemoveChestReadyToOpenNotification(int slotId) { RemoveTopic(ChestTopic(slotId)); }

void LocalPushNotificationsController::RemoveJumpReminderNotificationOnTournament(int tournamentId, int seriesId) {
    RemoveTopic(JumpTopic(tournamentId, seriesId));
}

void LocalPushNotificationsController::RemoveTournamentRewardWhenFinished(int tournamentId) {
    std::string topic = RewardTopic(tournamentId);
    // An unlisted topic touches neither the manager nor the file here; the other topic removals
    // run without this check.
    if (IsListed(topic)) RemoveTopic(topic);
}

void LocalPushNotificationsController::RemoveNotification(const std::string& notificationId) {
    auto& list = data.notifications;
    // Only the first match is dropped, and the file is rewritten even when nothing matched.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.notificationId == notificationId; });
    if (it != list.end()) list.erase(it);
    Save();
}

bool LocalPushNotificationsController::IsListed(const std::string& topic) const {
    return std::any_of(data.notifications.begin(), data.notifications.end(), [&](const auto& n) { return n.topic == topic; });
}

void LocalPushNotificationsController::Set(const std::string& topic, const std::string& textId, int delay) {
    // A second call for a listed topic changes nothing, even with a different delay; to
    // reschedule, remove the topic first.
    if (IsListed(topic)) return;
    std::string id;
    Globals* globals = Globals::instance();
    if (globals && globals->notificationsManager)
        id = globals->notificationsManager->RegisterNotification(
            TopicDelayedNotification(Text(textId + "_Title"), Text(textId + "_Message"), delay, topic));
    else
        engine::Debug::LogWarning("Notifications: no notification manager for " + topic);
    // Listed even when scheduling failed, so it is not tried again until removed.
    data.notifications.push_back({id, topic});
    Save();
}

void LocalPushNotificationsController::RemoveTopic(const std::string& topic) {
    // Without a manager the device is not asked to cancel anything, but the entries are still
    // dropped below.
    if (Globals* globals = Globals::instance(); globals && globals->notificationsManager)
        globals->notificationsManager->RemoveTopicNotifications(topic);
    std::erase_if(data.notifications, [&](const auto& n) { return n.topic == topic; });
    Save();
}

void LocalPushNotificationsController::Save() const {
    if (!engine::BinnaryFile::Save(fileName, data)) engine::Debug::LogError("Notifications: could not write localPushNotifications.dat");
}

}  // namespace Notifications
