/*
 * Keeps the hill records in memory and mirrors them to one encrypted file. Awake loads it, and
 * changes go through findRecord, which creates missing records, and then SaveHDD, which rewrites
 * the whole file. New local records are also handed to the uploader when there is one. A failed
 * load can block saving, so that unreadable data is not replaced.
 */
#include "core/save/RecordsManagerNew.h"

#include <algorithm>
#include <climits>

#include "core/server/NetworkHillsRecordsController.h"
#include "core/save/SaveKeys.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Des.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

void RecordsManagerNew::Awake() { LoadHDD(); }

RecordNew& RecordsManagerNew::findRecord(const std::string& hillId, bool autoSave) {
    for (RecordNew& r : data.records)
        if (r.hillId == hillId) return r;
    RecordNew fresh;
    fresh.hillId = hillId;
    data.records.push_back(fresh);
    if (autoSave) SaveHDD();
    return data.records.back();
}

bool RecordsManagerNew::setNewLocalRecord(const std::string& hillId, float distance) {
    RecordNew& record = findRecord(hillId);
    // Written as a negation so that NaN is refused too; an equal distance is no new record.
    if (!(distance > record.localRecord)) return false;
    record.localRecord = distance;
    std::optional<long long> id = engine::Culture::ParseInt(hillId);
    // The uploader takes an int, so an id outside that range is treated like text. The record is
    // still stored and saved locally.
    if (id && *id >= INT_MIN && *id <= INT_MAX) {
        // The distance just stored goes up: the id's canonical text ("7" for "07") may name
        // another record, or none.
        if (NetworkHillsRecordsController* uploader = NetworkHillsRecordsController::instance())
            uploader->SaveRecordForHill(static_cast<int>(*id), distance);
    } else {
        engine::Debug::LogError("RecordsManagerNew: hill id '" + hillId + "' is no number; its record is not uploaded");
    }
    SaveHDD();
    return true;
}

void RecordsManagerNew::SaveRecordOnServer(int hillId) {
    if (NetworkHillsRecordsController* uploader = NetworkHillsRecordsController::instance())
        uploader->SaveRecordForHill(hillId);
}

void RecordsManagerNew::setNewWorldRecord(const std::string& hillId, const std::string& name, float distance,
                                          const NetworkAvatar& avatar, bool autoSave) {
    // Creation must not write the file by itself here: the caller may have turned autoSave off,
    // and otherwise the save below covers it.
    RecordNew& record = findRecord(hillId, false);
    record.worldRecordName = name;
    record.worldRecord = distance;
    record.worldAvatar = avatar;
    if (autoSave) SaveHDD();
}

float RecordsManagerNew::getBestScore(const std::string& hillId) {
    // Asking about an unknown hill creates its record and writes the file, then returns 0.
    const RecordNew& record = findRecord(hillId);
    return std::max(record.localRecord, record.worldRecord);
}

void RecordsManagerNew::LoadHDD() {
    if (!engine::DataFolder::Exists(kFileName)) return;
    RecordsDataNew loaded;
    auto readable = [&loaded](const std::string& text) {
        std::string json = engine::Des::DecryptFromBase64(text, SaveKeys::RecordsManager());
        std::optional<engine::Json::Tree> tree = json.empty() ? std::nullopt : engine::Json::Parse(json);
        // The check may run for both the current and the previous file, so what a failed attempt
        // left behind is cleared first.
        loaded = RecordsDataNew{};
        return tree && engine::Json::FromTree(*tree, loaded);
    };
    // A damaged file gives way to the one saved before it; the damaged one is kept for a later look.
    if (!engine::DataFolder::ReadWithPrevious(kFileName, readable, "cannot be decrypted or read as hill records")) {
        // The file is still in its place, so a save would destroy it. The flag stays set for the
        // life of this object; if the file is gone, saving goes on with the records in memory.
        if (engine::DataFolder::Exists(kFileName)) writeBlocked_ = true;
        return;
    }
    data = std::move(loaded);
}

void RecordsManagerNew::SaveHDD() {
    if (writeBlocked_) {
        engine::Debug::LogError("RecordsManagerNew: not saving over an unreadable records file");
        return;
    }
    // KeepPrevious leaves the older file that LoadHDD falls back on. The key must be the one used
    // there.
    engine::DataFolder::WriteText(kFileName,
                                  engine::Des::EncryptToBase64(engine::Json::Write(data), SaveKeys::RecordsManager()),
                                  engine::DataFolder::Generations::KeepPrevious);
}
