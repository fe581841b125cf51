// The series windows of the online tournaments the player joined, kept in "/tdan.dat": the main
// menu counts the windows open now (the series the player may still jump in); a jump in a series
// removes its window.
#pragma once
#include <string>
#include <vector>

#include "core/server/DeviceClock.h"
#include "engine/io/BinaryRecord.h"
#include "online/NetworkTournamentRecords.h"

// One series' window in device-local time; the file holds the list of them (the binary format's
// records live outside any namespace).
struct TournamentActiveNotification {
    engine::nrbf::DateTime _start;
    engine::nrbf::DateTime _end;
    int _tournamentId = 0;
    int _series = 0;

    int Tournament() const { return _tournamentId; }
    int Series() const { return _series; }
    LocalDateTime Start() const { return DeviceClock::FromBinary(_start); }
    LocalDateTime End() const { return DeviceClock::FromBinary(_end); }
    // Strictly between start and end.
    bool IsActive(LocalDateTime at) const { return Start() < at && at < End(); }
    bool IsExpired(LocalDateTime at) const { return at > End(); }
    std::string ToString() const;
};
ENGINE_BINARY_RECORD(TournamentActiveNotification, "TournamentActiveNotification", _start, _end, _tournamentId,
                     _series)

class OnlineTournamentActiveNotifications {
public:
    static constexpr const char* kFileName = "/tdan.dat";

    // Starts empty, then reads the file.
    OnlineTournamentActiveNotifications();

    // The kept windows replace the list; those already over are dropped (they never count again).
    // A file that does not read is moved aside and the list stays empty.
    void LoadData();
    void SaveData() const;
    // Once per tournament: one window per series, in order, converted from server time. A
    // timetable with a time that does not read records nothing.
    void RegisterTournamentActions(int tournamentId, const std::vector<NetworkOnlineTournamentsSeriesTimes>& seriesTimes);
    bool ContainTournamentNotification(int tournamentId) const;
    // The first window of that tournament and series; none: nothing changes, nothing is written.
    void RemoveTournamentAction(int tournamentId, int series);
    // How many windows are open at that moment (callers pass the device's local time).
    int ActiveNotifications(LocalDateTime at) const;

    std::vector<TournamentActiveNotification> activeNotifications;

private:
    void DropExpired(LocalDateTime now);
};
