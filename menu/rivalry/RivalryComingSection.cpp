/*
 * Builds the rivalry page from the shared SectionPage frame and shows or hides it by its canvas.
 * FadeIn leaves team mode, clears the overlay's animationRunning and starts Slide, whose sliding_
 * flag is what IsAnimationEnded reports. The page's mode buttons and the overridden click methods
 * end in the same ComingPopUp, told apart by text id.
 */
#include "menu/rivalry/RivalryComingSection.h"

#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "menu/display/PanelAnimation.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/SectionPage.h"

engine::GameObject* RivalryComingSection::Build(engine::Transform* parent) {
    engine::GameObject* root = SectionPage::Build("UI_Rivalry", parent, "MainMenu_Rivalry", "MainMenu_RivalryComing");
    root->AddComponent<RivalryComingSection>();
    struct Entry {
        const char* name;
        const char* text;
        int row, column, columns;
    } entries[] = {{"QuickGameButton", "MainMenu_QuickGame", 0, 0, 2},
                   {"HotSeatButton", "MainMenu_HotSeat", 0, 1, 2},
                   {"FbGameButton", "MainMenu_FriendsGames", 1, 0, 2},
                   {"OnlineTournamentsButton", "MainMenu_OnlineTournaments", 1, 1, 2},
                   {"RankingsButton", "MainMenu_Rankings", 2, 0, 1}};
    // Row 0 takes the accent colour, the other rows blue. Each listener owns a copy of its text
    // id, since entries ends with Build.
    for (const Entry& e : entries)
        SectionPage::CardButton(root, e.name, e.row, e.column, e.columns, e.text, e.row == 0)
            ->GetComponent<engine::Button>()
            ->onClick.AddListener([text = std::string(e.text)] { ComingPopUp::Show(text); });
    // The back arrow returns to the career.
    engine::GameObject* card = engine::FindDeepChildObject(root, "Card");
    UiWidgets::Button("BackArrow", card, {-400, 180}, {64, 52}, UiWidgets::kBlue, "<", UiWidgets::kSnow, [] {
        if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->OnBackButtonPressed();
    });
    return root;
}

void RivalryComingSection::FadeIn() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    // The teams section sets this flag when shown and does not clear it when hidden, so it has to
    // be cleared here.
    Globals::instance()->teamMode = false;
    if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->animationRunning = false;
    StartCoroutine(Slide());
}

engine::Routine RivalryComingSection::Slide() {
    sliding_ = true;
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeIn(0);
    // The wait is a fixed 0.4 seconds and does not ask PanelAnimation, so a longer panel slide
    // would need a longer kSlideTime.
    co_await engine::WaitForSeconds(kSlideTime);
    sliding_ = false;
}

void RivalryComingSection::FadeOut() {
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeOut();
    // Disabled in the same call, so Shown() is false at once, without waiting for the panel.
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}

// The overlay's restore of a sub-screen opens what the buttons do.
void RivalryComingSection::onClickHotSeat() { ComingPopUp::Show("MainMenu_HotSeat"); }
void RivalryComingSection::OnClickFbGame() { ComingPopUp::Show("MainMenu_FriendsGames"); }
void RivalryComingSection::OnOnlineTournamentsPressed() { ComingPopUp::Show("MainMenu_OnlineTournaments"); }
