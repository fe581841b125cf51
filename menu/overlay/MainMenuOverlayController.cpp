/*
 * Switches the main menu between its career, rivalry, chests and teams sections and keeps the tab
 * buttons in step. A tab press first passes a guard on running animations, then one method dims
 * the other tabs, lights its own and fades the sections in or out. Start finds the widgets and, at
 * the end of the frame, reopens the section named by LastActiveMenu. Sections are looked up by
 * object name and may be absent, so their uses are null-checked. The file also shortens the
 * player's name to its box and decides what the back arrow does.
 */
#include "menu/overlay/MainMenuOverlayController.h"

#include <vector>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/BackManager.h"
#include "engine/io/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "menu/options/Options.h"
#include "menu/overlay/OverlayButtonAnimator.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/MenuSection.h"
#include "engine/scene/Engine.h"

namespace {
using Kind = MenuSections::Kind;
using Menu = LastActiveMenu::Menu;

// Gives null for a missing object as well as a missing component, so a lookup by name can be
// passed straight in.
template <class T>
T* SectionOn(engine::GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}
engine::GameObject* Named(Kind kind) { return engine::GameObject::Find(MenuSections::ObjectName(kind)); }
}  // namespace

MainMenuOverlayController::MainMenuOverlayController() {
    Slot("OnCareerPanelClick", [this] { OnCareerPanelClick(); });
    Slot("OnRivalryPanelClick", [this] { OnRivalryPanelClick(); });
    Slot("OnChestsPanelClick", [this] { OnChestsPanelClick(); });
    Slot("OnTeamsPanelClick", [this] { OnTeamsPanelClick(); });
    Slot("OnOptionsButtonPressed", [this] { OnOptionsButtonPressed(); });
    Slot("OnCharacterDevelopementButtonPressed", [this] { OnCharacterDevelopementButtonPressed(); });
}

void MainMenuOverlayController::Start() {
    animationRunning = false;
    userPreferences = UserPreferences::FindHolder();
    if (auto* name = engine::GameObject::Find("PlayerName")) playerNameTextBox = name->GetComponent<engine::Text>();
    playerRankIcon = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "RankIcon");
    optionsPanel = engine::GameObject::Find(Options::kObjectName);
    UI_Rivalry = Named(Kind::Rivalry);
    UI_StoryMode = Named(Kind::Career);
    if (playerNameTextBox) {
        // The full name goes in first because FitNameRoutine measures the text already in the box
        // to find how much of it fits.
        playerNameTextBox->text = userPreferences ? userPreferences->playerData.playerName : "";
        StartCoroutine(FitNameRoutine());
    }
    if (playerRankIcon) {
        if (auto sprite = MenuServices::Current().GetRankIcon(true)) {
            playerRankIcon->sprite = sprite;
            playerRankIcon->SetNativeSize();
        }
    }
    // Without a preferences record the pop-up is not shown.
    if (userPreferences && !userPreferences->playerData.newSeasonInfoShown) ShowNewSeasonPopUp();
    options = optionsPanel ? optionsPanel->GetComponent<engine::Canvas>() : nullptr;
    MenuServices::Current().UpdateRankPoints();
    auto tab = [this](const char* name) {
        return engine::GetComponentFromNamedChild<OverlayButtonAnimator>(gameObject(), name);
    };
    careerButton = tab("CareerButton");
    chestsButton = tab("ChestsButton");
    rivalryButton = tab("RivalryButton");
    teamsButton = tab("TeamsButton");
    // A controller assigned beforehand is kept; the lookup only fills a gap.
    if (!teamsPanelController) teamsPanelController = SectionOn<TeamsSection>(Named(Kind::Teams));
    FindChestsPanel();
    // Makes the menu itself a receiver of the back action, which here means OnBackAction and
    // quitting the game.
    if (auto* back = Globals::instance()->backManager.get()) back->RegisterObject(this);
    StartCoroutine(RestoreRoutine());
}

engine::Routine MainMenuOverlayController::RestoreRoutine() {
    // Waiting for the end of the frame keeps the restore out of Start, giving sections that start
    // in the same frame a chance to set themselves up before they are faded or asked to open
    // something.
    co_await engine::WaitForEndOfFrame{};
    DetectLastScene();
}

