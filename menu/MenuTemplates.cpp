/*
 * Binds template and scene names to the functions that build them, and holds the builder of the
 * widget kit scene. Register must run before a scene that instantiates these templates is loaded,
 * since both the kit and the main menu create their background by template name.
 */
#include "menu/MenuTemplates.h"

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "menu/HillInfo.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/display/MainMenuBackgroundController.h"
#include "menu/popups/ProgressPopUpTemplates.h"
#include "modes/IMenuBackground.h"

namespace {

using namespace UiWidgets;
using Type = OverlayButtonAnimator::ButtonType;
using engine::GameObject;

void BuildKit() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    // A jumper part of the way to the next level, so the bar shows.
    holder->playerData.jumperData.characterLevel = 7;
    // Three fifths of the next level's figure: 1000 would give 600. Without experience data the
    // holder's current value is left alone.
    if (auto exp = Globals::instance()->playerExpInfo) holder->playerData.jumperData.currentExp = exp->getNextLevel().exp * 3 / 5;
    engine::GameObject* background = engine::Instantiate(IMenuBackground::kTemplate);
    // The background may be null, so the lookup is guarded and the rest of the kit is still built.
    if (auto* controller = background ? background->GetComponentInChildren<MainMenuBackgroundController>() : nullptr)
        controller->hiddenOnStart = false;
    engine::GameObject* canvas = ScreenCanvas("MenuKit", nullptr, 20);
    canvas->rectTransform()->Stretch();
    GameObject* top = Panel("TopBar", canvas, {0, 318}, {1240, 72}, {kNight.r, kNight.g, kNight.b, 0.82f});
    GameObject* title = Child("Title", top, {-360, 0}, {480, 50});
    Label(title, "Menu kit", 30, kSnow, true, engine::TextAnchor::MiddleLeft);
    MenuWidgets::LevelBar(top, {380, 0});
    GameObject* bar = Panel("TabBar", canvas, {0, -304}, {1000, 104}, {kSnow.r, kSnow.g, kSnow.b, 0.96f});
    // A null handler makes Tab add no click listener, so the kit's tabs are for looking at only.
    auto* active = MenuWidgets::Tab("CareerButton", bar, {-300, 0}, Type::Career, "MainMenu/icon_career", "Career", nullptr);
    MenuWidgets::Tab("ChestsButton", bar, {-100, 0}, Type::Chests, "MainMenu/icon_chests", "Chests", nullptr);
    auto* rivalry = MenuWidgets::Tab("RivalryButton", bar, {100, 0}, Type::Rivalry, "MainMenu/icon_rivalry", "Rivalry", nullptr);
    MenuWidgets::Tab("TeamsButton", bar, {300, 0}, Type::Teams, "MainMenu/icon_teams", "Teams", nullptr);
    // Tab leaves each new tab inactive; raising one shows both looks side by side, and the count
    // of 3 gives another a badge.
    active->SetToActive();
    rivalry->SetNotifications(3);
}

}  // namespace

// Only functions are handed over for the menu's own entries; their objects are built later, on
// instantiation or scene load.
void MenuTemplates::Register() {
    engine::Engine::RegisterTemplate(IMenuBackground::kTemplate, MenuWidgets::BuildMovingBackground);
    engine::Engine::RegisterTemplate(OverlayButtonAnimator::kNotificationTemplate, MenuWidgets::BuildNotificationObject);
    engine::Engine::RegisterScene(kKitScene, BuildKit);
    HillInfo::Register();
    ProgressPopUpTemplates::Register();
    engine::Engine::RegisterScene(MainMenuOverlayController::kSceneName, MainMenuScene::Build);
}
