/*
 * Runs the team section of the main menu. Build lays out an open and a locked panel, and Prepare
 * picks one of them once, filling the open one with a team card and region tiles. FadeIn shows the
 * chosen form, or opens the team editor when the player's team has no name; the section then
 * appears from OnTeamEditCanvasClosed. A tile's press comes back as an event that loads the region
 * on the map and fades the section out, while the card leads to the development scene. Player data
 * is read from UserPreferences, and the menu's current state is kept in Globals and
 * LastActiveMenu.
 */
#include "team/UI_TeamWorldsController.h"

#include <algorithm>
#include <string>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/SectionPage.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamEditCanvasController.h"
#include "team/UI_TeamCountryPanel.h"
#include "core/state/LastActiveMenu.h"
#include "jump/hill/RegionsManager.h"
#include "menu/career/MainMenuMapController.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace UiWidgets;

UserPreferences* Holder() { return UserPreferences::FindHolder(); }

std::string LevelLine(int level) { return Text("TeamSection_TeamLevel") + " " + std::to_string(level); }

}  // namespace

// ---- the locked form

void UITeamsPanelLockedModeController::Awake() {
    // Both may be null; the fades below test them before use.
    canvas = GetComponent<engine::Canvas>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

// Build leaves this canvas disabled, so it is switched on before the fade. A fade-out still under
// way is stopped first, otherwise it would switch the canvas off again at its end.
void UITeamsPanelLockedModeController::FadeIn() {
    if (canvas) canvas->setEnabled(true);
    animationEnded = false;
    StopAllCoroutines();
    StartCoroutine(Fade(0, 1, kInTime, false));
}

void UITeamsPanelLockedModeController::FadeOut() {
    // With the canvas already off there is nothing to fade. This lets the section call FadeOut
    // without asking which form it shows.
    if (!canvas || !canvas->enabled()) return;
    animationEnded = false;
    StopAllCoroutines();
    StartCoroutine(Fade(1, 0, kOutTime, true));
}

engine::Routine UITeamsPanelLockedModeController::Fade(float from, float to, float time, bool disableAtEnd) {
    for (float t = 0; t < time;) {
        if (canvasGroup) canvasGroup->alpha = from + (to - from) * std::min(1.0f, t / time);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // The loop stops before it writes the end value, so it is set here. The canvas goes off only
    // after that, once the panel is fully transparent.
    if (canvasGroup) canvasGroup->alpha = to;
    if (disableAtEnd && canvas) canvas->setEnabled(false);
    animationEnded = true;
}

// ---- the section

void UI_TeamWorldsController::Register() { MenuSections::Register(MenuSections::Kind::Teams, Build); }

GameObject* UI_TeamWorldsController::Build(engine::Transform* parent) {
    GameObject* root = ScreenCanvas(MenuSections::ObjectName(MenuSections::Kind::Teams), parent, SectionPage::kOrder);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    auto* animation = root->AddComponent<CanvasPanelAnimation>();
    auto* section = root->AddComponent<UI_TeamWorldsController>();
    section->canvasAnimation = animation;

    // The two panels are siblings at the same spot; Prepare leaves one of them active.
    GameObject* unlocked = Child("UnlockedPanelContent", root, {0, 8}, {1240, 470});
    GameObject* regions = Child("RegionsContent", unlocked, {0, 0}, {1240, 470});
    // Parent of both the team card and the tiles. The build and refresh methods return early
    // without it.
    section->regionsContent = regions->rectTransform();
    section->unlockedPanelContent = unlocked;

    GameObject* locked = Child("LockedPanelContent", root, {0, 8}, {900, 460});
    // The locked panel has a canvas and a group of its own, so that it can fade apart from the
    // section. It starts off and transparent until its FadeIn.
    locked->AddComponent<engine::Canvas>()->setEnabled(false);
    locked->AddComponent<engine::CanvasGroup>()->alpha = 0;
    locked->AddComponent<UITeamsPanelLockedModeController>();
    GameObject* card = Panel("Card", locked, {0, 0}, {900, 460}, WithAlpha(kSnow, 0.95f));
    Band(card, 170, 860, kBlue);
    Caption("Title", card, {0, 200}, {820, 48}, Text("MainMenu_Teams"), 34, kInk, true);
    GameObject* lockBadge = Panel("LockBadge", card, {0, 70}, {150, 150}, kNight);
    Icon("TeamsIcon", lockBadge, {0, 8}, engine::SpriteLibrary::Load("MainMenu/icon_teams"));
    Caption("LockText", lockBadge, {0, -52}, {140, 30}, Text("TeamSection_Locked"), 20, kGold, true);
    // These two captions start empty. Prepare finds them by their object names, so a name changed
    // here has to change there as well.
    Caption("LockedMessage", card, {0, -60}, {780, 70}, "", 26, kInk, false);
    Caption("LockedLevel", card, {0, -130}, {780, 40}, "", 24, kMuted, false);
    section->lockedPanelContent = locked;
    return root;
}

// Reaching the minimum is enough: if it were 5, level 4 would be locked and level 5 open. Without
// a holder the player counts as level 1.
bool UI_TeamWorldsController::LockedByLevel() {
    UserPreferences* holder = Holder();
    int level = holder ? holder->playerData.jumperData.characterLevel : 1;
    return level < Globals::instance()->minLevelToUnlockTeamMode;
}

bool UI_TeamWorldsController::TeamHasName() {
    UserPreferences* holder = Holder();
    return holder && !holder->playerData.teamData.teamName.empty();
}

void UI_TeamWorldsController::Start() { Prepare(); }

// Open or locked is chosen once per menu load, so a level reached meanwhile opens at the next.
void UI_TeamWorldsController::Prepare() {
    // Start, FadeIn and OnCountrySelected all come here, and whichever is first does the work.
    // Without the flag the card and the tiles would be built again.
    if (prepared_) return;
    prepared_ = true;
    // An override wins even when it is false, which opens the section whatever the level.
    locked_ = lockedOverride.value_or(LockedByLevel());
    if (locked_) {
        if (unlockedPanelContent) unlockedPanelContent->SetActive(false);
        if (lockedPanelContent) {
            lockedPanelContent->SetActive(true);
            int need = Globals::instance()->minLevelToUnlockTeamMode;
            UserPreferences* holder = Holder();
            int level = holder ? holder->playerData.jumperData.characterLevel : 1;
            if (auto* m = engine::GetComponentFromNamedChild<engine::Text>(lockedPanelContent.get(), "LockedMessage"))
                m->text = Text("TeamSection_LockedInfo") + " " + std::to_string(need);
            if (auto* l = engine::GetComponentFromNamedChild<engine::Text>(lockedPanelContent.get(), "LockedLevel"))
                l->text = Text("TeamSection_YourLevel") + " " + std::to_string(level);
        }
        // A locked section gets neither card nor tiles, so the tile list stays empty and
        // OnCountrySelected finds nothing.
        return;
    }
    if (lockedPanelContent) lockedPanelContent->SetActive(false);
    if (unlockedPanelContent) unlockedPanelContent->SetActive(true);
    BuildTeamCard();
    BuildTiles();
    // The card and tiles were created just now; this brings their layout up to date at once
    // instead of later in the frame.
    engine::Canvas::ForceUpdateCanvases();
}

void UI_TeamWorldsController::BuildTiles() {
    if (!regionsContent) return;
    // The tile is instantiated by template name below, so its builder has to be offered first.
    UiWidgets::OfferTemplate(UI_TeamCountryPanel::kTemplate, UI_TeamCountryPanel::Build);
    const std::vector<Region>& regions = RegionsManager(GameMode::Team).GetRegions();
    for (size_t i = 0; i < regions.size(); ++i) {
        GameObject* tile = engine::Instantiate(UI_TeamCountryPanel::kTemplate, regionsContent->gameObject()->transform());
        // A tile that could not be made leaves its cell empty, since positions follow the region's
        // index and not the number of tiles made.
        if (!tile) continue;
        // Two rows of three under the team card.
        float x = (static_cast<float>(i % 3) - 1) * 376;
        // Columns lie at -376, 0 and 376, rows at 4 and -148. Index 4 is column 1 of row 1, at (0,
        // -148). With tiles of 356 by 136 this leaves gaps of 20 across and 16 down. A seventh
        // region would start a third row at -300.
        float y = 4 - static_cast<float>(i / 3) * 152;
        tile->rectTransform()->anchoredPosition = {x, y};
        if (auto* panel = tile->GetComponent<UI_TeamCountryPanel>()) {
            panel->Initialize(regions[i], true, 0);
            tiles.push_back(panel);
        }
    }
}

void UI_TeamWorldsController::OnEnable() {
    engine::Ref<UI_TeamWorldsController> self = this;
    // A negative id means not subscribed. The test keeps a repeated enable from adding a second
    // listener, which would handle each press twice.
    if (countrySelected_ < 0)
        countrySelected_ = UI_TeamCountryPanel::TeamCountrySelected().Add([self](const Region& region) {
            if (self) self->CountrySelected(region);
        });
}

void UI_TeamWorldsController::OnDisable() {
    if (countrySelected_ >= 0) UI_TeamCountryPanel::TeamCountrySelected().Remove(countrySelected_);
    // Back to -1, so that the next OnEnable subscribes again.
    countrySelected_ = -1;
}

void UI_TeamWorldsController::CountrySelected(const Region& region) {
    // The search includes inactive objects, so the map is found while it is hidden. The region is
    // loaded and stored in Globals before the menu moves to TeamMap. The choice came from a tile,
    // so the map is left with no clicked object.
    if (auto* map = engine::FindObjectOfType<MainMenuMapController>(true)) {
        map->LoadTeamModeRegionPrefab(region.id);
        map->ClickedCountryObject = nullptr;
    }
    Globals::instance()->lastActiveMapRegion = region.id;
    FadeOut();
    LastActiveMenu::Set(LastActiveMenu::Menu::TeamMap);
}

void UI_TeamWorldsController::BuildTeamCard() {
    if (!regionsContent) return;
    GameObject* content = regionsContent->gameObject();
    engine::Ref<UI_TeamWorldsController> self = this;
    // The card spans y from 85 to 235, the top edge of the content, and the first row of tiles
    // reaches up to 72, so the two don't overlap.
    GameObject* card = Panel("TeamManagementButton", content, {0, 160}, {1100, 150}, WithAlpha(kSnow, 0.97f));
    card->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnTeamManagementSelected();
    });
    GameObject* flagPlate = Panel("FlagPlate", card, {-450, 0}, {170, 124}, kCard);
    // As on the tiles, the plates and the flag let presses through to the card's button.
    flagPlate->GetComponent<engine::Image>()->raycastTarget = false;
    auto* flagImage = Child("TeamFlag", flagPlate, {0, 0}, {150, 100})->AddComponent<engine::Image>();
    flagImage->preserveAspect = true;
    flagImage->raycastTarget = false;
    GameObject* name = Caption("TeamName", card, {-60, 24}, {560, 56}, "", 40, kInk, true);
    name->GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* level = Caption("TeamLevel", card, {-60, -30}, {560, 34}, "", 24, kMuted, false);
    level->GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* manage = Panel("ManageLabel", card, {400, 0}, {230, 70}, kAccent);
    manage->GetComponent<engine::Image>()->raycastTarget = false;
    Caption("ManageText", manage, {0, 0}, {210, 60}, Text("TeamSection_ManageTeam"), 26, kWhite, true);
    // Fills the empty captions now; the subscription below repeats this after each edit. It is
    // removed in OnDestroy and not in OnDisable, so an edit made while the section is disabled
    // still reaches the card.
    RefreshTeamCard();
    teamEdited_ = TeamEditCanvasController::OnTeamEdited().Add([self] {
        if (self) self->RefreshTeamCard();
    });
}

