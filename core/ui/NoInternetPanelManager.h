// The pop-up telling the player that a server call found no network.
#pragma once
#include "core/ui/StandardCenterPanel.h"

class NoInternetPanelManager : public StandardCenterPanel<NoInternetPanelManager> {
public:
    static constexpr const char* kTemplate = "UI/UI_NoInternetPanel";
    NoInternetPanelManager() : StandardCenterPanel("NoInternetTitle", "NoInternetButton", "artwork_no_internet") {}
};
