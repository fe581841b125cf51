// The offline tournaments' saved progress ("/tournaments.dat", one binary object graph) and the view
// that joins it with the catalogue "Tournaments/tournaments" and the translated names.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/BinaryRecord.h"
#include "engine/scene/Component.h"
#include "jump/competition/BotScore.h"
#include "jump/competition/PlayerScore.h"
#include "jump/hill/Hill.h"

// One tournament's progress; its id is its index in the list and its catalogue section's number.
struct TourData {
    int32_t id = 0;
    std::string name;
    bool unlocked = false;
    int32_t currentHill = 0;
    int32_t timesWon = 0;
    std::vector<PlayerScoreRef> classification;

    TourData() = default;
    TourData(int32_t id_, std::string name_, bool unlocked_, int32_t currentHill_, int32_t timesWon_,
             std::vector<PlayerScoreRef> classification_)
        : id(id_), name(std::move(name_)), unlocked(unlocked_), currentHill(currentHill_), timesWon(timesWon_),
          classification(std::move(classification_)) {}
};

struct TournamentsData {
    std::vector<TourData> tournaments;
};

// The file's class and field names are its format.
ENGINE_BINARY_ENUM(GENDER, "Globals+GENDER")
ENGINE_BINARY_RECORD(ZoneInfo, "ZoneInfo", start, end)
ENGINE_BINARY_RECORD(JudgesInfo, "JudgesInfo", min, max)
ENGINE_BINARY_RECORD(PlayerScore, "PlayerScore", unique_id, playerName, score, position, generalScore, dist1, dist2,
                     avatar, skisID, helmetID, suitID, gender)
ENGINE_BINARY_RECORD_DERIVED(BotScore, PlayerScore, "BotScore", zone, judges)
// A row keeps its class: bots come back as bots.
engine::nrbf::Value ToBinary(const PlayerScoreRef& row);
bool FromBinary(const engine::nrbf::Value& v, PlayerScoreRef& row);
ENGINE_BINARY_RECORD(TourData, "TourData", id, name, unlocked, currentHill, timesWon, classification)
ENGINE_BINARY_RECORD(TournamentsData, "TournamentsData", tournaments)

// The text id of tournament id's name.
inline std::string TournamentTextId(int id) { return "Tournament_" + std::to_string(id); }

// The keeper of the saved progress, on the global state's object.
class Tournaments : public engine::Component {
public:
    static constexpr const char* kFileName = "/tournaments.dat";
    static constexpr const char* kCatalogue = "Tournaments/tournaments";

    TournamentsData tournamentsData;

    void Awake() override;
    void Start() override;

    void Load();
    void Save();
    // The record at that index; null when there is none.
    TourData* Tour(int tourId);

    static Tournaments* Find();
};

// A tournament as the menu shows it (never saved).
struct TournamentInfo {
    int tournamentID = 0;
    std::string name;
    std::vector<Hill> hills;
    int currentHill = 0;
    // The saved record's own list: a change through either is seen by both.
    std::vector<PlayerScoreRef>* classification = nullptr;
    std::string trophySprite;
    bool unlocked = false;
    int lvlToUnlock = 5;
    int timesWon = 0;
    // The catalogue's count of hills (what the counters show, even when some are not in the hill catalogue).
    int numberOfHills = 0;
};

class TournamentsManager {
public:
    std::vector<TournamentInfo> tours;
    void LoadTournamentsData();
};
