#include "modes/ModesServices.h"

#include "engine/scene/Engine.h"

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
    engine::Engine::current().LoadScene(scene);
}
