/*
 * Leaves a start-up screen by handing the target scene to the loading curtain, or by loading it
 * directly, and keeps a failed call's follow-up action reachable when no pop-up can be made.
 */
#include "core/launch/SceneChange.h"

#include "core/ui/CenterPanelManager.h"
#include "core/ui/ConnectionProblemManager.h"
#include "core/ui/LoadingCanvasController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace SceneChange {

void GoTo(const std::string& scene) {
    if (engine::GameObject* curtain = engine::GameObject::Find(LoadingCanvasController::kObjectName))
        if (auto* controller = curtain->GetComponent<LoadingCanvasController>()) {
            controller->StartLoadingCanvasAnimation(scene);
            return;
        }
    engine::SceneManager::LoadScene(scene);
}

// onOk is passed without a move, so it can still be called here when creation fails; calling an
// empty std::function would throw, hence the test.
void ShowConnectionProblem(HttpResponseResult result, std::function<void()> onOk) {
    // Without the pop-up's template the game still goes on.
    if (!ConnectionProblemManager::CreateConnectionProblemPopUp(result, onOk) && onOk) onOk();
}

}  // namespace SceneChange
