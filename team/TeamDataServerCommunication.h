// The team's talk with the game server: the player's team sent (no reply read) and a team hill's
// team world record asked, whose reply goes to the listeners of the hill panel.
#pragma once
#include <string>

#include "core/server/INetworkReciver.h"
#include "core/server/NetworkJson.h"
#include "core/state/CompetitionTeamData.h"

struct NetworkSendTeamData : NetworkJson {
    std::string team_name;
    int team_flag_id = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkSendTeamData, NetworkJson, team_name, team_flag_id)

struct NetworkGetTeamGlobalRecordOnHill : NetworkJson {
    int hill_id = 0;
};
ENGINE_JSON_RECORD_DERIVED(NetworkGetTeamGlobalRecordOnHill, NetworkJson, hill_id)

class TeamDataServerCommunication : public INetworkReciver {
public:
    void SendTeamDataToServer(const CompetitionTeamData& team);
    // Asks with this object as the receiver; it must live until the reply or the failure.
    void SendRequestForTeamGlobalRecordOnHill(int hillId);
    // A new object kept by this run until its reply or failure asks for the hill's record.
    static void RequestTeamGlobalRecordOnHill(int hillId);
    void OnMessageReceived(const HttpResponse& response) override;
    bool answered() const { return answered_; }

private:
    bool answered_ = false;
};
