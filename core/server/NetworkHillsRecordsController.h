// Uploads the player's local record of a hill to the game server while logged in, and keeps the
// list of hills whose records were sent ("/RecordsData.dat").
#pragma once
#include <string>
#include <vector>

#include "core/server/HttpNetworkManager.h"
#include "engine/io/Json.h"
#include "engine/scene/Component.h"

struct UserRecordsSaveData {
    int hill_id = -1;
};
ENGINE_JSON_RECORD(UserRecordsSaveData, hill_id)

struct RecordsSaveData {
    std::vector<UserRecordsSaveData> userRecordsData;
};
ENGINE_JSON_RECORD(RecordsSaveData, userRecordsData)

class NetworkHillsRecordsController : public engine::Component, public INetworkReciver {
public:
    static constexpr const char* kObjectName = "NetworkHillsRecordsController";
    // The known controller, else one found among the loaded objects, else a new one on its own
    // object kept across scene loads, initialised at once.
    static NetworkHillsRecordsController* instance();

    void Awake() override;
    void Start() override;
    void Initialize();

    // Nothing before the game-server log-in; the record is not queued for later.
    void SaveRecordForHill(int hillId);
    // The same with the distance to send, for a caller that holds the record itself.
    void SaveRecordForHill(int hillId, float distance);
    void OnMessageReceived(const HttpResponse& response) override;
    void DeleteFileAndClearCache();

    std::vector<UserRecordsSaveData> userRecordsData;
    const std::string fileName = "/RecordsData.dat";
    float userRequests = 0;
    bool initialized = false;

private:
    void SaveFile();
    bool writeBlocked_ = false;
};
