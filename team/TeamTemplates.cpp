#include "team/TeamTemplates.h"

#include "core/state/LastActiveMenu.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "menu/MainMenuScene.h"
#include "menu/sections/MenuSection.h"
#include "team/TeamEditCanvasController.h"
#include "team/TeamEditPickFlagCanvas.h"
#include "team/UI_TeamWorldsController.h"

namespace TeamTemplates {

namespace {

// The main menu with the team section shown as the player would find it.
void BuildLockedPreview() {
    MainMenuScene::Build();
    if (auto* root = engine::GameObject::Find(MenuSections::ObjectName(MenuSections::Kind::Teams)))
        if (auto* section = root->GetComponent<UI_TeamWorldsController>()) section->lockedOverride = true;
    LastActiveMenu::Set(LastActiveMenu::Menu::TeamMode);
}

void BuildEditorPreview() {
    MainMenuScene::Build();
    TeamEditCanvasController::Open();
}

}  // namespace

void Register() {
    UI_TeamWorldsController::Register();
    UiWidgets::OfferTemplate(TeamEditCanvasController::kTemplate, TeamEditCanvasController::Build);
    UiWidgets::OfferTemplate(TeamEditPickFlagCanvas::kTemplate, TeamEditPickFlagCanvas::Build);
    UiWidgets::OfferTemplate(TeamEditPickFlagCanvas::kCellTemplate, TeamEditPickFlagCanvas::BuildCell);
    engine::Engine::RegisterScene(kEditorPreview, BuildEditorPreview);
    engine::Engine::RegisterScene(kLockedPreview, BuildLockedPreview);
}

}  // namespace TeamTemplates
