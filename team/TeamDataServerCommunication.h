// Sends the player's team (name and flag) to the game server; no reply is read.
#pragma once
#include <string>

#include "core/state/CompetitionTeamData.h"
#include "core/server/NetworkJson.h"

struct NetworkSendTeamData : NetworkJson {
    std::string team_name;
    int team_flag_id = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkSendTeamData, NetworkJson, team_name, team_flag_id)

class TeamDataServerCommunication {
public:
    void SendTeamDataToServer(const CompetitionTeamData& team);
};
