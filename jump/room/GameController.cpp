/*
 * Builds the scene of a jump and runs it from one attempt to the next. OnSceneCreated loads the
 * hill data and creates the hill, jumper, overlays and marker lines; OnSceneStarted must follow,
 * as it connects callbacks and panels to those objects. ResetGamePlay then prepares each attempt,
 * and the OnJumper methods, OnPlayerLanded and OnJumpFinished react to its stages. The competition
 * state in globals may be null: a default hill is used then, and the competition steps are
 * skipped.
 */
#include "jump/room/GameController.h"

#include <optional>

#include "core/sound/AudioController.h"
#include "core/save/UserPreferences.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "jump/jumper/BenchController.h"
#include "jump/room/CameraController.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"
#include "jump/jumper/JumpResult.h"
#include "jump/room/GameRoomTemplates.h"
#include "jump/hill/HillTemplates.h"
#include "jump/hill/JumpLayers.h"
#include "jump/jumper/JumperTemplate.h"
#include "jump/hill/WindController.h"
#include "jump/room/GameRoomServices.h"
#include "jump/room/JumpQualityController.h"
#include "jump/competition/JumpSummary.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperDressing.h"
#include "jump/jumper/JumperInputController.h"
#include "jump/room/LandingQualityController.h"
#include "jump/room/PausePanelController.h"
#include "jump/room/PlayerTeamNameLabel.h"
#include "jump/room/ResetHillBarTrigger.h"
#include "jump/hill/SkiHillController.h"

using engine::Debug;
using engine::GameObject;

namespace {

// The competition reads from the scene's jumper only whether its last landing was a fall.
class SceneJumper : public CompetitionJumper {
public:
    explicit SceneJumper(JumperController* jumper) : jumper_(jumper) {}
    // A jumper that no longer exists counts as not having fallen.
    bool LastLandingWasFall() const override { return jumper_ && jumper_->landType == LandType::FallDown; }

private:
    engine::Ref<JumperController> jumper_;
};

// A null object, an object without a canvas and a disabled canvas all count as not shown.
bool CanvasShown(GameObject* object) {
    if (!object) return false;
    auto* canvas = object->GetComponent<engine::Canvas>();
    return canvas && canvas->enabled();
}

// Switches the canvas and leaves the object itself active, so a hidden panel can still be found
// and its components reached.
void SetCanvas(GameObject* object, bool enabled) {
    if (!object) return;
    if (auto* canvas = object->GetComponent<engine::Canvas>()) canvas->setEnabled(enabled);
}

}  // namespace

// The order matters: the data step supplies the hill name and distances that the room step uses,
// and the pause panel must have been created before it can be found and deactivated.
void GameController::OnSceneCreated() {
    CreateGlobalDependecies();
    LoadHillAndBotsData();
    InitializeGameRoom();
    CreateSceneDependecies();
    FindAndDeactivatePausePanel();
}

void GameController::CreateGlobalDependecies() {
    globals = CompetitionServices::Current().CurrentGameInfo();
    userPreferences = UserPreferences::FindHolder();
}

void GameController::LoadHillAndBotsData() {
    if (!globals) {
        InitializeDefaultHillData();
        return;
    }
    InitializeHillData();
    globals->generateBotData();
}

void GameController::InitializeHillData() {
    hillName = globals->hillTemplate;
    kPointDistance = static_cast<float>(globals->kPoint);
    recordDistance = CompetitionServices::Current().getBestScore(globals->hillId);
    // Replaces the x scale alone. It must be set before the lines are created, since MakeLine
    // applies the scale at creation and PlaceLine does not touch it.
    hillsIndicatorsScale.x = globals->lineScale;
}

