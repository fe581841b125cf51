/*
 * Chooses a pop-up template by the response result, instantiates it and attaches the optional
 * action.
 */
#include "core/ui/ConnectionProblemManager.h"

#include "core/ui/NoInternetPanelManager.h"
#include "core/ui/ServerProblemPanelManager.h"

CenterPanelManager* ConnectionProblemManager::CreateConnectionProblemPopUp(HttpResponseResult responseResult,
                                                                           std::function<void()> onOkButtonClickAction) {
    CenterPanelManager* panel = nullptr;
    if (responseResult == HttpResponseResult::NetworkError) {
        if (engine::GameObject* o = engine::Instantiate(NoInternetPanelManager::kTemplate))
            panel = o->GetComponent<NoInternetPanelManager>();
    } else if (engine::GameObject* o = engine::Instantiate(ServerProblemPanelManager::kTemplate)) {
        panel = o->GetComponent<ServerProblemPanelManager>();
    }
    // The panel stays null if the template gave no object or the object lacks the expected
    // component; the action is then dropped and the caller gets null.
    if (panel && onOkButtonClickAction) panel->SetOnOkButtonAction(std::move(onOkButtonClickAction));
    return panel;
}