// One frame later the name has been laid out in its box.
engine::Routine MainMenuOverlayController::FitNameRoutine() {
    co_await engine::NextFrame{};
    // Checked again after the wait, since Start launches this routine even when there is no
    // preferences record.
    if (!playerNameTextBox || !userPreferences) co_return;
    const std::string& name = userPreferences->playerData.playerName;
    playerNameTextBox->text = FitName(name, LaidOutCharacters(*playerNameTextBox));
}

std::string MainMenuOverlayController::FitName(const std::string& name, int fits) {
    // Counting code points instead of bytes keeps a cut from splitting an accented letter that
    // takes two bytes in UTF-8.
    std::vector<char32_t> cps = engine::Utf8::Decode(name);
    if (fits < 0) fits = 0;
    if (static_cast<size_t>(fits) >= cps.size()) return name;
    // Too little room for a cut and "...": the characters that fit, whole.
    if (fits < 3) return engine::Utf8::Encode({cps.begin(), cps.begin() + fits});
    // The three dots use up three of the places: "Alexander" with 7 fitting becomes "Alex...", and
    // with exactly 3 fitting only "..." is left.
    return engine::Utf8::Encode({cps.begin(), cps.begin() + (fits - 3)}) + "...";
}

int MainMenuOverlayController::LaidOutCharacters(const engine::Text& text) {
    std::vector<char32_t> cps = engine::Utf8::Decode(text.text);
    auto* rt = text.gameObject()->rectTransform();
    float width = rt ? rt->rect().width : 0;
    int fits = 0;
    std::string prefix;
    // Measures the growing prefix as a whole and stops at the first one too wide. With a box of
    // 100 and prefixes of 40, 80 and 120 the answer is 2. Without a rect transform the width is 0,
    // so the first character with any width ends the count.
    for (char32_t c : cps) {
        engine::Utf8::Append(prefix, c);
        if (text.MeasureWidth(prefix) > width) break;
        ++fits;
    }
    return fits;
}

bool MainMenuOverlayController::ShowNewSeasonPopUp() { return MenuServices::Current().ShowNewSeasonPopUp(); }

CareerSection* MainMenuOverlayController::Career() const { return SectionOn<CareerSection>(Named(Kind::Career)); }
RivalrySection* MainMenuOverlayController::Rivalry() const { return SectionOn<RivalrySection>(UI_Rivalry); }
MenuSection* MainMenuOverlayController::CareerMap() const { return SectionOn<MenuSection>(Named(Kind::CareerMap)); }

bool MainMenuOverlayController::Hidden(const engine::GameObject* section) const {
    auto* canvas = section ? section->GetComponent<engine::Canvas>() : nullptr;
    // A missing section or canvas counts as hidden, so the guards in the click handlers let the
    // press through and the back arrow does not take it for an open panel.
    return !canvas || !canvas->enabled();
}

void MainMenuOverlayController::FindChestsPanel() {
    // Looks again while either reference is empty, so a chests panel created after Start is still
    // picked up by the next press or switch.
    if (!UI_Chests || !chestsCanvasController) {
        UI_Chests = Named(Kind::Chests);
        chestsCanvasController = SectionOn<MenuSection>(UI_Chests.get());
    }
}

bool MainMenuOverlayController::IsAllAnimationEnded() {
    // A section that is absent counts as finished; otherwise one missing section would block the
    // tabs for good.
    auto ended = [](MenuSection* s) { return !s || s->IsAnimationEnded(); };
    return ended(SectionOn<MenuSection>(UI_StoryMode)) && ended(Rivalry()) && ended(chestsCanvasController.get());
}

void MainMenuOverlayController::PlaySwitchSound() {
    if (auto* audio = AudioController::instance()) audio->Play(kSwitchSound);
}

void MainMenuOverlayController::OnCareerPanelClick() {
    FindChestsPanel();
    // A press is dropped while a section is still animating, or when the career is already
    // showing. The sound comes after the guard, so a dropped press is silent.
    if (!IsAllAnimationEnded() || animationRunning || !Hidden(UI_StoryMode)) return;
    PlaySwitchSound();
    CareerSwitch();
}