void GameController::InitializeDefaultHillData() {
    // The built-in default names a hill the game does not have; a catalogue hill keeps the jumper
    // on snow.
    std::optional<CompetitionHill> hill = CompetitionServices::Current().GetHill(kDefaultHillId);
    // The catalogue entry is not enough: CreateHill also needs a registered template for its
    // prefab. On failure the hill fields keep the values they had.
    if (!hill || !engine::Engine::HasTemplate("Hills/" + hill->prefab)) {
        Debug::LogError(std::string("No default hill ") + kDefaultHillId);
        return;
    }
    hillName = hill->prefab;
    hillSize = hill->hillSize;
    kPointDistance = static_cast<float>(hill->constructionPoint);
    recordDistance = CompetitionServices::Current().getBestScore(kDefaultHillId);
    hillsIndicatorsScale.x = hill->lineScale;
}

// The hill comes first because the K-point and record lines are positioned through its
// SkiHillController, which ValidateSkiHillController looks up once the hill exists.
void GameController::InitializeGameRoom() {
    CreateHill();
    CreateJumper();
    CreateGameOverlay();
    CreatePauseOverlay();
    ValidateSkiHillController();
    CreateKPointAndSetOnPosition();
    CreateRecordPointAndSetOnPosition();
}

void GameController::CreateHill() {
    GameObject* root = nullptr;
    // A hill already in the scene is reused through its topmost object, so no second one is
    // created. Either way the root ends up at the origin.
    if (auto* existing = engine::FindObjectOfType<SkiHillController>()) {
        root = existing->transform()->root()->gameObject();
    } else {
        root = engine::Instantiate("Hills/" + hillName);
        if (!root) {
            Debug::LogError("No hill template Hills/" + hillName);
            return;
        }
        root->SetActive(true);
        root->setName(hillName);
    }
    root->transform()->setPosition({0, 0, 0});
}

// Reuses a jumper already in the scene. If none can be created, jumper stays unset, and the
// methods that use it check for that.
void GameController::CreateJumper() {
    auto* existing = engine::FindObjectOfType<JumperController>();
    GameObject* object = existing ? existing->gameObject() : engine::Instantiate("Jumper/Jumper");
    if (!object) return;
    object->setName("Jumper");
    jumper = object->GetComponent<JumperController>();
}

void GameController::CreateGameOverlay() {
    gameCanvas = engine::Instantiate("Overlay/UI_GameCanvas");
    if (gameCanvas) gameCanvas->setName("UI_GameCanvas");
}

void GameController::CreatePauseOverlay() {
    if (GameObject* pause = engine::Instantiate("Overlay/UI_GamePausePanel")) pause->setName("UI_GamePausePanel");
}

void GameController::CreateGameAndPausePanels() {
    CreateGameOverlay();
    CreatePauseOverlay();
}

// Can be called again at any time: lines that exist are kept and just moved to the current
// distances.
void GameController::CreateHillPointsIdicatiors() {
    ValidateSkiHillController();
    CreateKPointAndSetOnPosition();
    CreateRecordPointAndSetOnPosition();
}

void GameController::ValidateSkiHillController() {
    if (!skiHillController) skiHillController = engine::FindObjectOfType<SkiHillController>();
}

// The sprite and scale are copied in at this moment, so a later change to hillsIndicatorsScale or
// to a sprite field does not reach a line already made.
GameObject* GameController::MakeLine(const char* name, const std::shared_ptr<engine::Sprite>& sprite) {
    GameObject* line = GameObject::Create(name);
    line->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    line->transform()->setEulerZ(42);
    line->transform()->setLocalScale(hillsIndicatorsScale);
    return line;
}

// Turns a distance along the slope into a position on the hill. Without a line or a hill nothing
// moves.
void GameController::PlaceLine(GameObject* line, float distance) {
    if (!line || !skiHillController) return;
    line->transform()->setPosition(skiHillController->CalculatePositionOnSlopeDistance(distance));
}

void GameController::CreateKPointAndSetOnPosition() {
    if (!kPointLine) kPointLine = MakeLine("KPointObject", KPoint);
    PlaceLine(kPointLine.get(), kPointDistance);
}

void GameController::CreateRecordPointAndSetOnPosition() {
    if (!recordObjectLine) recordObjectLine = MakeLine("RecordObject", Record);
    PlaceLine(recordObjectLine.get(), recordDistance);
}

