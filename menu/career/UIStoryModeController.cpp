#include "menu/career/UIStoryModeController.h"

#include "core/consent/RODO.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "menu/display/PanelAnimation.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/SectionPage.h"

engine::GameObject* UIStoryModeController::Build(engine::Transform* parent) {
    engine::GameObject* root = SectionPage::Build("UI_StoryModeCanvas", parent, "MainMenu_Career", "MainMenu_CareerComing");
    auto* controller = root->AddComponent<UIStoryModeController>();
    engine::Ref<UIStoryModeController> self = controller;
    auto bind = [&](engine::GameObject* button, std::function<void()> fn) {
        button->GetComponent<engine::Button>()->onClick.AddListener(std::move(fn));
    };
    bind(SectionPage::CardButton(root, "CountriesButton", 0, 0, 2, "MainMenu_Countries", false), [self] {
        if (self) self->OnRegionsButtonPressed();
    });
    bind(SectionPage::CardButton(root, "CompetitionsButton", 0, 1, 2, "MainMenu_Competitions", false), [self] {
        if (self) self->OnCompetitionButtonPressed();
    });
    bind(SectionPage::CardButton(root, "MapButton", 1, 0, 1, "MainMenu_CareerMap", true),
         [] { ComingPopUp::Show("MainMenu_CareerMap"); });
    return root;
}

void UIStoryModeController::FadeIn() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    Globals::instance()->teamMode = false;
    StartCoroutine(Slide());
}

engine::Routine UIStoryModeController::Slide() {
    sliding_ = true;
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeIn(0);
    co_await engine::WaitForSeconds(0.4f);
    sliding_ = false;
}

void UIStoryModeController::FadeOut() {
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeOut();
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void UIStoryModeController::OnRegionsButtonPressed() { LastActiveMenu::Set(LastActiveMenu::Menu::Regions); }

void UIStoryModeController::OnCompetitionButtonPressed() {
    LastActiveMenu::Set(LastActiveMenu::Menu::Competitions);
    ComingPopUp::Show("MainMenu_Competitions");
}

engine::GameObject* MainMenuMapController::Build(engine::Transform* parent) {
    engine::GameObject* root = UiWidgets::ScreenCanvas("UI_Canvas_Map", parent, SectionPage::kOrder + 1);
    root->rectTransform()->Stretch();
    root->GetComponent<engine::Canvas>()->setEnabled(false);
    root->AddComponent<MainMenuMapController>();
    return root;
}

void MainMenuMapController::Start() {
    if (auto* audio = AudioController::instance(); audio && !audio->IsPlaying("background_music"))
        audio->PlayBackground("background_music");
    RODO::TryOpenRODOPanel();
}

void MainMenuMapController::FadeOut() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void MainMenuMapController::ShowTopBar() {
    if (!topBar_) topBar_ = engine::GameObject::Find("TopBar");
    if (topBar_) topBar_->SetActive(true);
}

void MainMenuMapController::HideTopBar() {
    if (!topBar_) topBar_ = engine::GameObject::Find("TopBar");
    if (topBar_) topBar_->SetActive(false);
}
