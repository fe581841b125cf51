/*
 * Supplies the menu's default services and the access to the bound object. Callers go through
 * Current, so a derived object passed to Install replaces these answers without changes in the
 * menu.
 */
#include "menu/MenuServices.h"

#include "core/ui/LoadingCanvasController.h"
#include "menu/sections/ComingPopUp.h"
#include "core/ui/UiWidgets.h"
#include "menu/popups/NewSeasonController.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

MenuServices& MenuServices::Current() { return engine::Services::Get<MenuServices>(); }

void MenuServices::Install(std::shared_ptr<MenuServices> services) { engine::Services::Set(std::move(services)); }

std::shared_ptr<engine::Sprite> MenuServices::GetRankIcon(bool small) {
    return engine::SpriteLibrary::Load(small ? "RanksImages/rank_unranked_small" : "RanksImages/rank_unranked");
}

// The index is only checked for range: 0 to 10 share the unranked picture, while -1 or 11 gives
// null. The qualified call bypasses an override of GetRankIcon.
std::shared_ptr<engine::Sprite> MenuServices::GetRankIconForRank(bool small, int rankIndex) {
    if (rankIndex < 0 || rankIndex > 10) return nullptr;
    return MenuServices::GetRankIcon(small);
}

std::string MenuServices::GetCurrentRankName() { return UiWidgets::Text("Rank0"); }

bool MenuServices::ShowNewSeasonPopUp() { return NewSeasonController::Open() != nullptr; }

void MenuServices::Quit() { engine::Platform::device().Quit(); }

// A curtain in the scene takes over the change. Without one, an unregistered scene name is
// ignored.
void MenuServices::StartLoadingCanvasAnimation(const std::string& scene) {
    if (auto* curtain = engine::FindObjectOfType<LoadingCanvasController>())
        curtain->StartLoadingCanvasAnimation(scene);
    else if (engine::Engine::HasScene(scene))
        engine::Engine::current().LoadScene(scene);
}

void MenuServices::OpenOnlineTournaments() { ComingPopUp::Show("MainMenu_OnlineTournaments"); }

FriendsActionsMessagesEvents& FriendsActionsMessagesEvents::Get() { return engine::Services::Get<FriendsActionsMessagesEvents>(); }
