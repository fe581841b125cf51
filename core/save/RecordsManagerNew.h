// The hill records service: local and world records per hill in one encrypted file, the best
// score of a hill, and the upload of every new local record.
#pragma once
#include <string>
#include <vector>

#include "core/save/RecordNew.h"
#include "engine/scene/Singleton.h"

class RecordsManagerNew : public engine::Singleton<RecordsManagerNew> {
public:
    static constexpr const char* kFileName = "/RecordsManager.dat";

    void Awake() override;

    // The hill's record, created (and the file written, unless `autoSave` is off) when the hill has
    // none. The reference holds until the next record is created.
    RecordNew& getRecord(const std::string& hillId) { return findRecord(hillId); }
    RecordNew& findRecord(const std::string& hillId, bool autoSave = true);
    std::vector<RecordNew>& GetRecordsList() { return data.records; }

    // Stores, uploads and writes a distance beyond the hill's local record; false otherwise.
    bool setNewLocalRecord(const std::string& hillId, float distance);
    void SaveRecordOnServer(int hillId);
    // Takes the server's world record as it is, better or not.
    void setNewWorldRecord(const std::string& hillId, const std::string& name, float distance,
                           const NetworkAvatar& avatar, bool autoSave);
    float getBestScore(const std::string& hillId);

    void LoadHDD();
    void SaveHDD();

    RecordsDataNew data;

private:
    // Set when an unreadable file could not be moved aside: it must not be overwritten.
    bool writeBlocked_ = false;
};
