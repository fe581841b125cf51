/*
 * Sends the log-in, registration and nickname requests and reports their outcome to
 * serverResponse. Replies arrive at OnMessageReceived(), which picks the handler by request type.
 * A log-in also changes the save: ProcessLogin() decrypts the server's copies, holds the numbers
 * to their ranges, takes the copy if it wins over the local one, merges the hill records and
 * clears the season's data when told to. After a success the device is registered for push
 * messages and the team is uploaded.
 */
#include "core/server/ServerCommunication.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

#include "core/notifications/PushNotifications.h"
#include "core/progress/PlayerExp.h"
#include "core/save/DES.h"
#include "core/save/RecordsManagerNew.h"
#include "core/save/SaveKeys.h"
#include "core/save/UserPreferences.h"
#include "core/server/DeviceClock.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/JsonDecoder.h"
#include "core/server/NetworkHillsRecordsController.h"
#include "core/server/NetworkRequests.h"
#include "core/state/CoreServices.h"
#include "core/state/Globals.h"
#include "core/texts/GameLanguage.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

namespace {
// A save date that does not read counts as the first moment of 1900.
LocalDateTime SaveDateOf(const std::string& text) {
    using namespace std::chrono;
    // A copy with a broken date thus loses to a dated one by date, but can still win by level or
    // experience; two broken dates count as equal.
    static const LocalDateTime kFallback = local_days{year(1900) / January / 1} + milliseconds(0);
    return DeviceClock::Parse(text).value_or(kFallback);
}

std::string UserIdOf(const UserPreferences* holder) { return holder ? holder->playerData.userId : std::string(); }

bool IosOf() {
    Globals* globals = Globals::instance();
    return globals && globals->ios;
}

// Works on its own copy of the record: fills in the sender's id and platform, then writes the JSON
// text. Without a holder the id is empty.
template <class Record>
std::string Body(Record record, const UserPreferences* holder) {
    record.user_id = UserIdOf(holder);
    record.ios = IosOf();
    return engine::Json::Write(record);
}

constexpr const char* kLoginParseError =
    "Error: Error occured while parsing logind data response, Contact us with log and your user name. Thanks";
}  // namespace

void ServerCommunication::Start() { FindServices(); }

// The log-in, registration and nickname calls run this again, as a service missing at Start() may
// exist by then; a reference already held is kept.
void ServerCommunication::FindServices() {
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    if (!globals) globals = Globals::instance();
}

void ServerCommunication::Send(HttpRequestType type, const std::string& body) {
    if (HttpNetworkManager* client = HttpNetworkManager::instance()) client->HttpRequest({this, type, body});
}

void ServerCommunication::LoginUser() {
    FindServices();
    Send(HttpRequestType::Login, Body(NetworkLogin{}, userPreferences.get()));
}

void ServerCommunication::RegisterUser(const std::string& nickname) {
    FindServices();
    NetworkRegister record;
    record.name = nickname;
    record.gender = userPreferences ? userPreferences->playerData.playerGender : 0;
    Send(HttpRequestType::Register, Body(record, userPreferences.get()));
}

void ServerCommunication::SetNewUserName(const std::string& nickname) {
    FindServices();
    NetworkSaveUserName record;
    record.name = nickname;
    Send(HttpRequestType::SetNewUserName, Body(record, userPreferences.get()));
}

void ServerCommunication::RegisterPushNotification() {
    PushNotifications* push = engine::FindObjectOfType<PushNotifications>();
    if (!push || !push->token) return;
    NetworkPushRegisterDevice record;
    record.device_id = *push->token;
    record.language = GameLanguage::GetSystemLanguageIntValueForDevice();
    // No receiver is passed, so the reply does not come back to this object.
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({nullptr, HttpRequestType::PushNotificationRegisterDevice,
                             Body(record, UserPreferences::FindHolder())});
}

void ServerCommunication::OnMessageReceived(const HttpResponse& response) {
    httpResponse = response;
    responseRecived = true;
    switch (response.requestType) {
        case HttpRequestType::Login: OnLogin(response); break;
        case HttpRequestType::Register: OnRegister(response); break;
        case HttpRequestType::SetNewUserName: OnNewUserName(response); break;
        default: break;
    }
}

