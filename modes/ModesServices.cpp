/*
 * Reaches the one installed ModesServices object through the engine's service registry, and gives
 * the default scene change, which prefers a curtain found in the scene to a direct load.
 */
#include "modes/ModesServices.h"

#include "core/ui/LoadingCanvasController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

ModesServices& ModesServices::Current() { return engine::Services::Get<ModesServices>(); }

void ModesServices::Install(std::shared_ptr<ModesServices> services) { engine::Services::Set(std::move(services)); }

void ModesServices::StartLoadingCanvasAnimation(const std::string& scene) {
    // The scene's curtain when it has one, else a plain load.
    if (auto* curtain = engine::GameObject::Find(LoadingCanvasController::kObjectName))
        if (auto* controller = curtain->GetComponent<LoadingCanvasController>()) {
            controller->StartLoadingCanvasAnimation(scene);
            // Leaving here keeps the plain load below from running as well.
            return;
        }
    engine::Engine::current().LoadScene(scene);
}
