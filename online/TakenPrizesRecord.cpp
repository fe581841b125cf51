/*
 * Every query and every mark reads the JSON file afresh, so no copy of the record lives in memory
 * between calls. A mark is a load, an add and a rewrite of the whole file, which keeps ids taken
 * earlier.
 */
#include "online/TakenPrizesRecord.h"

#include <algorithm>

#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/runtime/Log.h"

ENGINE_JSON_RECORD(TakenPrizesRecord, rooms, tournaments)

TakenPrizesRecord TakenPrizesRecord::Load() {
    std::optional<std::string> text = engine::DataFolder::ReadText(kFileName);
    // No file yet is the normal first run: an empty record, without a log entry.
    if (!text) return {};
    TakenPrizesRecord record;
    auto tree = engine::Json::Parse(*text);
    if (!tree || !tree->is_object() || !engine::Json::FromTree(*tree, record)) {
        engine::Debug::LogError("taken prizes: unreadable record, starting afresh");
        // Moved away before returning, because the next save writes a new record under the same
        // name.
        engine::DataFolder::MoveAside(kFileName, "broken");
        return {};
    }
    return record;
}

bool TakenPrizesRecord::Save() const { return engine::DataFolder::WriteText(kFileName, engine::Json::Write(*this)); }

bool TakenPrizesRecord::RoomTaken(int roomId) {
    TakenPrizesRecord record = Load();
    return std::find(record.rooms.begin(), record.rooms.end(), roomId) != record.rooms.end();
}

bool TakenPrizesRecord::TournamentTaken(int tournamentId) {
    TakenPrizesRecord record = Load();
    return std::find(record.tournaments.begin(), record.tournaments.end(), tournamentId) != record.tournaments.end();
}

void TakenPrizesRecord::MarkTaken(int roomId, int tournamentId) {
    TakenPrizesRecord record = Load();
    auto add = [](std::vector<int>& ids, int id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    // The room is added in either case; a tournament adds its own id besides.
    if (tournamentId != 0) add(record.tournaments, tournamentId);
    add(record.rooms, roomId);
    if (!record.Save()) engine::Debug::LogError("taken prizes: the record could not be written");
}
