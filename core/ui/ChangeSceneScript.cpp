/*
 * Saves the preferences, then hands the scene name to the loading curtain. The curtain is looked
 * up once in Start, the preferences holder anew on each call.
 */
#include "core/ui/ChangeSceneScript.h"

#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"

ChangeSceneScript::ChangeSceneScript() {
    Slot("ChangeScene", [this](const std::string& scene) { ChangeScene(scene); });
}

void ChangeSceneScript::Start() {
    if (engine::GameObject* curtain = engine::GameObject::Find(LoadingCanvasController::kObjectName))
        loadingCanvasController = curtain->GetComponent<LoadingCanvasController>();
}

void ChangeSceneScript::ChangeScene(const std::string& sceneName) {
    // The save comes first because the curtain goes on to load the next scene. Without a holder
    // the save is skipped and the change still goes ahead.
    if (engine::GameObject* utilities = engine::GameObject::Find(UserPreferences::kObjectName))
        if (auto* holder = utilities->GetComponent<UserPreferences>()) holder->Save(false);
    if (loadingCanvasController)
        loadingCanvasController->StartLoadingCanvasAnimation(sceneName);
    else
        engine::Debug::LogError("ChangeSceneScript: no LoadingCanvas in the scene");
}
