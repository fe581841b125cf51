/*
 * Builds the team screen and keeps the selected member in step across its parts. A member button
 * raises a shared event; the other buttons hear it and fall back, while the manager shows that
 * member large and remembers its record. The panel buttons hand this record, which lies inside the
 * save, to a development panel. When a panel closes or the team is edited, names and looks are
 * read from the save again. Buttons and manager hold plain pointers to the save's members, so
 * these must stay in place while the screen lives.
 */
#include "team/TeamDevelopment.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "character/PlayerDevelopementSkeletonAttachmentController.h"
#include "character/room/DevelopmentPanels.h"
#include "character/room/DevelopmentRoom.h"
#include "character/room/DevelopmentRoomServices.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/texts/GetMoney.h"
#include "core/texts/GetPoints.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/BackManager.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UiWidgets.h"
#include "core/ui/WidgetAnimations.h"
#include "engine/anim/Tween.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/jumper/JumperLooks.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamEditCanvasController.h"
#include "team/TeamExp.h"

namespace {

using namespace UiWidgets;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Held as an engine service, so the buttons and the manager share one event without knowing each
// other.
struct Actions {
    engine::Event<CompetitionTeamMemberData&> selected;
};

void Play(const char* sound) {
    if (auto* audio = AudioController::instance()) audio->Play(sound);
}

// Null without globals or a back stack, so callers test it before use.
BackManager* Back() {
    Globals* globals = Globals::instance();
    return globals ? globals->backManager.get() : nullptr;
}

// Points into the live save and not at a copy, so the screen sees later changes through it.
CompetitionTeamData* Team() {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder ? &holder->playerData.teamData : nullptr;
}

}  // namespace

engine::Event<CompetitionTeamMemberData&>& TeamDevelopmentActions::OnPlayerSelected() {
    return engine::Services::Get<Actions>().selected;
}

// ---- member button

void UI_SelectTeamPlayerButton::OnEnable() {
    // Members are compared by address, so two with the same name still count as different, and the
    // chosen button does not close itself. The active test keeps idle buttons from playing the
    // closing animation again.
    selected_ = TeamDevelopmentActions::OnPlayerSelected().Add([this](CompetitionTeamMemberData& member) {
        if (&member != teamMember && active) Animate(false);
    });
}

// The listener holds this button, so it has to go before the button does; the id from OnEnable
// removes just this one.
void UI_SelectTeamPlayerButton::OnDisable() { TeamDevelopmentActions::OnPlayerSelected().Remove(selected_); }

// A press on the button already selected does nothing, so a second press cannot undo the selection
// and leave the screen without a member.
void UI_SelectTeamPlayerButton::OnPlayerSelected() {
    if (active || !teamMember) return;
    Animate(true);
    TeamDevelopmentActions::OnPlayerSelected().Invoke(*teamMember);
}

// Keeps the address of the member, not its values, which lets UpdatePlayer pick up later changes.
void UI_SelectTeamPlayerButton::Initialize(CompetitionTeamMemberData& member) {
    teamMember = &member;
    UpdatePlayer();
}

void UI_SelectTeamPlayerButton::UpdatePlayer() {
    if (!teamMember) return;
    if (attachmentController) attachmentController->SetJumperSkin(teamMember->teamMemberJumperData);
    if (playerNameText) playerNameText->text = teamMember->teamMemberName;
}

// Selects without the animation. A running tween is stopped first, as it would overwrite the value
// set here. Unlike a press there is no test of active, so the event is raised even when the button
// is already selected.
void UI_SelectTeamPlayerButton::SetSelected() {
    engine::Tweens::Stop(gameObject());
    SetAnimationValue(1);
    active = true;
    if (teamMember) TeamDevelopmentActions::OnPlayerSelected().Invoke(*teamMember);
}

void UI_SelectTeamPlayerButton::Toggle() { Animate(!active); }