// Finds the captions and the flag under the content by the names BuildTeamCard gave them. Without
// a holder the card keeps what it showed.
void UI_TeamWorldsController::RefreshTeamCard() {
    if (!regionsContent) return;
    GameObject* content = regionsContent->gameObject();
    UserPreferences* holder = Holder();
    if (!holder) return;
    const CompetitionTeamData& team = holder->playerData.teamData;
    if (auto* name = engine::GetComponentFromNamedChild<engine::Text>(content, "TeamName")) name->text = team.teamName;
    if (auto* level = engine::GetComponentFromNamedChild<engine::Text>(content, "TeamLevel")) level->text = LevelLine(team.teamLevel);
    if (auto* flag = engine::GetComponentFromNamedChild<engine::Image>(content, "TeamFlag")) {
        std::optional<CompetitionTeamFlagData> data;
        // Only the flag's type is taken from the saved team; the sprite name comes from the
        // current flag set. With no flag chosen, or none found for the type, the USA sprite is
        // shown.
        if (team.teamFlag) data = CompetitionTeamFlags::Current().GetFlagData(team.teamFlag->type);
        flag->sprite = engine::SpriteLibrary::Load(data ? data->curvedSprite : std::string("TeamFlags/curved_USA"));
    }
}

void UI_TeamWorldsController::OnDestroy() {
    // The id is still -1 if the card was not built, as in the locked form.
    if (teamEdited_ >= 0) TeamEditCanvasController::OnTeamEdited().Remove(teamEdited_);
    teamEdited_ = -1;
}

