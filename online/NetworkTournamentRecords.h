// The records of the online tournaments' server calls: the list of tournaments with their
// timetable and what the client shows of them, and the requests about one tournament. Date-times
// are the server's texts; the capitalised keys are the server's own.
#pragma once
#include <string>
#include <vector>

#include "core/server/NetworkJson.h"
#include "engine/io/Json.h"
#include "online/NetworkRecordText.h"

struct NetworkGetActiveTournaments : NetworkJson {};
ENGINE_JSON_RECORD_DERIVED(NetworkGetActiveTournaments, NetworkJson)

struct NetworkRegisterToTournament : NetworkJson {
    int tournament = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkRegisterToTournament, NetworkJson, tournament)

struct NetworkGetTournamentGame : NetworkJson {
    int tournament = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkGetTournamentGame, NetworkJson, tournament)

struct NetworkForgetTournamentOnline : NetworkJson {
    int tournament = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkForgetTournamentOnline, NetworkJson, tournament)

// One series' window; the series index is the element's position in the list.
struct NetworkOnlineTournamentsSeriesTimes {
    int seriesId = 0;  // carried
    std::string startTime;
    std::string endTime;
};
ENGINE_JSON_RECORD(NetworkOnlineTournamentsSeriesTimes, seriesId, startTime, endTime)

struct NetworkOnlineTournamentName {
    std::string Lang;  // the language's English name ("Polish", "English", ...)
    std::string Name;
};
ENGINE_JSON_RECORD(NetworkOnlineTournamentName, Lang, Name)

struct NetworkOnlineTournamentReward {
    std::string Type;  // "CHEST" or an item type's name, in any letter case
    int Value = 0;     // a chest's type value, else the item's value
    int AlternativePrice = 0;
};
ENGINE_JSON_RECORD(NetworkOnlineTournamentReward, Type, Value, AlternativePrice)

struct NetworkOnlineTournamentPrize {
    int Place = 0;  // 1 for the winner
    std::vector<NetworkOnlineTournamentReward> Rewards;
};
ENGINE_JSON_RECORD(NetworkOnlineTournamentPrize, Place, Rewards)

struct NetworkOnlineTournamentClientData {
    std::string tournament_prefab;  // the trophy's template name
    std::vector<NetworkOnlineTournamentName> tournament_names;
    std::vector<NetworkOnlineTournamentPrize> tournament_prizes;
};
ENGINE_JSON_RECORD(NetworkOnlineTournamentClientData, tournament_prefab, tournament_names, tournament_prizes)

struct NetworkOnlineTournament {
    int id = 0;
    std::string begin_date;
    bool is_active = false;  // carried
    int minimal_rank = 0;    // rank points, both limits inclusive
    int maximal_rank = 0;
    int price = 0;                  // skill points
    std::string series_begin_hour;  // carried
    std::string on_jump_time;       // carried
    int jumps_per_day = 0;          // carried
    std::vector<int> hills;         // hill i is played in series 2i and 2i + 1
    std::vector<NetworkOnlineTournamentsSeriesTimes> series_times;
    NetworkOnlineTournamentClientData client_data;
    std::string registration_end;
};
ENGINE_JSON_RECORD(NetworkOnlineTournament, id, begin_date, is_active, minimal_rank, maximal_rank, price,
                   series_begin_hour, on_jump_time, jumps_per_day, hills, series_times, client_data,
                   registration_end)

struct NetworkOnlineTournamentsList {
    std::vector<NetworkOnlineTournament> tournaments;
    std::vector<int> user_tournaments;   // the ones the player signed up for
    std::vector<int> tournament_scores;  // experience per place, element p - 1 for place p
};
ENGINE_JSON_RECORD(NetworkOnlineTournamentsList, tournaments, user_tournaments, tournament_scores)