// The active flag changes at once and the look follows over animationTime. The old tween is
// stopped because two of them would write to the same look in turn.
void UI_SelectTeamPlayerButton::Animate(bool toSelected) {
    active = toSelected;
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), toSelected ? 0.0f : 1.0f, toSelected ? 1.0f : 0.0f, animationTime)
        .onUpdate([this](float v) { SetAnimationValue(v); });
}

// Blends each part in a straight line by v. With the offsets of BuildMemberButton, v 0.5 puts the
// highlight at x -12, halfway between -24 and 0, with an alpha of 0.5, and the avatar scale at
// 1.075, halfway between 1 and 1.15.
void UI_SelectTeamPlayerButton::SetAnimationValue(float v) {
    value_ = v;
    if (activePanelRect) activePanelRect->anchoredPosition = invisibleOffset + (visibleOffset - invisibleOffset) * v;
    if (activePanelImage) activePanelImage->color.a = v;
    Vector3 scale = Vector3{1, 1, 1} + (scaledAvatarSize - Vector3{1, 1, 1}) * v;
    if (playerAvatarRect) playerAvatarRect->setLocalScale(scale);
    // The skeleton has a base size of its own, so the avatar's scale is multiplied onto it: 0.5
    // times 1.15 gives 0.575 when selected. The depth keeps its base value.
    if (avatarSkeleton)
        avatarSkeleton->setLocalScale({avatarSkeletonScale.x * scale.x, avatarSkeletonScale.y * scale.y, avatarSkeletonScale.z});
    const Color white = Color::white();
    if (playerNameText)
        playerNameText->color = {white.r + (increasedNameColor.r - white.r) * v, white.g + (increasedNameColor.g - white.g) * v,
                                 white.b + (increasedNameColor.b - white.b) * v, white.a + (increasedNameColor.a - white.a) * v};
}

// ---- the screen

void UI_TeamDevelopmentManager::OnEnable() {
    // The listeners must be in place before Start, whose first selection reaches the manager
    // through this event.
    selected_ = TeamDevelopmentActions::OnPlayerSelected().Add([this](CompetitionTeamMemberData& m) { OnPlayerSelected(m); });
    // The three panels share one close handler, since it reads everything afresh and need not know
    // which of them closed.
    outfits_ = UIOutfitsPanel::OnOutfitsUIClosed().Add([this] { OnPanelClosed(); });
    skills_ = UISkillsPanel::OnSkillsUIClosed().Add([this] { OnPanelClosed(); });
    equipment_ = UIEquipmentPanel::OnEquipmentUIClosed().Add([this] { OnPanelClosed(); });
    edited_ = TeamEditCanvasController::OnTeamEdited().Add([this] { OnTeamEdited(); });
}

void UI_TeamDevelopmentManager::OnDisable() {
    TeamDevelopmentActions::OnPlayerSelected().Remove(selected_);
    UIOutfitsPanel::OnOutfitsUIClosed().Remove(outfits_);
    UISkillsPanel::OnSkillsUIClosed().Remove(skills_);
    UIEquipmentPanel::OnEquipmentUIClosed().Remove(equipment_);
    TeamEditCanvasController::OnTeamEdited().Remove(edited_);
}

void UI_TeamDevelopmentManager::Start() {
    CompetitionTeamData* team = Team();
    if (team) {
        // The shorter list sets the bound. With four buttons and three members the last button
        // gets no member and ignores presses.
        size_t n = std::min(teamPlayersButtons.size(), team->teamMembers.size());
        for (size_t i = 0; i < n; ++i)
            if (teamPlayersButtons[i]) teamPlayersButtons[i]->Initialize(team->teamMembers[i]);
        // The event raised here gives the manager its first selected member; until there is one,
        // the outfit, skill and equipment buttons do nothing.
        if (n > 0 && teamPlayersButtons[0]) teamPlayersButtons[0]->SetSelected();
    }
    ShowTeamName();
    // This hook is optional and is called only when one has been set.
    if (auto& update = DevelopmentRoomServices::Get().updateRankPoints) update();
}