// The new distance is stored first, because CreateRecordPointAndSetOnPosition reads it from the
// field.
void GameController::MoveRecordLine(float distance) {
    recordDistance = distance;
    ValidateSkiHillController();
    CreateRecordPointAndSetOnPosition();
}

// Wraps the scene's jumper for the competition. No jumper gives a null pointer, not a wrapper that
// would report a landing without a fall.
std::shared_ptr<CompetitionJumper> GameController::CompetitionJumperOf(JumperController* jumper_) {
    if (!jumper_) return nullptr;
    return std::make_shared<SceneJumper>(jumper_);
}

void GameController::CreateFirstPlaceLine() { firstPlaceLine = MakeLine("FirstPlaceLine", FirstPlace); }

// This line is created when a first-place distance is first predicted; later predictions move the
// same line.
void GameController::CreateForFirstPlaceLine(float distance) {
    if (!firstPlaceLine) CreateFirstPlaceLine();
    PlaceLine(firstPlaceLine.get(), distance);
}

void GameController::CreateSceneDependecies() {
    ValidateSkiHillController();
    cameraController = engine::FindObjectOfType<CameraController>();
    bench = engine::FindObjectOfType<BenchController>();
    jumpQualityController = engine::FindObjectOfType<JumpQualityController>(true);
    landingQualityController = engine::FindObjectOfType<LandingQualityController>(true);
}

void GameController::FindAndDeactivatePausePanel() {
    pausePanel = engine::FindObjectOfType<PausePanelController>(true);
    if (pausePanel) pausePanel->Deactivate();
}

void GameController::OnSceneStarted() {
    AddResetButtonListener();
    CreateJumpSummaryPanel();
    CreateSeriesSummaryPanel();
    if (jumper) {
        // The callback holds a Ref and tests it before use, so a jump that finishes after this
        // controller is gone does nothing here.
        jumper->jumpFinished.Add([self = engine::Ref<GameController>(this)](const JumpResult& result) {
            if (self) self->OnJumpFinished(result);
        });
        jumper->SetJumperStatisticsFromUserPreferences();
    }
    DeactivateResetButtonInHotseatGameType();
    // The info bars must be looked up before the first reset, which fills in and shows them.
    LoadInfoBars();
    if (globals) globals->setJumperController(CompetitionJumperOf(jumper.get()));
    StartCoroutine(DelayedResetGamePlay());
}

void GameController::AddResetButtonListener() {
    GameObject* reset = GameObject::Find("ResetButton");
    auto* button = reset ? reset->GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.AddListener([this] { ResetGamePlay(); });
}

// The panel is created ahead of time with its canvas off; OnJumpFinished turns the canvas on and
// fills the summary in.
void GameController::CreateJumpSummaryPanel() {
    jumpSummaryPanel = engine::Instantiate("UI/UI_JumpSummary");
    if (!jumpSummaryPanel) return;
    jumpSummary = jumpSummaryPanel->GetComponentInChildren<JumpSummary>(true);
    if (jumpSummary) jumpSummary->game = globals;
    SetCanvas(jumpSummaryPanel.get(), false);
}

void GameController::CreateSeriesSummaryPanel() {
    // The instance keeps its default name with the "(Clone)" suffix, and OnBackButtonPressed
    // searches for exactly that name. Renaming it, as is done with the overlays, would stop the
    // back button from noticing the panel.
    seriesSummaryPanel = engine::Instantiate("UI/UI_SeriesSummary");
    SetCanvas(seriesSummaryPanel.get(), false);
}

void GameController::DeactivateResetButtonInHotseatGameType() {
    if (!globals) {
        Debug::Log("Null Pointer Exception: Globals no exists in current context");
        return;
    }
    if (globals->gameType != GameType::HOTSEAT) return;
    if (GameObject* retry = GameObject::Find("Retry")) retry->SetActive(false);
}

