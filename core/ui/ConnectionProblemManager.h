// Shows the pop-up that fits a failed server call and hangs the caller's action on its OK button.
#pragma once
#include <functional>

#include "core/server/HttpResponse.h"
#include "engine/scene/Component.h"

class CenterPanelManager;

class ConnectionProblemManager : public engine::Component {
public:
    // No network gives the no-internet pop-up; every other result the server-problem one. The
    // panel made (possibly already removing itself as a second of its kind) is returned.
    static CenterPanelManager* CreateConnectionProblemPopUp(HttpResponseResult responseResult,
                                                            std::function<void()> onOkButtonClickAction = nullptr);
};