// Serves both a press and the first selection made in Start. The address is kept because the
// panels later change the member's own record.
void UI_TeamDevelopmentManager::OnPlayerSelected(CompetitionTeamMemberData& member) {
    Play("button_and_swipe");
    selectedTeamMember = &member;
    if (selectedCharacterAttachmentsController) selectedCharacterAttachmentsController->SetJumperSkin(member.teamMemberJumperData);
}

// The common path of the three panel buttons; only the open step differs. The guard drops presses
// without a member and those that follow within kDebounce, so a double press opens one panel.
template <class Open>
void UI_TeamDevelopmentManager::OnPanelButton(Open open) {
    if (buttonClicked || !selectedTeamMember) return;
    // The record inside the save, so the panel's purchases land in the member's own data.
    open(&selectedTeamMember->teamMemberJumperData);
    if (panelAnimation) panelAnimation->HidePanel(nullptr);
    Play("snd_button");
    buttonClicked = true;
    StartCoroutine(ResetButtonPress());
    for (CanvasPanelAnimation* element : hideableElements)
        if (element) element->FadeOut();
}

void UI_TeamDevelopmentManager::OnOutfitsButtonPressed() {
    OnPanelButton([](JumperData* jumper) { UIOutfitsPanel::ShowPanel(jumper); });
}
void UI_TeamDevelopmentManager::OnSkillsButtonPressed() {
    OnPanelButton([](JumperData* jumper) { UISkillsPanel::ShowPanel(jumper); });
}
void UI_TeamDevelopmentManager::OnEquipmentsButtonPressed() {
    OnPanelButton([](JumperData* jumper) { UIEquipmentPanel::ShowPanel(jumper); });
}

// Needs no debounce flag, because Open returns the editor already on the screen instead of making
// a second one.
void UI_TeamDevelopmentManager::OnEditTeamButtonPressed() {
    Play("snd_button");
    TeamEditCanvasController::Open();
}

// Reverses OnPanelButton by bringing the content and the hidden elements back. In between it
// redraws the buttons, as the panel may have changed the look of the member it was opened for.
void UI_TeamDevelopmentManager::OnPanelClosed() {
    if (panelAnimation) panelAnimation->ShowPanel(nullptr);
    for (UI_SelectTeamPlayerButton* button : teamPlayersButtons)
        if (button) button->UpdatePlayer();
    // The selection has not changed, so no event redraws the large preview and it has to be set
    // here.
    if (selectedTeamMember && selectedCharacterAttachmentsController)
        selectedCharacterAttachmentsController->SetJumperSkin(selectedTeamMember->teamMemberJumperData);
    for (CanvasPanelAnimation* element : hideableElements)
        if (element) element->FadeIn();
    ShowTeamName();
}

// The editor writes names, and the large preview shows only the outfit, so that preview is left as
// it is.
void UI_TeamDevelopmentManager::OnTeamEdited() {
    for (UI_SelectTeamPlayerButton* button : teamPlayersButtons)
        if (button) button->UpdatePlayer();
    ShowTeamName();
}

// The label sits on the top canvas, apart from the manager's own, and is looked up in the scene at
// each call. Without one nothing happens.
void UI_TeamDevelopmentManager::ShowTeamName() {
    if (auto* name = engine::FindObjectOfType<UI_SetLocalTeamName>()) name->SetTeamName();
}

// The lock ends half a second after the press, whether or not the panel has closed by then.
engine::Routine UI_TeamDevelopmentManager::ResetButtonPress() {
    co_await engine::WaitForSeconds(kDebounce);
    buttonClicked = false;
}

// ---- name and level

void UI_SetLocalTeamName::Awake() {
    // A text assigned beforehand is kept; otherwise the one on the same object is taken, which is
    // how BuildScreen sets up the label.
    if (!teamNameText) teamNameText = GetComponent<engine::Text>();
    SetTeamName();
}

void UI_SetLocalTeamName::OnEnable() {
    edited_ = TeamEditCanvasController::OnTeamEdited().Add([this] { SetTeamName(); });
}

void UI_SetLocalTeamName::OnDisable() { TeamEditCanvasController::OnTeamEdited().Remove(edited_); }