// Collects the references that the show and hide methods share. The holder of the first-place
// panel is kept in its own field because ShowFirstPlace deactivates the object and reads it again
// on every competition reset.
void GameController::LoadInfoBars() {
    hillNameBar = engine::FindObjectOfType<ResetHillBarTrigger>(true);
    playerTeamNameLabel = engine::FindObjectOfType<PlayerTeamNameLabel>(true);
    firstPlaceHolder = GameObject::Find("FirstPlace");
    firstPlacePredictedText = nullptr;
    if (firstPlaceHolder)
        if (GameObject* right = engine::FindDeepChildObject(firstPlaceHolder.get(), "RightPanel"))
            firstPlacePredictedText = right->GetComponentInChildren<engine::Text>(true);
    hotSeatName = nullptr;
    // Looks at the direct children of the game canvas, not deeper.
    if (gameCanvas)
        for (engine::Transform* child : gameCanvas->transform()->children())
            if (child->gameObject()->name() == "HotSeatPlayerName") hotSeatName = child->gameObject();
}

// Puts the first reset off to the end of the frame, so it runs after OnSceneStarted has returned
// and not in the middle of it.
engine::Routine GameController::DelayedResetGamePlay() {
    co_await engine::WaitForEndOfFrame{};
    ResetGamePlay();
}

void GameController::Update() {
    if (engine::Input::GetButtonUp(backButton)) OnBackButtonPressed();
}

void GameController::OnBackButtonPressed() {
    // While the series summary is on screen the back button does not open the pause panel.
    if (CanvasShown(GameObject::Find("UI_SeriesSummary(Clone)"))) return;
    BackButtonPressAction();
}

void GameController::BackButtonPressAction() {
    // A pause is refused while the curtain is moving.
    if (GameRoomServices::CurtainAnimating()) return;
    PauseGame();
    AudioController::instance()->Play("snd_button");
    if (pausePanel) pausePanel->OnActivate();
}

// A time scale of 0 stops scaled time, but components still get their updates, so the jumper has
// to be disabled separately.
void GameController::PauseGame() {
    if (jumper) jumper->DisableJumper();
    engine::Time::setTimeScale(0);
}

// Undoes BackButtonPressAction: hides the panel, resumes the sounds, restores the time scale and
// then enables the jumper, which therefore starts with time running.
void GameController::OnGameResume() {
    if (pausePanel) pausePanel->Deactivate();
    UnPauseAllAudioSources();
    engine::Time::setTimeScale(1);
    if (jumper) jumper->EnableJumper();
}

void GameController::UnPauseAllAudioSources() {
    // Only what the pause paused: a loop stopped before it, or a sound held by a change of scene, stays still.
    if (pausePanel) pausePanel->UnPausePausedSources();
}

// Used for the first attempt and for every retry. Camera, jumper and summary are reset in any
// case; without a competition the jumper then gets the player's own skins, if a dressing function
// is set, and the information bars are left alone.
void GameController::ResetGamePlay() {
    if (cameraController) cameraController->resetCameraFOV();
    ResetJumperToDefaultState();
    HideJumpSummaryPanel();
    if (!globals) {
        if (jumper && JumperDressing::Get().dressInPlayerSkins) JumperDressing::Get().dressInPlayerSkins(*jumper->gameObject());
        return;
    }
    globals->setSkin();
    SetCurrentUserNameInHotseatMode();
    ShowCurrentHillName();
    ShowFirstPlace();
}

// The jumper is placed on the bench and turned to its angle before ResetJumperState runs, so the
// state is reset at the starting position. With no bench it is reset where it stands.
void GameController::ResetJumperToDefaultState() {
    if (!jumper) return;
    if (bench) {
        engine::Vector3 b = bench->transform()->position();
        jumper->transform()->setPosition({b.x, b.y, 0});
        jumper->transform()->setEulerZ(bench->getBenchAngle());
    }
    jumper->ResetJumperState();
    if (auto* input = jumper->GetComponent<JumperInputController>()) input->SetWaitingForTouchesRelease();
}

