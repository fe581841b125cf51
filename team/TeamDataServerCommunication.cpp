/*
 * Builds JSON records marked with the user's id and the ios flag and hands them to the shared HTTP
 * client, if there is one. A team is sent without a receiver. A record request names an object as
 * its receiver, and that object turns a good reply into an event. The static request keeps such
 * objects in an engine service until they have been answered.
 */
#include "team/TeamDataServerCommunication.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/HttpResponse.h"
#include "core/state/Globals.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "menu/HillInfo.h"

namespace {

template <class Record>
Record WithUser() {
    // A record can be built even without a save or globals: the user id is then empty and ios is
    // false.
    Record record;
    UserPreferences* holder = UserPreferences::FindHolder();
    Globals* globals = Globals::instance();
    record.user_id = holder ? holder->playerData.userId : "";
    record.ios = globals && globals->ios;
    return record;
}

// The objects waiting for their record; the client holds receivers weakly.
struct PendingRecordRequests {
    std::vector<std::unique_ptr<TeamDataServerCommunication>> pending;
};

}  // namespace

void TeamDataServerCommunication::SendTeamDataToServer(const CompetitionTeamData& team) {
    auto record = WithUser<NetworkSendTeamData>();
    record.team_name = team.teamName;
    record.team_flag_id = team.teamFlag ? static_cast<int>(team.teamFlag->type) : 0;
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({nullptr, HttpRequestType::SendTeamData, engine::Json::Write(record)});
}

void TeamDataServerCommunication::SendRequestForTeamGlobalRecordOnHill(int hillId) {
    auto record = WithUser<NetworkGetTeamGlobalRecordOnHill>();
    record.hill_id = hillId;
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({this, HttpRequestType::GetTeamGlobalRecordOnHill, engine::Json::Write(record)});
}

void TeamDataServerCommunication::RequestTeamGlobalRecordOnHill(int hillId) {
    auto& pending = engine::Services::Get<PendingRecordRequests>().pending;
    // Answered objects go here, at the next request, and not in OnMessageReceived, where an object
    // would delete itself while its own method runs.
    std::erase_if(pending, [](const auto& r) { return r->answered(); });
    pending.push_back(std::make_unique<TeamDataServerCommunication>());
    pending.back()->SendRequestForTeamGlobalRecordOnHill(hillId);
}

void TeamDataServerCommunication::OnMessageReceived(const HttpResponse& response) {
    // Set before the early returns, so that a failed request also lets its object be dropped.
    answered_ = true;
    // Failures of these requests are silent: no connection pop-up.
    if (response.requestType != HttpRequestType::GetTeamGlobalRecordOnHill || response.result != HttpResponseResult::Ok) return;
    auto record = engine::Json::Read<NetworkTeamGlobalRecordOnHill>(response.data);
    // A NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(record.distance) || record.distance < 0) {
        engine::Debug::LogError("TeamDataServerCommunication: a team record of hill " + std::to_string(record.hill_id) +
                                " with distance " + std::to_string(record.distance) + " is not shown");
        return;
    }
    TeamDataServerCommunicationEvents::Get().OnGetTeamGlobalRecordReceived.Invoke(record);
}
