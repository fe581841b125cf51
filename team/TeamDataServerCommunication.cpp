#include "team/TeamDataServerCommunication.h"

#include "core/state/Globals.h"
#include "core/server/HttpNetworkManager.h"
#include "core/save/UserPreferences.h"

void TeamDataServerCommunication::SendTeamDataToServer(const CompetitionTeamData& team) {
    NetworkSendTeamData record;
    UserPreferences* holder = UserPreferences::FindHolder();
    Globals* globals = Globals::instance();
    record.user_id = holder ? holder->playerData.userId : "";
    record.ios = globals && globals->ios;
    record.team_name = team.teamName;
    record.team_flag_id = team.teamFlag ? static_cast<int>(team.teamFlag->type) : 0;
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({nullptr, HttpRequestType::SendTeamData, engine::Json::Write(record)});
}
