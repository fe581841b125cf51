/*
 * Turns the series times of one tournament into delays in seconds and hands them to the
 * notification controller. The list version of ScheduleSeriesNotifications is the way in: it
 * checks that every time converts, lets the first series' length decide on jump reminders, and
 * calls one method per series. The longer methods call their "Fast" counterparts for the opening
 * and then add the jump reminder. Nothing is stored between calls; the work depends on GlobalTimer
 * for conversion and on Globals for the controller.
 */
#include "online/OnlineTournamentsNotificationsScheduler.h"

#include "core/notifications/LocalPushNotificationsController.h"
#include "core/server/GlobalTimer.h"
#include "core/state/Globals.h"
#include "engine/runtime/Log.h"

namespace {
// With no GlobalTimer every time counts as unreadable, so the list call logs its error and
// schedules nothing.
std::optional<LocalDateTime> Local(const std::string& serverTime) {
    GlobalTimer* timer = GlobalTimer::instance();
    return timer ? timer->ConvertServerTimeToLocalTime(serverTime) : std::nullopt;
}

// A span of 1999 ms gives 1 and one of -500 ms gives 0, so a moment that passed less than a second
// ago reads as now.
int WholeSeconds(std::chrono::milliseconds span) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(span).count());  // toward zero
}

// The pointer is borrowed from Globals and may be null, so each caller tests it and otherwise
// skips its reminder.
Notifications::LocalPushNotificationsController* Controller() {
    Globals* globals = Globals::instance();
    return globals ? globals->localPushNotificationsController.get() : nullptr;
}
}  // namespace

void OnlineTournamentsNotificationsScheduler::ScheduleSeriesNotifications(
    int tournamentId, const std::vector<NetworkOnlineTournamentsSeriesTimes>& seriesTimes) {
    // Also keeps the later read of seriesTimes[0] within bounds.
    if (seriesTimes.empty()) return;
    // All times are checked before any reminder is set, so a bad end time in the third series also
    // holds back the first two and no partial set is left.
    for (const auto& series : seriesTimes)
        if (!Local(series.startTime) || !Local(series.endTime)) {
            engine::Debug::LogError("OnlineTournamentsNotificationsScheduler: tournament " + std::to_string(tournamentId) +
                                    " has a series time that does not read; no reminders");
            return;
        }
    // The first series' length decides for all of them.
    bool withJumpReminders = SeriesTime(seriesTimes[0]).value_or(0) > kShortSeries;
    // If series 0 lasts 900 seconds, a later series of 300 still gets a jump reminder; if it lasts
    // exactly 600, none does, because the comparison is strict. The index serves as the series id,
    // counting from 0.
    for (size_t i = 0; i < seriesTimes.size(); ++i) {
        int series = static_cast<int>(i);
        if (withJumpReminders)
            i == 0 ? ScheduleFirstSeriesNotifications(tournamentId, series, seriesTimes[i])
                   : ScheduleSeriesNotifications(tournamentId, series, seriesTimes[i]);
        else
            i == 0 ? ScheduleFastFirstSeriesNotifications(tournamentId, series, seriesTimes[i])
                   : ScheduleFastSeriesNotifications(tournamentId, series, seriesTimes[i]);
    }
}

void OnlineTournamentsNotificationsScheduler::ScheduleFirstSeriesNotifications(
    int tournamentId, int seriesId, const NetworkOnlineTournamentsSeriesTimes& seriesTime) {
    ScheduleFastFirstSeriesNotifications(tournamentId, seriesId, seriesTime);
    // An end time that doesn't convert becomes a delay of 0 instead of being skipped. The list
    // call rules this out beforehand; a direct caller has to do so itself.
    if (auto* controller = Controller())
        controller->SetJumpReminderNotificationOnTournament(SeriesEndDelayDecreased(seriesTime).value_or(0), tournamentId,
                                                            seriesId);
}

// The overload for a single series; it differs from the first-series method only in which opening
// notice it sets.
void OnlineTournamentsNotificationsScheduler::ScheduleSeriesNotifications(
    int tournamentId, int seriesId, const NetworkOnlineTournamentsSeriesTimes& seriesTime) {
    ScheduleFastSeriesNotifications(tournamentId, seriesId, seriesTime);
    if (auto* controller = Controller())
        controller->SetJumpReminderNotificationOnTournament(SeriesEndDelayDecreased(seriesTime).value_or(0), tournamentId,
                                                            seriesId);
}

// The series id is ignored because the started notice is set per tournament.
void OnlineTournamentsNotificationsScheduler::ScheduleFastFirstSeriesNotifications(
    int tournamentId, int /*seriesId*/, const NetworkOnlineTournamentsSeriesTimes& seriesTime) {
    // The delay is passed on unfiltered, so a tournament already under way gives a negative
    // number.
    if (auto* controller = Controller())
        controller->SetTournamentStartedNotification(SeriesStartDelay(seriesTime).value_or(0), tournamentId);
}

void OnlineTournamentsNotificationsScheduler::ScheduleFastSeriesNotifications(
    int tournamentId, int seriesId, const NetworkOnlineTournamentsSeriesTimes& seriesTime) {
    // The series id goes along with the tournament id, so the controller can tell the later
    // openings apart.
    if (auto* controller = Controller())
        controller->SetSeriesStartedReminerNotificationOnTournament(SeriesStartDelay(seriesTime).value_or(0), tournamentId,
                                                                   seriesId);
}

std::optional<int> OnlineTournamentsNotificationsScheduler::SeriesTime(
    const NetworkOnlineTournamentsSeriesTimes& seriesTime) const {
    auto start = Local(seriesTime.startTime);
    auto end = Local(seriesTime.endTime);
    if (!start || !end) return std::nullopt;
    // From 12:00:00 to 12:15:00 gives 900. An end before its start gives a negative length, which
    // counts as short.
    return WholeSeconds(*end - *start);
}

std::optional<int> OnlineTournamentsNotificationsScheduler::SeriesStartDelay(
    const NetworkOnlineTournamentsSeriesTimes& seriesTime) const {
    auto start = Local(seriesTime.startTime);
    if (!start) return std::nullopt;
    // A start at 18:00:00 gives 90 when it is 17:58:30 and -60 when it is 18:01:00. The clock is
    // read anew for each call.
    return WholeSeconds(*start - DeviceClock::LocalNow());
}

std::optional<int> OnlineTournamentsNotificationsScheduler::SeriesEndDelayDecreased(
    const NetworkOnlineTournamentsSeriesTimes& seriesTime) const {
    auto end = Local(seriesTime.endTime);
    if (!end) return std::nullopt;
    // Nothing is taken off here despite the name: an end 30 minutes away gives the full 1800.
    return WholeSeconds(*end - DeviceClock::LocalNow());
}
