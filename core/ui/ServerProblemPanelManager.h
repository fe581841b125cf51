// The pop-up telling the player that the game server refused or failed a call.
#pragma once
#include "core/ui/StandardCenterPanel.h"

class ServerProblemPanelManager : public StandardCenterPanel<ServerProblemPanelManager> {
public:
    static constexpr const char* kTemplate = "UI/UI_ServerProblemPanel";
    ServerProblemPanelManager()
        : StandardCenterPanel("ServerProblemTitle", "ServerProblemButton", "artwork_server_problem") {}
};
