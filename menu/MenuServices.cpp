#include "menu/MenuServices.h"

#include "core/ui/LoadingCanvasController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
std::shared_ptr<MenuServices>& Slot() {
    static std::shared_ptr<MenuServices> services = std::make_shared<MenuServices>();
    return services;
}
}  // namespace

MenuServices& MenuServices::Current() { return *Slot(); }

void MenuServices::Install(std::shared_ptr<MenuServices> services) {
    Slot() = services ? std::move(services) : std::make_shared<MenuServices>();
}

std::string MenuServices::GetRankIcon(bool small) {
    return small ? "RanksImages/rank_unranked_small" : "RanksImages/rank_unranked";
}

void MenuServices::Quit() { engine::Platform::device().Quit(); }

void MenuServices::StartLoadingCanvasAnimation(const std::string& scene) {
    if (auto* curtain = engine::FindObjectOfType<LoadingCanvasController>())
        curtain->StartLoadingCanvasAnimation(scene);
    else if (engine::Engine::HasScene(scene))
        engine::Engine::current().LoadScene(scene);
}
