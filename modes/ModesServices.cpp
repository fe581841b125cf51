#include "modes/ModesServices.h"

#include "core/ui/LoadingCanvasController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
std::shared_ptr<ModesServices>& installed() {
    static std::shared_ptr<ModesServices> services = std::make_shared<ModesServices>();
    return services;
}
}  // namespace

ModesServices& ModesServices::Current() { return *installed(); }

void ModesServices::Install(std::shared_ptr<ModesServices> services) {
    installed() = services ? std::move(services) : std::make_shared<ModesServices>();
}

void ModesServices::StartLoadingCanvasAnimation(const std::string& scene) {
    // The scene's curtain when it has one, else a plain load.
    if (auto* curtain = engine::GameObject::Find(LoadingCanvasController::kObjectName))
        if (auto* controller = curtain->GetComponent<LoadingCanvasController>()) {
            controller->StartLoadingCanvasAnimation(scene);
            return;
        }
    engine::Engine::current().LoadScene(scene);
}
