/*
 * Asks the server for friends' results on given hills and keeps the best one per hill.
 * GetHillsRecordsFromServer sends the request with this object as receiver, the reply arrives in
 * OnMessageReceived, and GetFriendHillRecord reads what is stored, giving nullopt for a hill
 * without an entry.
 */
#include "social/FriendsRecordsController.h"

#include <algorithm>

#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/HttpResponse.h"
#include "core/state/Globals.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "social/SocialRecords.h"

std::string FriendHillRecord::ToString() const {
    return "Friend Hill Record: " + std::to_string(hill_id) + ", " + engine::Culture::FloatToString(distance) + ", " +
           facebook_id + ", " + profile.ToString();
}

void FriendsRecordsController::GetHillsRecordsFromServer(const std::vector<int>& hills) {
    NetworkGetFriendsRecordsOnHill record;
    UserPreferences* holder = UserPreferences::FindHolder();
    Globals* globals = Globals::instance();
    record.user_id = holder ? holder->playerData.userId : "";
    record.ios = globals && globals->ios;
    record.hills = hills;
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({this, HttpRequestType::GetFriendsRecordsOnHill, engine::Json::Write(record)});
}

std::optional<FriendHillRecord> FriendsRecordsController::GetFriendHillRecord(int hillId) const {
    for (const auto& record : hillsRecords)
        if (record.hill_id == hillId) return record;
    return std::nullopt;
}

void FriendsRecordsController::OnMessageReceived(const HttpResponse& response) {
    // Other replies and failed ones leave the stored records as they were.
    if (response.requestType != HttpRequestType::GetFriendsRecordsOnHill || response.IsError()) return;
    auto tree = engine::Json::Parse(response.data);
    NetworkFriendsHillsRecords reply;
    if (!tree || !tree->is_object() || !engine::Json::FromTree(*tree, reply)) {
        engine::Debug::LogError("friends' records: the reply does not read");
        return;
    }
    for (const auto& hill : reply.hills_records) {
        // A hill without records has nobody to show.
        if (hill.records.empty()) continue;
        const NetworkFriendsHillRecordData* best = &hill.records.front();
        // The >= lets the later of equal distances win: of 120, 131 and 131 the third is taken.
        for (const auto& r : hill.records)
            if (r.distance >= best->distance) best = &r;
        FriendHillRecord record{hill.hill_id, best->distance, best->facebook_id, best->profile};
        // Removing the old entry first keeps one per hill, so a lookup can stop at its first
        // match. Hills absent from the reply keep theirs.
        std::erase_if(hillsRecords, [&](const FriendHillRecord& r) { return r.hill_id == record.hill_id; });
        engine::Debug::Log(record.ToString());
        hillsRecords.push_back(record);
    }
}
