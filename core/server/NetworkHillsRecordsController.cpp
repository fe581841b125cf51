/*
 * Sends a hill distance to the game server as a signed request and keeps a small list file in the
 * data folder. One controller is remembered between calls, and Initialize() loads the list once,
 * whichever of Start(), instance() or an upload comes first. An upload goes from the record
 * through the player's id and the signature to the HTTP manager; the reply comes back to
 * OnMessageReceived(), which rewrites the file. If an unreadable file could not be moved aside,
 * writing stays blocked so that its contents are not overwritten.
 */
#include "core/server/NetworkHillsRecordsController.h"

#include "core/state/Globals.h"
#include "core/server/NetworkSaveHillRecord.h"
#include "core/save/RecordsManagerNew.h"
#include "core/save/UserPreferences.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
// The hook is added once, on first use, so that an engine reset drops the remembered controller
// and the next instance() call looks for one again.
engine::Ref<NetworkHillsRecordsController>& known() {
    static engine::Ref<NetworkHillsRecordsController> controller;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::AddEngineResetHook([] { controller.reset(); });
    }
    return controller;
}
}  // namespace

NetworkHillsRecordsController* NetworkHillsRecordsController::instance() {
    if (auto* controller = known().get()) return controller;
    auto* controller = engine::FindObjectOfType<NetworkHillsRecordsController>();
    if (!controller) {
        engine::GameObject* object = engine::GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(object);
        controller = object->AddComponent<NetworkHillsRecordsController>();
    }
    known() = controller;
    controller->Initialize();
    return controller;
}

void NetworkHillsRecordsController::Awake() {
    // The first controller to wake is remembered; a later one does not replace it.
    if (!known()) known() = this;
}

void NetworkHillsRecordsController::Start() { Initialize(); }

void NetworkHillsRecordsController::Initialize() {
    if (initialized) return;
    // Set before the load, so a failed read is not tried again.
    initialized = true;
    userRecordsData.clear();
    if (!engine::DataFolder::Exists(fileName)) return;
    std::optional<std::string> text = engine::DataFolder::ReadText(fileName);
    std::optional<engine::Json::Tree> tree = text ? engine::Json::Parse(*text) : std::nullopt;
    RecordsSaveData loaded;
    if (!tree || !engine::Json::FromTree(*tree, loaded)) {
        // A file that has vanished since the first check leaves nothing to protect, so writing
        // stays allowed then.
        if (engine::DataFolder::Exists(fileName) &&
            engine::DataFolder::MoveAside(fileName, "is no list of sent hill records").empty())
            writeBlocked_ = true;
        return;
    }
    userRecordsData = std::move(loaded.userRecordsData);
}

void NetworkHillsRecordsController::SaveRecordForHill(int hillId) {
    Globals* globals = Globals::instance();
    if (!globals || !globals->ServerLoggedIn()) return;
    RecordsManagerNew* records = RecordsManagerNew::instance();
    if (!records) {
        engine::Debug::LogError("NetworkHillsRecordsController: no records; nothing uploaded");
        return;
    }
    SaveRecordForHill(hillId, records->getRecord(std::to_string(hillId)).localRecord);
}

void NetworkHillsRecordsController::SaveRecordForHill(int hillId, float distance) {
    Initialize();
    Globals* globals = Globals::instance();
    if (!globals || !globals->ServerLoggedIn()) return;
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) {
        engine::Debug::LogError("NetworkHillsRecordsController: no player record; nothing uploaded");
        return;
    }
    NetworkSaveHillRecord request;
    request.user_id = holder->playerData.userId;
    request.ios = globals->ios;
    request.hill_id = hillId;
    request.distance = distance;
    request.version = engine::Platform::device().version();
    // Signed after the fields are filled, since the hash covers the user id, hill id and distance
    // as they stand at this moment.
    request.CreateSecureString();
    HttpNetworkManager::instance()->HttpRequest({this, HttpRequestType::SaveHillRecord, engine::Json::Write(request)});
    userRequests += 1;
}

void NetworkHillsRecordsController::OnMessageReceived(const HttpResponse& response) {
    if (response.requestType != HttpRequestType::SaveHillRecord) return;
    // Whether the upload was taken is not looked at: the next new record sends the hill again.
    userRequests -= 1;
    SaveFile();
}

void NetworkHillsRecordsController::SaveFile() {
    if (writeBlocked_) return;
    engine::DataFolder::WriteText(fileName, engine::Json::Write(RecordsSaveData{userRecordsData}));
}

void NetworkHillsRecordsController::DeleteFileAndClearCache() {
    userRecordsData.clear();
    if (engine::DataFolder::Exists(fileName)) engine::DataFolder::Delete(fileName);
    // Ends the block that Initialize() may have set, so SaveFile() writes again.
    writeBlocked_ = false;
}