void GameController::HideJumpSummaryPanel() {
    if (!jumpSummaryPanel) return;
    auto* animator = jumpSummaryPanel->GetComponentInChildren<engine::Animator>(true);
    // The exit is triggered only from the "Enter" state, so a reset with no summary open, such as
    // the first one, does not play the exit animation.
    if (animator && animator->GetCurrentStateName(0) == "Enter") animator->SetTrigger("Exit");
}

void GameController::SetCurrentUserNameInHotseatMode() {
    // The name is shown in hot seat alone, where players take turns and getHumanData tells whose
    // turn data to show.
    if (!globals || globals->gameType != GameType::HOTSEAT || !hotSeatName) return;
    hotSeatName->SetActive(true);
    if (auto* animator = hotSeatName->GetComponent<engine::Animator>()) animator->SetTrigger("MoveIn");
    if (auto* text = hotSeatName->GetComponentInChildren<engine::Text>(true))
        if (PlayerScoreRef human = globals->getHumanData()) text->text = human->EntityName();
}

void GameController::ShowCurrentHillName() {
    if (!globals || !hillNameBar) return;
    hillNameBar->SetHillData(globals->kPoint, globals->hillName);
    hillNameBar->ShowHillName();
}

void GameController::ShowPlayerTeamName() {
    // A missing player or missing preferences gives an empty string, so the label still appears
    // with whatever is known.
    if (!globals || !playerTeamNameLabel) return;
    PlayerScoreRef human = globals->getHumanData();
    std::string team = userPreferences ? userPreferences->playerData.teamData.teamName : std::string();
    playerTeamNameLabel->SetlabelData(human ? human->EntityName() : std::string(), team);
    playerTeamNameLabel->ShowPlayerTeamLabel();
}

// True for human 0 in SERIES1 of a hot seat game, for whom ShowFirstPlace skips the prediction.
// For human 1 in the same series it is false, and the prediction is made.
bool GameController::IsFirstPersonJumpingInHotSeatMode() const {
    return globals && globals->gameType == GameType::HOTSEAT && globals->roundType == RoundType::SERIES1 &&
           globals->turnHumanId == 0;
}

void GameController::ShowFirstPlace() {
    firstPlacePredictedDistancePanel = firstPlaceHolder;
    // Hidden before the early return, so a prediction from the last attempt does not stay up in an
    // elimination round.
    if (firstPlacePredictedDistancePanel) firstPlacePredictedDistancePanel->SetActive(false);
    if (!globals || globals->roundType == RoundType::ELIMINATIONS) return;
    // The bots' jumps are generated and the human's data cleared before the prediction is asked
    // for, so it is worked out after both changes.
    globals->generateJumpForBots();
    globals->clearHumanPlayerData();
    if (!IsFirstPersonJumpingInHotSeatMode()) PredictAndShowDistanceNeedForFirstPlace();
}

void GameController::PredictAndShowDistanceNeedForFirstPlace() {
    float distance = globals->predictFirstPlace();
    // Zero or less means there is no distance to show, and the panel stays hidden.
    if (distance <= 0) return;
    ShowPredictedDistancePanelForFirstPlace(distance);
    CreateForFirstPlaceLine(distance);
}

void GameController::ShowPredictedDistancePanelForFirstPlace(float distance) {
    if (!firstPlacePredictedDistancePanel) return;
    firstPlacePredictedDistancePanel->SetActive(true);
    if (auto* animator = firstPlacePredictedDistancePanel->GetComponent<engine::Animator>()) animator->SetTrigger("MoveIn");
    if (firstPlacePredictedText) firstPlacePredictedText->text = engine::Culture::FloatToString(distance) + " m";
}

// Clears away what the reset brought in. Each helper checks that its object exists and is active,
// so bars that were not shown for this jump are simply skipped.
void GameController::OnJumperLeaveBench() {
    HideFirstPlacePrediction();
    HideHillNameBar();
    HidePlayerTeamName();
    HideHotSeatPlayerName();
}

