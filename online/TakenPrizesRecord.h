// The rooms and online tournaments whose prizes went to the prize scene, kept in the data folder so a
// forget the server never got cannot hand the same prizes out twice.
#pragma once
#include <string>
#include <vector>

struct TakenPrizesRecord {
    static constexpr const char* kFileName = "takenPrizes.json";

    std::vector<int> rooms;
    std::vector<int> tournaments;

    // An unreadable file is logged, moved aside and read as empty.
    static TakenPrizesRecord Load();
    bool Save() const;

    static bool RoomTaken(int roomId);
    static bool TournamentTaken(int tournamentId);
    // Adds the id (tournament 0: a friends room) and saves.
    static void MarkTaken(int roomId, int tournamentId);
};
