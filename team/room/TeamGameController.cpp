/*
 * Runs the room in which the team's members jump. OnSceneCreated takes the competition from
 * Globals, copies its hill into the base controller's fields and builds the room; ResetGamePlay
 * then sets the single jumper up for whichever member is current. OnJumpFinished passes the result
 * to TeamJumpSummary, whose next button carries on from there. The same TeamGameInfo is shared by
 * the room, the summary and the button, so they agree on member and series. Without a usable
 * competition broken_ is set, and the later steps either leave at once or lead to the menu.
 */
#include "team/room/TeamGameController.h"

#include "character/SkeletonAttachmentController.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/jumper/JumpResult.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperTrail.h"
#include "jump/room/CameraController.h"
#include "jump/room/GameRoomServices.h"
#include "jump/room/PausePanelController.h"
#include "jump/room/PlayerTeamNameLabel.h"
#include "jump/room/ResetHillBarTrigger.h"
#include "jump/room/SummaryPanel.h"
#include "team/Team.h"
#include "team/TeamGameInfo.h"
#include "team/room/DecideNextScreenInTeamMode.h"
#include "team/room/TeamJumpSummary.h"
#include "team/room/TeamStandingsPreview.h"
#include "team/room/UI_TeamSummaryController.h"

using engine::Debug;
using engine::GameObject;

namespace {

constexpr const char* kSummaryTemplate = "UI/UI_JumpSummaryTeamMode";
constexpr const char* kResultsTemplate = "UI/UI_TeamSummary";

// A missing object or canvas counts as hidden, so a results panel that was never created does not
// block the back button.
bool CanvasShown(GameObject* object) {
    auto* canvas = object ? object->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->enabled();
}

void SetCanvas(GameObject* object, bool enabled) {
    if (auto* canvas = object ? object->GetComponent<engine::Canvas>() : nullptr) canvas->setEnabled(enabled);
}

// Builder for the summary template. The base panel supplies the layout, and this adds the team
// caption, the next button and the component that fills in the texts.
GameObject* BuildTeamJumpSummary(engine::Transform* parent) {
    GameObject* root = BuildSummaryPanel(parent, "UI_JumpSummaryTeamMode");
    engine::Transform* body = engine::FindDeepChildObject(root, "Panel")->transform();
    // The place is the team's: its caption says so above the number.
    if (GameObject* caption = engine::FindDeepChildObject(root, "PlaceCaption"))
        if (auto* text = caption->GetComponent<engine::Text>()) text->text = UiWidgets::Tr("JumpSummary_TeamPlace");
    engine::Button* next = UiWidgets::MakeButton(body, "NextButton", UiWidgets::Tr("JumpSummary_Next"), UiWidgets::kGo,
                                                 {1, 0}, {-130, 50}, {200, 70});
    // Has to sit on the button's own object: its Start looks for the Button there, and its search
    // for the panel's animator climbs from there.
    next->gameObject()->AddComponent<DecideNextScreenInTeamMode>();
    root->AddComponent<TeamJumpSummary>();
    return root;
}

}  // namespace

// Prepares the room before it starts. The hill values and the record are filled in before
// InitializeGameRoom and CreateSceneDependecies run, so keep them above those calls.
void TeamGameController::OnSceneCreated() {
    Globals* state = Globals::instance();
    team = state ? state->teamGameInfo : nullptr;
    if (!team || !team->hillKnown()) {
        // A stray load or a start without a hill: nothing to play, back to the menu once started.
        Debug::LogError("Team room opened without a team competition");
        // Only noted here; OnSceneStarted does the scene change. team may be null from now on,
        // which is why the other entry points test broken_ or team first.
        broken_ = true;
        return;
    }
    globals = CompetitionServices::Current().CurrentGameInfo();
    userPreferences = UserPreferences::FindHolder();
    // A competition that already has its bot generator keeps it, so entering the room again does
    // not generate the bots anew.
    if (!team->botDataGenerator) team->GenerateBotData();
    hillName = team->hillPrefab;
    hillSize = team->hillSize;
    kPointDistance = static_cast<float>(team->kPoint);
    recordDistance = CompetitionServices::Current().getBestScore(team->hillId);
    hillsIndicatorsScale.x = team->lineScale;
    InitializeGameRoom();
    CreateSceneDependecies();
    FindAndDeactivatePausePanel();
    // The competition is also held by Globals and can outlive this room, so the callback keeps a
    // Ref and does nothing once the controller is gone.
    team->onRecordChanged = [self = engine::Ref<TeamGameController>(this)](float best) {
        if (self) self->MoveRecordLine(best);
    };
    // The pause's restart reloads the room; it must find a fresh team competition there.
    if (pausePanel)
        pausePanel->restarting.Add([] {
            // Looked up when the restart happens rather than captured, so the competition that is
            // current at that moment is the one reset.
            Globals* globals_ = Globals::instance();
            if (globals_ && globals_->teamGameInfo) globals_->teamGameInfo->ResetGame();
        });
}