// A later save date wins outright; otherwise the higher level wins, and at equal level the higher
// experience. An older server copy can therefore still win: its level 12 beats a newer local level
// 10. On a full tie the local record stays.
bool ServerCommunication::ServerCopyWins(const PlayerDataNew& server, const PlayerDataNew& local) {
    if (SaveDateOf(server.saveDate) > SaveDateOf(local.saveDate)) return true;
    int serverLevel = server.jumperData.characterLevel, localLevel = local.jumperData.characterLevel;
    if (serverLevel > localLevel) return true;
    return serverLevel == localLevel && server.jumperData.currentExp > local.jumperData.currentExp;
}

// Forces the copy's counts, level and experience into the ranges that play can reach, changing the
// copy in place and logging each change. A value already in range passes silently; money of -50
// becomes 0.
void ServerCommunication::HoldToReach(PlayerDataNew& copy, const PlayerExp& table) {
    auto hold = [](int& value, int lowest, int highest, const char* name) {
        int held = std::clamp(value, lowest, highest);
        if (held == value) return;
        engine::Debug::LogWarning(std::string("ServerCommunication: the server's copy holds ") + name + " " +
                                  std::to_string(value) + "; held to " + std::to_string(held));
        value = held;
    };
    JumperData& jumper = copy.jumperData;
    // These are pointers into the copy, so hold() changes the record itself and not a temporary
    // value.
    const std::pair<int*, const char*> counts[] = {
        {&copy.money, "money"},
        {&copy.cardsFoot, "cardsFoot"},
        {&copy.cardsTrail, "cardsTrail"},
        {&copy.cardsTorso, "cardsTorso"},
        {&copy.cardsHelmet, "cardsHelmet"},
        {&copy.cardsSet, "cardsSet"},
        {&copy.cardsGoldHill, "cardsGoldHill"},
        {&copy.rankedPoints, "rankedPoints"},
        {&jumper.unusedPoints, "unusedPoints"},
    };
    for (const auto& [count, name] : counts) hold(*count, 0, kMostReachable, name);
    // The level must be held before the experience, whose limit comes from the row after the held
    // level: if that row needs 500, the limit is 499. std::clamp needs lowest <= highest, so
    // TopLevel() must be at least 1.
    hold(jumper.characterLevel, 1, table.TopLevel(), "characterLevel");
    // Each award levels up as soon as the experience reaches the next level's need.
    hold(jumper.currentExp, 0, std::max(0, table.RowAfter(jumper.characterLevel).exp - 1), "currentExp");
}

void ServerCommunication::OnLogin(const HttpResponse& response) {
    IServerResponse* listener = serverResponse.get();
    if (response.IsError()) {
        if (!listener) return;
        // Tested before the kind of error, so an unknown user is reported as such and not as a
        // general HTTP error.
        if (response.GetDataError().result == LOGIN_USER_NOT_EXISTS)
            listener->OnLoginResponse(LOGIN_RESPONSE::USER_NOT_EXISTS);
        else if (response.GetErrorType() == HttpResponseResult::NetworkError)
            listener->OnLoginResponse(LOGIN_RESPONSE::NETWORK_ERROR);
        else
            listener->OnLoginResponse(LOGIN_RESPONSE::HTTP_ERROR);
        return;
    }
    bool processed = false;
    // An exception counts as a failed log-in, so the listener still gets an answer.
    try {
        processed = ProcessLogin(response);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ServerCommunication: ") + e.what());
    }
    if (!processed) {
        engine::Debug::LogError(kLoginParseError);
        if (IServerResponse* l = serverResponse.get()) l->OnLoginResponse(LOGIN_RESPONSE::HTTP_ERROR);
        return;
    }
    // Fetched again instead of reusing the pointer from the top, as the listener may have gone
    // during processing.
    if (IServerResponse* l = serverResponse.get()) l->OnLoginResponse(LOGIN_RESPONSE::SUCCESS);
    RegisterPushNotification();
    UserPreferences* holder = userPreferences.get();
    // The uploader is an optional hook, and a team without a name is not sent.
    if (holder && !holder->playerData.teamData.teamName.empty() && CoreServices::Get().teamUploader)
        CoreServices::Get().teamUploader(holder->playerData.teamData);
}