void UI_TeamWorldsController::FadeIn() {
    // The menu may fade the section in before Start has run, and the form has to be known before
    // it is shown.
    Prepare();
    // The locked form is shown even without a team name, so a player below the level is not sent
    // to the editor.
    if (locked_ || TeamHasName()) {
        if (canvasAnimation) canvasAnimation->FadeIn(0);
        if (locked_)
            if (auto* lockedForm = lockedPanelContent ? lockedPanelContent->GetComponent<UITeamsPanelLockedModeController>() : nullptr)
                lockedForm->FadeIn();
    } else {
        // The section itself stays hidden here; OnTeamEditCanvasClosed shows it once there is a
        // name.
        TeamEditCanvasController::Open();
    }
    Globals::instance()->teamMode = true;
}

void UI_TeamWorldsController::FadeOut() {
    if (canvasAnimation) {
        // A running tween is stopped first, or it would go on changing the progress that is set to
        // 0 next.
        engine::Tweens::Stop(canvasAnimation->gameObject());
        canvasAnimation->SetAnimationProgress(0);
    }
    if (auto* lockedForm = lockedPanelContent ? lockedPanelContent->GetComponent<UITeamsPanelLockedModeController>() : nullptr)
        lockedForm->FadeOut();
}

// Closing the editor without a name leaves nothing to show here, so the player is sent to the
// career panel. With a name the section fades in, which FadeIn had put off.
void UI_TeamWorldsController::OnTeamEditCanvasClosed() {
    if (!TeamHasName()) {
        if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->OnCareerPanelClick();
        return;
    }
    if (canvasAnimation) canvasAnimation->FadeIn();
}

void UI_TeamWorldsController::OnTeamManagementSelected() {
    // Ignores further presses once loading has begun. The flag is set after the scene check, so
    // the pop-up can be shown again and again.
    if (sceneChanging_) return;
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    // A build without the team development scene says it is coming rather than failing to load.
    if (!engine::Engine::HasScene(TEAM_DEVELOPMENT_SCENE)) {
        ComingPopUp::Show("MainMenu_TeamDevelopment");
        return;
    }
    sceneChanging_ = true;
    MenuServices::Current().StartLoadingCanvasAnimation(TEAM_DEVELOPMENT_SCENE);
}

// Presses the tile of the given region from code. Prepare comes first because the tiles may not
// exist yet. The result is false for an unknown region and for a locked section.
bool UI_TeamWorldsController::OnCountrySelected(int regionId) {
    Prepare();
    for (auto& tile : tiles)
        if (tile && tile->RegionID() == regionId) {
            tile->OnCountrySelected();
            return true;
        }
    return false;
}