// A broken room goes back to the menu without running the base start, since its room was never
// built.
void TeamGameController::OnSceneStarted() {
    if (broken_) {
        GameRoomServices::ChangeScene("MainMenu");
        return;
    }
    GameController::OnSceneStarted();
    team->SetJumperController(CompetitionJumperOf(jumper.get()));
}

// Creates the summary ahead of the first jump and gives it the competition, without which
// SummarizeJump stops early. Only the canvas is switched off; OnJumpFinished switches it on again.
void TeamGameController::CreateJumpSummaryPanel() {
    jumpSummaryPanel = engine::Instantiate(kSummaryTemplate);
    if (!jumpSummaryPanel) return;
    teamSummary = jumpSummaryPanel->GetComponentInChildren<TeamJumpSummary>(true);
    if (teamSummary) teamSummary->team = team;
    SetCanvas(jumpSummaryPanel.get(), false);
}

void TeamGameController::CreateSeriesSummaryPanel() {
    // The room can be played without this template: teamResultsPanel stays empty, and the code
    // that uses it accepts that.
    if (!engine::Engine::HasTemplate(kResultsTemplate)) {
        Debug::Log(std::string("No team results panel ") + kResultsTemplate);
        return;
    }
    teamResultsPanel = engine::Instantiate(kResultsTemplate);
    SetCanvas(teamResultsPanel.get(), false);
}

// Makes the room ready for the current member's jump. It does not move on to another member
// itself, so calling it again without storing a score, as the next button does for unreadable
// texts, repeats the same member's jump.
void TeamGameController::ResetGamePlay() {
    if (broken_ || !team) return;
    if (cameraController) cameraController->resetCameraFOV();
    JumperData member = team->GetCurrentHumanPlayerJumperData();
    if (jumper) jumper->SetJumperStatisticsFromJumperData(member);
    ResetJumperToDefaultState();
    HideJumpSummaryPanel();
    if (jumper)
        if (auto* trail = jumper->GetComponentInChildren<JumperTrail>(true)) trail->LoadNewTrail(member.trail);
    // The room's jumper is dressed by the member's record, never by the player's own: its dressing
    // component comes here, not from the single-player reset.
    if (jumper) SkeletonAttachmentController::On(*jumper->gameObject());
    team->SetSkin();
    if (hillNameBar) {
        hillNameBar->SetHillData(team->kPoint, team->hillName);
        hillNameBar->ShowHillName();
    }
    ShowMemberLabel();
    if (firstPlaceHolder) firstPlaceHolder->SetActive(false);
}

// A missing member or team gives an empty text instead of stopping the label.
void TeamGameController::ShowMemberLabel() {
    if (!playerTeamNameLabel) return;
    PlayerScoreRef member = team->GetCurrentHumanPlayer();
    const TeamRef& own = team->LocalPlayerTeam();
    playerTeamNameLabel->SetlabelData(member ? member->EntityName() : std::string(), own ? own->Name() : std::string());
    playerTeamNameLabel->ShowPlayerTeamLabel();
}

void TeamGameController::OnJumpFinished(const JumpResult& result) {
    SetCanvas(jumpSummaryPanel.get(), true);
    if (!teamSummary || !team) return;
    // The arguments go by position and the names differ: the result's jumpStrength arrives as
    // jumpQuality, and its jumpQuality as flightStability.
    teamSummary->SummarizeJump(result.jumpStrength, result.jumpQuality, result.landType, team->hillSize, team->kPoint,
                               result.distance);
}

void TeamGameController::OnBackButtonPressed() {
    // While the team results are up the back button is ignored; the jump summary alone does not
    // block it.
    if (broken_ || CanvasShown(teamResultsPanel.get())) return;
    BackButtonPressAction();
}

// Has to run before the room is opened, because the panels are instantiated from templates by
// name.
void TeamGameController::Register() {
    UiWidgets::OfferTemplate(kSummaryTemplate, BuildTeamJumpSummary);
    UI_TeamSummaryController::Register();
    TeamStandingsPreview::Register();
    engine::Engine::RegisterScene(teamSceneName, [] {
        BuildSceneBase(true);
        GameObject* object = GameObject::Create("TeamGameController");
        // Kept inactive until the component is added and has its line sprites, so the controller
        // does not become active half set up.
        object->SetActive(false);
        object->AddComponent<TeamGameController>()->SetLineSprites();
        object->SetActive(true);
    });
}