void UI_SetLocalTeamName::SetTeamName() {
    CompetitionTeamData* team = Team();
    if (teamNameText && team) teamNameText->text = team->teamName;
    // The flag beside the name follows the team's.
    if (auto* flag = engine::GetComponentFromNamedChild<engine::Image>(transform()->parent()->gameObject(), "TeamFlag")) {
        std::optional<CompetitionTeamFlagData> data;
        if (team && team->teamFlag) data = CompetitionTeamFlags::Current().GetFlagData(team->teamFlag->type);
        // Without a team, a flag or data for its type the picture falls back to this sprite, so
        // the image is given a sprite in every case.
        flag->sprite = engine::SpriteLibrary::Load(data ? data->curvedSprite : std::string("TeamFlags/curved_USA"));
    }
}

// The cast keeps the fraction: 150 of 200 gives 0.75, where whole numbers would give 0. 250 of 200
// is held at 1 and a negative experience at 0. A next value of zero or less returns before the
// division.
float UI_SetTeamLevel::Progress(int currentExp, int nextExp) {
    if (nextExp <= 0) return 0;
    return std::clamp(static_cast<float>(currentExp) / static_cast<float>(nextExp), 0.0f, 1.0f);
}

// Runs once, so a level gained later is not shown by this component. Without a team the text shows
// 1, and without the experience table the ring is left as it was.
void UI_SetTeamLevel::Start() {
    CompetitionTeamData* team = Team();
    if (teamLevelText) teamLevelText->text = std::to_string(team ? team->teamLevel : 1);
    Globals* globals = Globals::instance();
    if (!levelprogress || !team || !globals || !globals->teamExpInfo) return;
    levelprogress->Progress(Progress(team->currentExp, globals->teamExpInfo->GetNextLevel().exp));
}

// ---- leaving

void UI_TeamDevelopmentBackAction::Awake() {
    // The action stays registered from Awake to OnDestroy, so it can take a back press for as long
    // as the screen exists.
    if (auto* back = Back()) back->RegisterObject(this);
}

// Keeps the back stack from holding an object that no longer exists.
void UI_TeamDevelopmentBackAction::OnDestroy() {
    if (auto* back = Back()) back->UnregisterObject(this);
}

// The flag is not lowered again, so a second press while the curtain runs neither saves nor starts
// another scene change. The save and the menu to return to are settled before the scene is asked
// to change.
void UI_TeamDevelopmentBackAction::OnBackAction() {
    if (isSceneChanging) return;
    isSceneChanging = true;
    if (auto* holder = UserPreferences::FindHolder()) holder->Save(false);
    LastActiveMenu::Set(LastActiveMenu::Menu::TeamMode);
    // The curtain, when there is one, takes over the scene change. Without it the scene is loaded
    // directly, and only if it has been registered.
    if (auto* curtain = engine::FindObjectOfType<LoadingCanvasController>())
        curtain->StartLoadingCanvasAnimation("MainMenu");
    else if (engine::Engine::HasScene("MainMenu"))
        engine::Engine::current().LoadScene("MainMenu");
    Play("snd_button");
}

// Goes through the back stack instead of calling OnBackAction, which leaves it to the stack to
// decide who handles the press.
void UI_TeamDevelopmentBackAction::ForceBackAction() {
    if (auto* back = Back()) back->InvokeBackAction();
}

// ---- building the scene

