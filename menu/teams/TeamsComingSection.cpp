/*
 * Builds a one-button page for teams and switches it by its canvas. Showing it turns Globals'
 * teamMode on; the flag stays on when the page is hidden, and the rivalry section clears it when
 * shown. No slide is timed here, so IsAnimationEnded keeps the base answer, true.
 */
#include "menu/teams/TeamsComingSection.h"

#include "core/state/Globals.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "menu/display/PanelAnimation.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/SectionPage.h"

engine::GameObject* TeamsComingSection::Build(engine::Transform* parent) {
    engine::GameObject* root = SectionPage::Build("UI_TeamWorlds", parent, "MainMenu_Teams", "MainMenu_TeamsComing");
    SectionPage::CardButton(root, "TeamWorldsButton", 0, 0, 1, "MainMenu_TeamWorlds", true)
        ->GetComponent<engine::Button>()
        ->onClick.AddListener([] { ComingPopUp::Show("MainMenu_TeamWorlds"); });
    root->AddComponent<TeamsComingSection>();
    return root;
}

void TeamsComingSection::FadeIn() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    Globals::instance()->teamMode = true;
    // Content starts at alpha 0 from SectionPage::Build, so enabling the canvas alone would not
    // bring the card into view.
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeIn(0);
}

void TeamsComingSection::FadeOut() {
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeOut();
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}