// Works in two phases: first parse, decrypt and check, where a failure returns false, then write.
// Until the second phase only receivedUserPreferences is filled; the holder's save and the stored
// records are not touched.
bool ServerCommunication::ProcessLogin(const HttpResponse& response) {
    FindServices();
    UserPreferences* holder = userPreferences.get();
    RecordsManagerNew* records = RecordsManagerNew::instance();
    if (!holder || !records) return false;

    // Everything is read before anything changes: a page from a portal or proxy, or a reply cut
    // short, must leave the save as it was.
    std::optional<Json> reply = engine::Json::Parse(response.data);
    if (!reply || !reply->is_object()) {
        engine::Debug::LogError("ServerCommunication: the log-in reply is no JSON object");
        return false;
    }
    // Starts from defaults, so nothing from an earlier log-in stays in fields this reply leaves
    // out.
    receivedUserPreferences = NetworkUserPreferences{};
    engine::Json::FromTree(*reply, receivedUserPreferences);

    // A server copy that does not decrypt or read is no copy: the local record stays.
    std::string copyText = DES::DecryptFromBase64(receivedUserPreferences.preferences, SaveKeys::ServerCopy());
    std::optional<Json> copyTree = copyText.empty() ? std::nullopt : engine::Json::Parse(copyText);
    // Taken whole or not at all: a field of the wrong kind would come in as its default (money 0).
    PlayerDataNew serverCopy;
    bool hasCopy = copyTree && copyTree->is_object() && engine::Json::FromTreeStrictly(*copyTree, serverCopy);
    if (hasCopy) {
        Globals* g = globals.get();
        // Without the level table from Globals, a default PlayerExp sets the limits, so the copy
        // is held to a range either way.
        if (g && g->playerExpInfo) {
            HoldToReach(serverCopy, *g->playerExpInfo);
        } else {
            HoldToReach(serverCopy, PlayerExp{});
        }
    } else {
        engine::Debug::LogWarning(
            "ServerCommunication: the server's copy of the save does not read; keeping the local one");
    }
    receivedUserPreferences.playerData = serverCopy;

    // A copy from an older version carries its hill progress in its own form, and no records.
    bool oldCopy = false;
    if (hasCopy) {
        // The merge runs on a throwaway record just to learn whether the copy has the old form;
        // the real merge waits until all reading is done.
        PlayerDataNew probe;
        oldCopy = UserPreferences::MergeOldRecordInto(*copyTree, probe);
    }
    // An old copy may come without records. In all other cases, including a save copy that does
    // not read, unreadable records fail the whole log-in.
    if (!oldCopy) {
        std::string recordsText = DES::DecryptFromBase64(receivedUserPreferences.records, SaveKeys::ServerCopy());
        std::optional<Json> recordsTree = recordsText.empty() ? std::nullopt : engine::Json::Parse(recordsText);
        if (!recordsTree || !recordsTree->is_object() ||
            !engine::Json::FromTree(*recordsTree, receivedUserPreferences.recordsData)) {
            engine::Debug::LogError("ServerCommunication: the log-in reply's records do not decrypt or read");
            return false;
        }
    }

    if (hasCopy && ServerCopyWins(serverCopy, holder->playerData)) {
        // The copy is given up here; later steps use copyTree and receivedUserPreferences, which
        // hold their own data.
        holder->playerData = std::move(serverCopy);
        holder->GrantVipStatus();
        CompetitionTeamData& team = holder->playerData.teamData;
        // A team without members is reset whole before the defaults go in, so no old field of it
        // stays behind.
        if (team.teamMembers.empty()) {
            team = CompetitionTeamData{};
            team.InitializeDefaultTeamData();
        }
        team.EnsureCatalogueFlag();
        holder->Save(true);
    }

    if (oldCopy) {
        // Goes into whichever record stands after the comparison above, the server's or the local
        // one.
        UserPreferences::MergeOldRecordInto(*copyTree, holder->playerData);
        holder->Save(false);
    } else {
        // Records are made in memory; the file is written once below.
        for (const NetworkLocalRecord& r : receivedUserPreferences.recordsData.records) {
            // Merging only raises a distance: a stored 120.5 stays against the server's 118 and
            // gives way to 125.
            RecordNew& stored = records->findRecord(r.hill_id, false);
            if (r.distance > stored.localRecord) stored.localRecord = r.distance;
        }
    }

    for (const NetworkWordRecord& w : receivedUserPreferences.world_records)
        records->setNewWorldRecord(w.hill_id, w.name, w.distance, w.profile, false);
    records->SaveHDD();

    // Must come after the merge, which would otherwise put the old season's distances back.
    if (receivedUserPreferences.new_season) {
        holder->playerData.newSeasonInfoShown = false;
        holder->playerData.rankedPoints = 0;
        if (NetworkHillsRecordsController* sent = NetworkHillsRecordsController::instance()) sent->DeleteFileAndClearCache();
        // Only the player's own distances are cleared; the world records set above stay.
        for (RecordNew& r : records->GetRecordsList()) r.localRecord = 0;
        records->SaveHDD();
        holder->Save(true);
        // Sent after the local saves, so the server is not told of the wipe before it has been
        // carried out here.
        if (HttpNetworkManager* client = HttpNetworkManager::instance())
            client->HttpRequest({nullptr, HttpRequestType::WipeoutDataForNewSeasonSucess, Body(NetworkJson{}, holder)});
    }
    return true;
}