namespace {

// Canvas units are pixels of a 720-tall screen; the camera shows 10 world units over that height.
constexpr float kUnitsPerWorld = 72;
// Lets a world object line up with a canvas element: the canvas point (-60, -200) becomes about
// (-0.83, -2.78).
Vector3 World(Vector2 canvas) { return {canvas.x / kUnitsPerWorld, canvas.y / kUnitsPerWorld, 0}; }

// Makes a jumper in the world, not on a canvas. The controller is handed back through out, which
// must not be null, so the caller can dress the jumper later.
GameObject* Skeleton(const std::string& name, Vector3 at, float scale, PlayerDevelopementSkeletonAttachmentController** out) {
    GameObject* jumper = GameObject::Create(name);
    jumper->transform()->setPosition(at);
    jumper->transform()->setLocalScale({scale, scale, 1});
    auto* skeleton = jumper->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(JumperLooks::SkeletonData());
    jumper->AddComponent<engine::SkeletonRenderer>()->sortingOrder = 2;
    // Without usable skeleton data the animation is skipped, yet the caller still gets an object
    // and a controller.
    if (skeleton->valid() && skeleton->state()) skeleton->state()->SetAnimation(0, "stand_idle", true);
    *out = jumper->AddComponent<PlayerDevelopementSkeletonAttachmentController>();
    return jumper;
}

// Makes a click handler that looks the component up at the moment of the press. If the object or
// the component is gone by then, the press does nothing.
template <class T>
std::function<void()> Call(GameObject* o, void (T::*fn)()) {
    engine::Ref<GameObject> ref = o;
    return [ref, fn] {
        if (ref)
            if (auto* t = ref->GetComponent<T>()) (t->*fn)();
    };
}

// In canvas units. The backdrop and the large preview both use it, so they move together.
constexpr Vector2 kLargeAt{-60, -200};
constexpr float kColumnX = -470;
// One height for each member row, 120 apart. BuildMemberButton reads it by index, so it needs an
// entry for every member up to kMembers.
constexpr float kRowY[] = {170, 50, -70, -190};

// Expects i to count from 0; the names and the number shown count from 1. The preview's fields
// stay unset until AttachSmallPreview fills them.
UI_SelectTeamPlayerButton* BuildMemberButton(GameObject* canvas, int i) {
    Vector2 at{kColumnX, kRowY[i]};
    std::string name = "TeamMemberButton" + std::to_string(i + 1);
    // The whole row takes the press; only the name part is a plate, since the small preview is
    // drawn in the world below the canvas and stands on its own disc at the row's left.
    GameObject* b = Button(name, canvas, at, {300, 104}, {1, 1, 1, 0}, "", kSnow, nullptr);
    auto* button = b->AddComponent<UI_SelectTeamPlayerButton>();
    // The handler tests this reference, so a press that arrives after the button is destroyed is
    // ignored.
    engine::Ref<UI_SelectTeamPlayerButton> ref = button;
    b->GetComponent<engine::Button>()->onClick.AddListener([ref] {
        if (ref) ref->OnPlayerSelected();
    });
    GameObject* plate = Panel("Plate", b, {52, 0}, {200, 84}, WithAlpha(kNight, 0.85f));
    // The plate and the highlight lie over the clear row and must let the press through to it.
    plate->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* highlight = Panel("ActivePanel", plate, {0, 0}, {200, 84}, kBlue);
    highlight->GetComponent<engine::Image>()->raycastTarget = false;
    button->activePanelRect = highlight->rectTransform();
    button->activePanelImage = highlight->GetComponent<engine::Image>();
    button->visibleOffset = {0, 0};
    // The highlight comes in from 24 units to the left while it fades in.
    button->invisibleOffset = {-24, 0};
    button->playerAvatarRect = Child("PlayerAvatar", b, {-96, 0}, {92, 92})->rectTransform();
    Label(Child("MemberNumber", plate, {82, 26}, {24, 24}), std::to_string(i + 1), 18, kMist, true);
    GameObject* nameObject = Child("MemberName", plate, {-6, 0}, {170, 56});
    button->playerNameText = Label(nameObject, "", 28, kSnow, true, engine::TextAnchor::MiddleLeft);
    button->scaledAvatarSize = {1.15f, 1.15f, 1};
    button->increasedNameColor = kGold;
    // Called once the fields are filled, because parts that are still null are skipped. It gives
    // the row its unselected look before any animation has run.
    button->SetAnimationValue(0);
    return button;
}

void AttachSmallPreview(UI_SelectTeamPlayerButton* button, int i) {
    // Uses the same x as the PlayerAvatar child, 96 left of the row's centre, and a point 36 below
    // it. The first row gives (-566, 134), about (-7.86, 1.86) in the world.
    Vector3 disc = World({kColumnX - 96, kRowY[i] - 36});
    DevelopmentRoom::StageSprite("MemberStand" + std::to_string(i + 1), "UI/circle", disc, {1.3f, 0.32f, 1}, {0.62f, 0.74f, 0.9f, 1}, -5);
    GameObject* jumper = Skeleton("MemberPreview" + std::to_string(i + 1), disc, 0.5f, &button->attachmentController);
    button->avatarSkeleton = jumper->transform();
    // Must equal the 0.5 passed to Skeleton above, since SetAnimationValue scales from this base;
    // another value would resize the preview at once.
    button->avatarSkeletonScale = {0.5f, 0.5f, 1};
    // Called a second time because the skeleton has only now been attached and the call in
    // BuildMemberButton passed it over.
    button->SetAnimationValue(0);
}

// Caption, hint and arrow are labels of their own with different sizes and places, so the button's
// own text is left empty.
void BigButton(GameObject* parent, const std::string& name, Vector2 at, Color color, const std::string& caption,
               const std::string& hint, std::function<void()> onClick) {
    GameObject* b = Button(name, parent, at, {400, 92}, color, "", kSnow, std::move(onClick));
    Label(Child("Caption", b, {-30, 14}, {320, 40}), caption, 30, kSnow, true, engine::TextAnchor::MiddleLeft);
    Label(Child("Hint", b, {-30, -20}, {320, 26}), hint, 19, {1, 1, 1, 0.85f}, false, engine::TextAnchor::MiddleLeft);
    Label(Child("Arrow", b, {166, 0}, {50, 50}), ">", 40, kSnow, true);
}

// Creates the objects in an order the wiring relies on: the large preview before the manager that
// points to it, and the manager before its member list is filled.
void BuildScreen() {
    DevelopmentRoom::AddSceneBasics();
    GameObject::Create("BackAction")->AddComponent<UI_TeamDevelopmentBackAction>();
    DevelopmentRoom::BuildBackdrop(World(kLargeAt));

    // The large preview of the selected member, on the stage.
    PlayerDevelopementSkeletonAttachmentController* large = nullptr;
    GameObject* jumper = Skeleton("SelectedCharacter", World(kLargeAt), 2.3f, &large);
    DevelopmentRoom::AddPreview(*jumper);

    // The screen's own canvas: it hides while a development panel is open.
    GameObject* root = ScreenCanvas("UI_TeamDevelopmentCanvas", nullptr, 22);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    // The animation moves this child, so the root canvas stays stretched over the screen while its
    // content slides by 40 units.
    GameObject* content = Stretched("Content", root);
    auto* slide = root->AddComponent<UIPlayerDevelopementPanelAnimation>();
    slide->panelRect = content->rectTransform();
    slide->showPosition = {0, 0};
    slide->hidePosition = {-40, 0};
    auto* manager = root->AddComponent<UI_TeamDevelopmentManager>();
    manager->panelAnimation = slide;
    manager->selectedCharacterAttachmentsController = large;

    // Top: back, the curved flag, the team's name and its level ring; coins and points.
    GameObject* topCanvas = ScreenCanvas("UI_TeamDevelopmentTop", nullptr, 21);
    topCanvas->rectTransform()->Stretch();
    GameObject* top = Panel("TopBar", topCanvas, {0, 318}, {1256, 74}, WithAlpha(kNight, 0.92f));
    // The action lives on another object and is looked up at the press, so nothing is captured
    // that could go out of date.
    GameObject* back = Button("BackButton", top, {-588, 0}, {58, 58}, kNightLight, "<", kSnow, [] {
        if (auto* action = engine::FindObjectOfType<UI_TeamDevelopmentBackAction>()) action->ForceBackAction();
    });
    back->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    back->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    auto* flag = Child("TeamFlag", top, {-490, 0}, {96, 62})->AddComponent<engine::Image>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    GameObject* teamName = Child("TeamName", top, {-210, 0}, {420, 52});
    Label(teamName, "", 34, kSnow, true, engine::TextAnchor::MiddleLeft);
    // Added after the label, so the text is already there when Awake looks for it.
    teamName->AddComponent<UI_SetLocalTeamName>();

    GameObject* levelHolder = Child("TeamLevel", top, {60, 0}, {70, 70});
    auto* level = levelHolder->AddComponent<UI_SetTeamLevel>();
    Picture(Child("RingTrack", levelHolder, {0, 0}, {66, 66}), "UI/rank_ring", {0.3f, 0.4f, 0.58f, 1})->raycastTarget = false;
    // Uses the same sprite as the track beneath, so the filled part covers the dim ring exactly
    // and the rest of the ring shows what is still to go.
    engine::Image* fill = Picture(Child("RingFill", levelHolder, {0, 0}, {66, 66}), "UI/rank_ring", kAccent);
    fill->raycastTarget = false;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    level->levelprogress = fill->gameObject()->AddComponent<UICircleProgress>();
    level->levelprogress->progressImage = fill;
    level->teamLevelText = Label(Child("TeamLevelText", levelHolder, {0, 0}, {48, 40}), "1", 28, kSnow, true);
    Label(Child("TeamLevelCaption", top, {150, 0}, {110, 40}), Text("Dev_Level"), 24, kMist, true, engine::TextAnchor::MiddleLeft);

    topCanvas->AddComponent<MoneyAndPointsUpdater>();
    GameObject* coins = Panel("MoneyCounter", top, {330, 0}, {210, 54}, kNightLight);
    Picture(Child("CoinIcon", coins, {-78, 0}, {38, 38}), "UI/circle", kGold)->raycastTarget = false;
    GameObject* money = Child("MoneyText", coins, {24, 0}, {140, 44});
    Label(money, "", 28, kSnow, true, engine::TextAnchor::MiddleRight);
    money->AddComponent<GetMoney>();
    GameObject* points = Panel("PointsCounter", top, {530, 0}, {170, 54}, kNightLight);
    Picture(Child("PointIcon", points, {-58, 0}, {38, 38}), "UI/circle", {0.16f, 0.55f, 0.95f, 1})->raycastTarget = false;
    GameObject* pointsText = Child("PointsText", points, {20, 0}, {110, 44});
    Label(pointsText, "", 28, kSnow, true, engine::TextAnchor::MiddleRight);
    pointsText->AddComponent<GetPoints>();

    // Left: the four members; right: the panels and the editor.
    for (int i = 0; i < static_cast<int>(CompetitionTeamData::kMembers); ++i) {
        // Buttons are added in member order, because Start pairs button i with member i.
        UI_SelectTeamPlayerButton* button = BuildMemberButton(content, i);
        AttachSmallPreview(button, i);
        manager->teamPlayersButtons.push_back(button);
    }
    // These handlers look for the manager on root, so it has to stay on that object.
    BigButton(content, "OutfitsButton", {400, 170}, kAccent, Text("Dev_Outfits"), Text("Dev_OutfitsHint"),
              Call(root, &UI_TeamDevelopmentManager::OnOutfitsButtonPressed));
    BigButton(content, "SkillsButton", {400, 60}, {0.16f, 0.55f, 0.95f, 1}, Text("Dev_Skills"), Text("Dev_SkillsHint"),
              Call(root, &UI_TeamDevelopmentManager::OnSkillsButtonPressed));
    BigButton(content, "EquipmentButton", {400, -50}, kBlue, Text("Dev_Equipment"), Text("Dev_EquipmentHint"),
              Call(root, &UI_TeamDevelopmentManager::OnEquipmentsButtonPressed));
    BigButton(content, "EditTeamButton", {400, -190}, kGo, Text("TeamDev_EditTeam"), Text("TeamDev_EditTeamHint"),
              Call(root, &UI_TeamDevelopmentManager::OnEditTeamButtonPressed));
}

}  // namespace

// Hands over the builder only. It has to run before the scene is loaded by name.
void UI_TeamDevelopmentManager::Register() { engine::Engine::RegisterScene(kSceneName, BuildScreen); }
