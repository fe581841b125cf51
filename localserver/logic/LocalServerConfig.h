// The development server's settings: the constants and keys shared with the game (read from the
// data folder's settings.ini), the career hills, the rank thresholds, bot names, and the room
// timeline's lengths.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace localserver {

struct ServerHill {
    int id = 0;
    float constructionPoint = 0;
    float hillSize = 0;
};

struct LocalServerConfig {
    // Secrets shared with the game: never logged.
    std::string prefixConstant;
    std::string suffixConstant;
    std::string moveConstant;
    std::string copyKey;

    std::vector<ServerHill> hills;  // the career hills
    std::vector<int> rankRanges;
    std::vector<std::string> botNames;

    int players = 2;             // real players that start a room
    double fillAfter = 15;       // seconds before a waiting room starts with bots
    double jumpWindow = 45;      // seconds of each series
    int timeBetweenRounds = 10;  // the pause after a first series
    int timeBetweenSeries = 20;  // the pause after a second series
    // Online tournaments: one every period, sign-up first, then two series per hill back to back.
    double tournamentPeriod = 3600;
    double tournamentSignUp = 600;
    double tournamentSeries = 600;
    int tournamentHills = 2;
    int tournamentPrice = 5;  // skill points
    int tournamentBots = 6;
    double friendsTurn = 86400;  // seconds each friends-game series waits for the players' jumps
    unsigned seed = 1;
    std::string statePath;   // empty: nothing kept
    std::string repliesDir;  // empty: no scripted replies

    // Short windows and pauses for demonstrations.
    void MakeFast();
    // The data folder's parts; none (and the reason) when one is missing or broken.
    static std::optional<LocalServerConfig> FromDataDir(const std::string& dataDir, std::string& error);
};

}  // namespace localserver
