/*
 * Keeps each tournament's progress in one binary file and joins it with the catalogue for the
 * menu. Awake reads the file and appends records for catalogued tournaments it lacks; Start then
 * opens those the player's level reaches. The menu's view is built from the keeper's list on
 * request and points into its records, so once that list is reloaded or grown the view must be
 * built again before use.
 */
#include "modes/tournaments/Tournaments.h"

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "engine/io/BinnaryFile.h"
#include "engine/io/IniFile.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "jump/hill/HillsManager.h"

using engine::Debug;

// The bot test comes first because a BotScore is a PlayerScore too; written through the base it
// would lose its zone and judges.
engine::nrbf::Value ToBinary(const PlayerScoreRef& row) {
    if (auto* bot = dynamic_cast<const BotScore*>(row.get())) return ToBinary(*bot);
    return row ? ToBinary(*row) : engine::nrbf::Value::Null();
}

// The class name stored in the value picks the type to build. On failure row keeps its old value,
// since it is assigned only after a full read.
bool FromBinary(const engine::nrbf::Value& v, PlayerScoreRef& row) {
    if (v.isNull()) {
        row = nullptr;
        return true;
    }
    if (engine::nrbf::detail::ClassMatches(v, "BotScore")) {
        auto bot = std::make_shared<BotScore>();
        if (!FromBinary(v, *bot)) return false;
        row = bot;
        return true;
    }
    auto human = std::make_shared<PlayerScore>();
    if (!FromBinary(v, *human)) return false;
    row = human;
    return true;
}

namespace {

std::string TourSection(int i) { return "turniej_" + std::to_string(i); }

int CharacterLevel() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return 0;
    holder->EnsureLoaded();
    return holder->playerData.jumperData.characterLevel;
}

std::string TournamentName(int id) {
    LanguageController* language = LanguageController::instance();
    return language ? language->GetLocalizedString(TournamentTextId(id)) : "";
}

}  // namespace

namespace {
// The player's progress through every tournament: a damaged file falls back to the one before it.
constexpr auto kGenerations = engine::BinnaryFile::Generations::KeepPrevious;
}  // namespace

Tournaments* Tournaments::Find() { return engine::FindObjectOfType<Tournaments>(true); }

void Tournaments::Awake() { Load(); }

void Tournaments::Load() {
    if (!engine::BinnaryFile::Exists(kFileName)) {
        Save();
    } else if (auto data = engine::BinnaryFile::Load<TournamentsData>(kFileName, kGenerations)) {
        tournamentsData = std::move(*data);
    } else {
        // Neither this file nor the one saved before it reads; both are kept aside by the loader as ".bad".
        Debug::LogError(std::string("Tournaments: ") + kFileName + " does not read; starting from no progress");
        tournamentsData = {};
    }
    engine::IniFile catalogue = engine::IniFile::FromResource(kCatalogue);
    for (TourData& tour : tournamentsData.tournaments)
        std::erase(tour.classification, nullptr);  // an absent row has nothing to show or count
    int count = catalogue.GetInt("info", "tourCount", 0);
    for (int i = 0; i < count; ++i) {
        std::string name = TournamentName(i);
        // Ids are list positions, so a nameless tournament ends the loop: skipping number 1 would
        // put record 2 at index 1.
        if (name.empty()) break;
        // Saved records stay as they are. With 3 saved and a tourCount of 5, only numbers 3 and 4
        // are appended.
        if (static_cast<int>(tournamentsData.tournaments.size()) > i) continue;
        tournamentsData.tournaments.emplace_back(i, name, false, 0, 0, std::vector<PlayerScoreRef>{});
        Debug::Log("addedNewTournament" + name);
    }
    Save();
}

// Raises the flag but never lowers it, and leaves writing it to the next Save.
void Tournaments::Start() {
    engine::IniFile catalogue = engine::IniFile::FromResource(kCatalogue);
    int level = CharacterLevel();
    for (size_t i = 0; i < tournamentsData.tournaments.size(); ++i)
        if (level >= catalogue.GetInt(TourSection(static_cast<int>(i)), "lvlToUnlock", 0))
            tournamentsData.tournaments[i].unlocked = true;
}

void Tournaments::Save() {
    if (!engine::BinnaryFile::Save(kFileName, tournamentsData, kGenerations))
        Debug::LogError(std::string("Tournaments: cannot write ") + kFileName);
}

// The pointer goes into the list's own storage, so it must not be kept across a Load.
TourData* Tournaments::Tour(int tourId) {
    if (tourId < 0 || tourId >= static_cast<int>(tournamentsData.tournaments.size())) return nullptr;
    return &tournamentsData.tournaments[tourId];
}

void TournamentsManager::LoadTournamentsData() {
    tours.clear();
    Tournaments* keeper = Tournaments::Find();
    if (!keeper) {
        Debug::LogError("TournamentsManager: no tournaments' progress in the scene");
        return;
    }
    HillsManager hills;
    engine::IniFile catalogue = engine::IniFile::FromResource(Tournaments::kCatalogue);
    int level = CharacterLevel();
    auto& list = keeper->tournamentsData.tournaments;
    for (size_t i = 0; i < list.size(); ++i) {
        TourData& tour = list[i];
        std::string section = TourSection(static_cast<int>(i));
        TournamentInfo info;
        info.tournamentID = tour.id;
        info.name = TournamentName(tour.id);
        info.currentHill = tour.currentHill;
        info.numberOfHills = std::max(0, catalogue.GetInt(section, "numberOfHills", 0));
        for (int j = 0; j < info.numberOfHills; ++j) {
            int id = catalogue.GetInt(section, "hill" + std::to_string(j), -1);
            // Hills are copied because the manager lives only in this call. With 5 catalogued and
            // one unknown, hills holds 4 while numberOfHills stays 5.
            if (const Hill* hill = hills.GetHill(id))
                info.hills.push_back(*hill);
            else
                Debug::LogError("Tournament " + std::to_string(i) + ": hill " + std::to_string(id) +
                                " is not in the hill catalogue; left out");
        }
        info.classification = &tour.classification;
        info.trophySprite = catalogue.GetString(section, "trophySprite", "");
        info.lvlToUnlock = catalogue.GetInt(section, "lvlToUnlock", 0);
        // The level is tested again, so the view is right even when the record's flag has not been
        // raised yet.
        info.unlocked = tour.unlocked || level >= info.lvlToUnlock;
        info.timesWon = tour.timesWon;
        tours.push_back(std::move(info));
    }
}
