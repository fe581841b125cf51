/*
 * Ties team mode into the engine. Register offers the editor's and the picker's builders as
 * templates, names three preview scenes and passes on to the registration of the section, the
 * development screen, the level-up and the podium. The preview builders wait until their scene is
 * loaded; they build the main menu and set, before or after it, the state that the menu's
 * controllers read when they start.
 */
#include "team/TeamTemplates.h"

#include <algorithm>
#include <string>

#include "core/save/UserPreferences.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "menu/MainMenuScene.h"
#include "menu/sections/MenuSection.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamEditCanvasController.h"
#include "team/TeamEditPickFlagCanvas.h"
#include "team/TeamLevelUp.h"
#include "team/UI_TeamWorldsController.h"
#include "team/TeamDevelopment.h"
#include "team/podium/PrizeSceneTeam.h"

namespace TeamTemplates {

namespace {

// The main menu with the team section shown as the player would find it.
void BuildLockedPreview() {
    MainMenuScene::Build();
    // The override has to be in place before the section's Prepare runs, because the form is
    // chosen once. Build creates the section without preparing it, so setting the value right
    // afterwards is early enough.
    if (auto* root = engine::GameObject::Find(MenuSections::ObjectName(MenuSections::Kind::Teams)))
        if (auto* section = root->GetComponent<UI_TeamWorldsController>()) section->lockedOverride = true;
    LastActiveMenu::Set(LastActiveMenu::Menu::TeamMode);
}

// A level-15 player with a named team and medals on some team hills, in memory only.
void BuildSectionPreview() {
    if (!UserPreferences::FindHolder())
        engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    UserPreferences* holder = UserPreferences::FindHolder();
    // Loading comes before the edits below, so that they lie on top of the stored data.
    holder->EnsureLoaded();
    PlayerDataNew& player = holder->playerData;
    // Raises the level but does not lower it: 3 becomes 15, while 22 stays 22.
    player.jumperData.characterLevel = std::max(player.jumperData.characterLevel, 15);
    if (player.teamData.teamName.empty()) player.teamData.teamName = "BLUE EAGLES";
    player.teamData.teamFlag = CompetitionTeamFlags::Current().GetFlagData(TeamFlag::Norway);
    // Pairs of hill id and place: three firsts, two seconds and two thirds. The ids are turned
    // into strings because CountMedals looks the places up by that key.
    const int places[][2] = {{1000, 1}, {1001, 1}, {1002, 2}, {1004, 3}, {1006, 2}, {1009, 1}, {1013, 3}};
    for (auto [hill, place] : places) player.unlockedLevels.SetBestRankingPosition(std::to_string(hill), place);
    MainMenuScene::Build();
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
    engine::Engine::RegisterScene(kSectionPreview, BuildSectionPreview);
    UI_TeamDevelopmentManager::Register();
    TeamLevelUp::Register();
    PrizeSceneTeam::Register();
}

}  // namespace TeamTemplates
