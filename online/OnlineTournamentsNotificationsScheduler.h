// The reminders of a joined tournament: it has started, a later series has started, ten minutes
// are left to jump in a series. Made for each use; the notification controller skips a topic
// already scheduled, so the lobby may call it at every poll.
#pragma once
#include <optional>
#include <vector>

#include "online/NetworkTournamentRecords.h"

class OnlineTournamentsNotificationsScheduler {
public:
    // Series 0 longer than ten minutes: the openings and a jump reminder for every series;
    // otherwise the openings only.
    void ScheduleSeriesNotifications(int tournamentId, const std::vector<NetworkOnlineTournamentsSeriesTimes>& seriesTimes);

    void ScheduleFirstSeriesNotifications(int tournamentId, int seriesId, const NetworkOnlineTournamentsSeriesTimes& seriesTime);
    void ScheduleSeriesNotifications(int tournamentId, int seriesId, const NetworkOnlineTournamentsSeriesTimes& seriesTime);
    void ScheduleFastFirstSeriesNotifications(int tournamentId, int seriesId, const NetworkOnlineTournamentsSeriesTimes& seriesTime);
    void ScheduleFastSeriesNotifications(int tournamentId, int seriesId, const NetworkOnlineTournamentsSeriesTimes& seriesTime);

    // Whole seconds, cut toward zero; moments in the past give negative delays. None when a time
    // does not read.
    std::optional<int> SeriesTime(const NetworkOnlineTournamentsSeriesTimes& seriesTime) const;
    std::optional<int> SeriesStartDelay(const NetworkOnlineTournamentsSeriesTimes& seriesTime) const;
    // Up to the end; the controller takes the ten minutes off.
    std::optional<int> SeriesEndDelayDecreased(const NetworkOnlineTournamentsSeriesTimes& seriesTime) const;

    static constexpr int kShortSeries = 600;  // seconds: no jump reminders up to this length
};