void MainMenuOverlayController::CareerSwitch() {
    for (auto* t : {rivalryButton, chestsButton, teamsButton})
        if (t) t->AnimateToInactive();
    if (careerButton) careerButton->AnimateToActive();
    // Rivalry is faded out only if it is on screen; the career's own fade-in below has no such
    // condition.
    if (auto* rivalry = Rivalry(); rivalry && !Hidden(UI_Rivalry)) rivalry->FadeOut();
    if (auto* career = Career()) career->FadeIn();
    if (chestsCanvasController) chestsCanvasController->FadeOut();
    if (auto* map = CareerMap()) map->FadeOut();
    if (teamsPanelController) teamsPanelController->FadeOut();
    // Remembered so that DetectLastScene returns to the career the next time this menu starts.
    LastActiveMenu::Set(Menu::Regions);
}

void MainMenuOverlayController::OnRivalryPanelClick() {
    FindChestsPanel();
    if (!IsAllAnimationEnded() || animationRunning || !Hidden(UI_Rivalry)) return;
    PlaySwitchSound();
    ShowRivalryPanel();
}

void MainMenuOverlayController::OnChestsPanelClick() {
    FindChestsPanel();
    // UI_Chests was refreshed two lines above, so this asks about the current panel and not one
    // found at Start.
    if (!IsAllAnimationEnded() || animationRunning || !Hidden(UI_Chests.get())) return;
    PlaySwitchSound();
    ShowChestsPanel();
}

void MainMenuOverlayController::OnTeamsPanelClick() {
    FindChestsPanel();
    if (!IsAllAnimationEnded()) return;
    PlaySwitchSound();
    ShowTeamsPanel();
}

// Leaves LastActiveMenu untouched: DetectLastScene calls this for several rivalry entries and then
// opens the particular one, so recording a menu here would overwrite the more exact entry.
void MainMenuOverlayController::ShowRivalryPanel() {
    for (auto* t : {careerButton, chestsButton, teamsButton})
        if (t) t->AnimateToInactive();
    if (rivalryButton) rivalryButton->AnimateToActive();
    if (auto* rivalry = Rivalry()) rivalry->FadeIn();
    if (auto* career = Career()) career->FadeOut();
    if (auto* map = CareerMap()) map->FadeOut();
    FindChestsPanel();
    if (chestsCanvasController) chestsCanvasController->FadeOut();
    if (teamsPanelController) teamsPanelController->FadeOut();
}

void MainMenuOverlayController::ShowChestsPanel() {
    for (auto* t : {careerButton, rivalryButton, teamsButton})
        if (t) t->AnimateToInactive();
    if (chestsButton) chestsButton->AnimateToActive();
    if (auto* rivalry = Rivalry(); rivalry && !Hidden(UI_Rivalry)) rivalry->FadeOut();
    if (auto* career = Career()) career->FadeOut();
    if (auto* map = CareerMap()) map->FadeOut();
    if (teamsPanelController) teamsPanelController->FadeOut();
    // The lookup has to precede the fade-in, because DetectLastScene reaches this method without
    // passing through the click handler that also does it.
    FindChestsPanel();
    if (chestsCanvasController) chestsCanvasController->FadeIn();
}

void MainMenuOverlayController::ShowTeamsPanel() {
    for (auto* t : {careerButton, chestsButton, rivalryButton})
        if (t) t->AnimateToInactive();
    if (teamsButton) teamsButton->AnimateToActive();
    if (teamsPanelController) teamsPanelController->FadeIn();
    if (auto* career = Career()) career->FadeOut();
    if (auto* rivalry = Rivalry()) rivalry->FadeOut();
    if (auto* map = CareerMap()) map->FadeOut();
    FindChestsPanel();
    if (chestsCanvasController) chestsCanvasController->FadeOut();
    // Recorded as the plain teams view; the team map has an entry of its own in DetectLastScene.
    LastActiveMenu::Set(Menu::TeamMode);
}