void GameController::HideFirstPlacePrediction() {
    // The panel field is set in ShowFirstPlace, which a reset without a competition does not
    // reach, so a null panel is expected in that case and is merely logged.
    if (!firstPlacePredictedDistancePanel) {
        if (!globals) Debug::Log("Null Pointer Exception : Globals no exists in Hide First Place Window");
        return;
    }
    // ShowFirstPlace leaves the panel inactive when it has no prediction; then there is nothing to
    // move out.
    if (!firstPlacePredictedDistancePanel->activeInHierarchy()) return;
    if (auto* animator = firstPlacePredictedDistancePanel->GetComponent<engine::Animator>()) animator->SetTrigger("MoveOut");
}

void GameController::HideHillNameBar() {
    if (hillNameBar && hillNameBar->gameObject()->activeInHierarchy()) hillNameBar->HideHillName();
}

void GameController::HidePlayerTeamName() {
    if (playerTeamNameLabel && playerTeamNameLabel->gameObject()->activeInHierarchy())
        playerTeamNameLabel->HidePlayerTeamLabel();
}

void GameController::HideHotSeatPlayerName() {
    if (!hotSeatName || !hotSeatName->activeInHierarchy()) return;
    if (auto* animator = hotSeatName->GetComponent<engine::Animator>()) animator->SetTrigger("MoveOut");
}

void GameController::OnJumperJump() {
    if (!jumpQualityController || !jumper) return;
    auto* input = jumper->GetComponent<JumperInputController>();
    // The quality animation needs both touches to be active, so a one-finger take-off gets none.
    if (!input || !input->TwoTouchesActive()) return;
    jumpQualityController->PlayQualityAnimation(jumper->jumpStrength(), static_cast<float>(jumper->jumpQualitySign()));
}

void GameController::OnPlayerLanded() {
    // A landing quality of exactly 1 plays nothing; 0.8, for instance, is passed on to the
    // animation.
    if (!jumper || !landingQualityController || jumper->onLandingQualityPercent() == 1) return;
    landingQualityController->PlayQualityAnimation(jumper->onLandingQualityPercent());
}

void GameController::OnJumpFinished(const JumpResult& result) {
    SetCanvas(jumpSummaryPanel.get(), true);
    if (!jumpSummary) return;
    // hillSize is filled in by InitializeDefaultHillData alone, so in a competition the size has
    // to come from globals.
    int size = globals ? globals->hillSize : hillSize;
    int k = globals ? globals->kPoint : static_cast<int>(kPointDistance);
    jumpSummary->SummarizeJump(result.jumpStrength, result.jumpQuality, result.landType, size, k, result.distance);
}

void GameController::RegisterTemplates() {
    HillTemplates::RegisterAll();
    JumperTemplate::Register();
    GameRoomTemplates::Register();
}

// Creates what the scene needs before its controller exists. The camera starts at kDepth, and
// CameraController keeps that depth as it follows the jumper. Passing false for withWind leaves
// the wind object out.
void GameController::BuildSceneBase(bool withWind) {
    JumpLayers::Register();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = 5000;
    cameraObject->transform()->setPosition({0, 0, CameraController::kDepth});
    cameraObject->AddComponent<CameraController>();
    if (withWind) GameObject::Create("Wind")->AddComponent<WindController>();
}

// Must run before the controller creates its lines, because MakeLine copies the sprite into each
// new line.
void GameController::SetLineSprites() {
    KPoint = engine::SpriteLibrary::Load("Jump/line_k");
    Record = engine::SpriteLibrary::Load("Jump/line_record");
    FirstPlace = engine::SpriteLibrary::Load("Jump/line_first");
}

// Registers the templates along with the scene builder, since the controller made by that builder
// instantiates the hill, jumper and overlays by template name.
void GameController::Register() {
    RegisterTemplates();
    engine::Engine::RegisterScene(sceneName, [] {
        BuildSceneBase(true);
        // Inactive while its scene values are set, so it builds the scene with them.
        GameObject* object = GameObject::Create("GameController");
        object->SetActive(false);
        object->AddComponent<GameController>()->SetLineSprites();
        object->SetActive(true);
    });
}
