/*
 * Keeps the list of series windows in memory and mirrors it to a file. The constructor loads it,
 * registering a tournament turns its timetable into windows, and removing takes one window out;
 * both changes write the whole list back at once. Windows that are over are dropped on loading and
 * on registering, while counting leaves the list as it is.
 */
#include "online/OnlineTournamentActiveNotifications.h"

#include <algorithm>

#include "core/server/GlobalTimer.h"
#include "engine/io/BinnaryFile.h"
#include "engine/runtime/Log.h"

using engine::Debug;

std::string TournamentActiveNotification::ToString() const {
    return "Tournament: " + std::to_string(_tournamentId) + " Series: " + std::to_string(_series) +
           " Start: " + DeviceClock::Format(Start()) + " End: " + DeviceClock::Format(End());
}

OnlineTournamentActiveNotifications::OnlineTournamentActiveNotifications() { LoadData(); }

void OnlineTournamentActiveNotifications::LoadData() {
    if (engine::BinnaryFile::Exists(kFileName)) {
        // A file of another shape is moved aside by the reader; the list then starts empty.
        if (auto kept = engine::BinnaryFile::Load<std::vector<TournamentActiveNotification>>(kFileName))
            activeNotifications = std::move(*kept);
        else
            activeNotifications.clear();
        // The size before and after tells whether anything expired; if nothing did, the file is
        // not written again.
        size_t before = activeNotifications.size();
        DropExpired(DeviceClock::LocalNow());
        if (activeNotifications.size() != before) SaveData();
    }
    Debug::Log("Loaded:");
    for (const auto& window : activeNotifications) Debug::Log(window.ToString());
}

void OnlineTournamentActiveNotifications::SaveData() const {
    if (!engine::BinnaryFile::Save(kFileName, activeNotifications))
        Debug::LogError("OnlineTournamentActiveNotifications: could not write tdan.dat");
}

void OnlineTournamentActiveNotifications::RegisterTournamentActions(
    int tournamentId, const std::vector<NetworkOnlineTournamentsSeriesTimes>& seriesTimes) {
    // While one window of this tournament is left, a repeated call ends here, so the lobby may
    // call this at each rebuild without adding duplicates.
    if (ContainTournamentNotification(tournamentId)) return;
    GlobalTimer* timer = GlobalTimer::instance();
    // Collected aside first: if the third series has an unreadable time, the first two must not be
    // left in the list.
    std::vector<TournamentActiveNotification> windows;
    for (size_t i = 0; i < seriesTimes.size(); ++i) {
        // Without a GlobalTimer both times stay empty, and the call ends as it does for an
        // unreadable text.
        auto start = timer ? timer->ConvertServerTimeToLocalTime(seriesTimes[i].startTime) : std::nullopt;
        auto end = timer ? timer->ConvertServerTimeToLocalTime(seriesTimes[i].endTime) : std::nullopt;
        if (!start || !end) {
            Debug::LogError("OnlineTournamentActiveNotifications: tournament " + std::to_string(tournamentId) +
                            " has a series time that does not read; no windows recorded");
            return;
        }
        // The series number is the position in the timetable, not the record's seriesId;
        // RemoveTournamentAction looks for the same number.
        windows.push_back({._start = DeviceClock::ToBinary(*start),
                           ._end = DeviceClock::ToBinary(*end),
                           ._tournamentId = tournamentId,
                           ._series = static_cast<int>(i)});
    }
    activeNotifications.insert(activeNotifications.end(), windows.begin(), windows.end());
    // Windows left without a jump would pile up for ever.
    DropExpired(DeviceClock::LocalNow());
    SaveData();
}

bool OnlineTournamentActiveNotifications::ContainTournamentNotification(int tournamentId) const {
    return std::any_of(activeNotifications.begin(), activeNotifications.end(),
                       [&](const auto& w) { return w._tournamentId == tournamentId; });
}

void OnlineTournamentActiveNotifications::RemoveTournamentAction(int tournamentId, int series) {
    auto it = std::find_if(activeNotifications.begin(), activeNotifications.end(),
                           [&](const auto& w) { return w._tournamentId == tournamentId && w._series == series; });
    if (it == activeNotifications.end()) return;
    activeNotifications.erase(it);
    SaveData();
}

// Overlapping windows count separately. A window from 18:00 to 20:00 adds one at 19:00 and nothing
// at 18:00 sharp.
int OnlineTournamentActiveNotifications::ActiveNotifications(LocalDateTime at) const {
    return static_cast<int>(std::count_if(activeNotifications.begin(), activeNotifications.end(),
                                          [&](const auto& w) { return w.IsActive(at); }));
}

// A window ending exactly now stays in the list, although IsActive no longer counts it; it goes at
// the next drop after that moment.
void OnlineTournamentActiveNotifications::DropExpired(LocalDateTime now) {
    std::erase_if(activeNotifications, [&](const auto& w) { return w.IsExpired(now); });
}