void MainMenuOverlayController::DetectLastScene() {
    // Sets the tab without its animation, for a menu that opens with the career already chosen. It
    // touches the button alone and fades no section.
    auto careerAtOnce = [this] {
        if (careerButton) careerButton->SetToActive();
    };
    // Read once for both map cases: the career map passes it to SelectCountry and the team map to
    // OnCountrySelected.
    int region = Globals::instance()->lastActiveMapRegion;
    switch (LastActiveMenu::LastMenuType()) {
        case Menu::Map:
            careerAtOnce();
            if (auto* career = Career()) career->SelectCountry(region);
            break;
        case Menu::Competitions:
            careerAtOnce();
            if (auto* career = Career()) career->OnCompetitionButtonPressed();
            break;
        case Menu::RankingRivalry:
        case Menu::FriendsRivalry: ShowRivalryPanel(); break;
        case Menu::HotSeat:
            // The rivalry section is brought up first, then its sub-panel is opened on top; the
            // Facebook and online tournament cases follow the same order.
            ShowRivalryPanel();
            if (auto* rivalry = Rivalry()) rivalry->onClickHotSeat();
            break;
        case Menu::Facebook:
            ShowRivalryPanel();
            if (auto* rivalry = Rivalry()) rivalry->OnClickFbGame();
            break;
        case Menu::OnlineTournaments:
            ShowRivalryPanel();
            if (auto* rivalry = Rivalry()) rivalry->OnOnlineTournamentsPressed();
            break;
        case Menu::ChestsShop:
        case Menu::ChestsEquipment: ShowChestsPanel(); break;
        case Menu::TeamMode: ShowTeamsPanel(); break;
        case Menu::TeamMap:
            // Goes straight to the chosen country, so ShowTeamsPanel is bypassed: calling it would
            // fade in the teams view and record TeamMode as the last menu.
            if (teamsButton) teamsButton->SetToActive();
            if (teamsPanelController) teamsPanelController->OnCountrySelected(region);
            if (auto* career = Career()) career->FadeOut();
            break;
        case Menu::Regions:
        case Menu::None:
        // A value with no case of its own is treated like None: the career tab is lit and Regions
        // is stored, replacing the unhandled value.
        default:
            careerAtOnce();
            LastActiveMenu::Set(Menu::Regions);
            break;
    }
}

void MainMenuOverlayController::OnOptionsButtonPressed() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    // The Options component is fetched at each press, so a missing panel or component leaves only
    // the click sound.
    if (auto* panel = optionsPanel ? optionsPanel->GetComponent<Options>() : nullptr) panel->FadeIn();
}

void MainMenuOverlayController::OnCharacterDevelopementButtonPressed() {
    if (isSceneChanging) return;
    // Until the development room exists its button says it is coming.
    if (!engine::Engine::HasScene(kDevelopmentScene)) {
        ComingPopUp::Show("MainMenu_Development");
        return;
    }
    // Set only once a scene change is really starting, so a second press cannot start another,
    // while the pop-up path above leaves the button usable.
    isSceneChanging = true;
    MenuServices::Current().StartLoadingCanvasAnimation(kDevelopmentScene);
}

void MainMenuOverlayController::OnBackAction() { MenuServices::Current().Quit(); }

// The desktop counts as the Android device here: the back arrow returns to the career unless a
// full-screen panel is up.
void MainMenuOverlayController::OnBackButtonPressed() {
    // These are matched by object name, so renaming one of them would let the arrow act behind it.
    // The "(Clone)" endings belong to the names of instantiated copies.
    for (const char* blocking : {"UI_FullScreenAd", "UI_OtherGamesAd", "UI_HillInfoPanel(Clone)", "UI_TournamentsRanking(Clone)"})
        if (engine::GameObject::Find(blocking)) return;
    if (options && options->enabled()) return;
    engine::GameObject* fbGame = engine::GameObject::Find("UI_FbGame");
    // Acts only when rivalry is showing and the Facebook game panel is absent or hidden. Going
    // through the click handler keeps its guards, so the arrow does nothing while a section is
    // animating.
    if ((!fbGame || Hidden(fbGame)) && !Hidden(UI_Rivalry)) OnCareerPanelClick();
}
