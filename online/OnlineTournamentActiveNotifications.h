// The online tournaments' active series windows, for their reminders.
#pragma once
#include <string>
#include <vector>

class OnlineTournamentActiveNotifications {
public:
    static constexpr const char* kFileName = "/tdan.dat";
    // Starts empty; the windows kept in the file replace that list.
    OnlineTournamentActiveNotifications();

    struct ActiveWindow {
        int tournamentId = 0;
        std::string start;
        std::string end;
    };
    std::vector<ActiveWindow> activeNotifications;
};