void ServerCommunication::OnRegister(const HttpResponse& response) {
    IServerResponse* listener = serverResponse.get();
    if (!listener) return;
    if (response.IsError()) {
        listener->OnRegisterResponse(response.GetErrorType() == HttpResponseResult::NetworkError
                                         ? REGISTER_RESPONSE::NETWORK_ERROR
                                         : REGISTER_RESPONSE::HTTP_ERROR);
        return;
    }
    // Looked for after the error check, unlike in OnNewUserName(), so an error reply to a
    // registration is reported only as an error.
    if (ReportNicknameRefusal(response)) return;
    // Any other status is no acceptance: told as a server problem so the scene is never left waiting.
    listener->OnRegisterResponse(response.GetDataError().result == REGISTER_REQUEST_ACCEPTED ? REGISTER_RESPONSE::SUCCESS
                                                                                             : REGISTER_RESPONSE::HTTP_ERROR);
}

void ServerCommunication::OnNewUserName(const HttpResponse& response) {
    IServerResponse* listener = serverResponse.get();
    if (!listener) return;
    // Comes before the error check, so a refusal that arrives with an error is still told as bad
    // words or a taken name.
    if (ReportNicknameRefusal(response)) return;
    if (response.IsError()) {
        listener->OnUsernameChangeResponse(response.GetErrorType() == HttpResponseResult::NetworkError
                                               ? NEW_USERNAME_RESPONSE::NETWORK_ERROR
                                               : NEW_USERNAME_RESPONSE::HTTP_ERROR);
        return;
    }
    listener->OnUsernameChangeResponse(response.GetDataError().result == USER_NAME_ACCEPTED ? NEW_USERNAME_RESPONSE::SUCCESS
                                                                                           : NEW_USERNAME_RESPONSE::HTTP_ERROR);
}

// Tells the listener of a refused nickname and returns true, or returns false so that the caller
// goes on. Registration uses it too, so its refusals also arrive through
// OnUsernameChangeResponse(). If both flags are set, bad words are reported.
bool ServerCommunication::ReportNicknameRefusal(const HttpResponse& response) {
    auto refusal = JsonDecoder::FromJson<NetworkNicknameError>(response.data);
    if (!refusal.IsNicknameError()) return false;
    if (IServerResponse* l = serverResponse.get())
        l->OnUsernameChangeResponse(refusal.is_bad ? NEW_USERNAME_RESPONSE::BAD_WORDS : NEW_USERNAME_RESPONSE::NICKNAME_TAKEN);
    return true;
}
