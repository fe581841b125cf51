/*
 * Runs the free-jump scene from building the room to showing each result. Register makes the
 * scene's objects, Awake fills the room and hooks up the jumper and the options button, and Start
 * dresses the jumper and resets play for the first jump. When a jump finishes, the jumper's event
 * leads to ShowJumpResult and on to the summary, whose retry comes back through
 * OnGameResumeWithStateReset. The back button, the wind panel and the resume calls share the flag
 * anyPanelActive, which keeps the back button from opening the pause panel over another.
 */
#include "jump/practice/TrainingController.h"

#include "core/sound/AudioController.h"
#include "core/save/UserPreferences.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "jump/jumper/BenchController.h"
#include "jump/room/CameraController.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"
#include "jump/room/JumpQualityController.h"
#include "jump/competition/JumpSummary.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperDressing.h"
#include "jump/jumper/JumperLooks.h"
#include "jump/practice/PracticeTemplates.h"
#include "engine/scene/Engine.h"

using engine::Debug;
using engine::GameObject;

void TrainingController::Awake() {
    CreateGlobalDependecies();
    cameraController = engine::FindObjectOfType<CameraController>();
    // With globals, the hill, its K-point and the best score on it come from there; without them
    // the default hill data lets the scene start on its own.
    if (globals) {
        hillName = globals->hillTemplate;
        kPointDistance = static_cast<float>(globals->kPoint);
        recordDistance = CompetitionServices::Current().getBestScore(globals->hillId);
    } else {
        InitializeDefaultHillData();
    }
    InitializeGameRoom();
    FindAndDeactivatePausePanel();
    // Found by the name CreateTrainingOptionsButton gave it, so the room has to be built first.
    GameObject* options = GameObject::Find("TrainingOptions");
    trainingOptionsButton = options ? options->GetComponent<engine::Button>() : nullptr;
    if (trainingOptionsButton)
        trainingOptionsButton->onClick.AddListener([this] { OnTrainingButtonPressed(); });
    else
        Debug::Log("No button");
    if (jumper) {
        // Training has no audience to cheer or groan.
        if (auto* looks = jumper->GetComponent<JumperLooks>()) looks->crowdSounds = false;
        jumper->SetJumperStatisticsFromUserPreferences();
        // The Ref turns null once the controller is destroyed, so an event that comes late does
        // nothing.
        jumper->jumpFinished.Add([self = engine::Ref<TrainingController>(this)](const JumpResult&) {
            if (self) self->ShowJumpResult();
        });
    }
    TurnOffCrowdVisibility();
}

void TrainingController::InitializeGameRoom() {
    CreateJumper();
    CreateHill();
    CreateOverlay();
    CreateHillPointsIdicatiors();
}

void TrainingController::CreateOverlay() {
    CreateGameAndPausePanels();
    CreateTrainingOptionsButton();
    CreateTrainingOptionsPanel();
    CreateTrainingJumpSummaryPanel();
}

void TrainingController::CreateTrainingOptionsButton() {
    if (GameObject* button = engine::Instantiate("Overlay/UI_TrainingOptionsButton", gameCanvas ? gameCanvas->transform() : nullptr))
        button->setName("TrainingOptions");
}

void TrainingController::CreateTrainingOptionsPanel() {
    trainingPanel = engine::Instantiate("Overlay/UI_TrainingOptions");
    if (trainingPanel) trainingPanel->setName("UI_TrainingPanel");
}

void TrainingController::CreateTrainingJumpSummaryPanel() {
    // Without this panel `sumary` stays null and ShowJumpResult returns early. The canvas starts
    // switched off while the object itself is left as it was made.
    GameObject* panel = engine::Instantiate("UI/UI_JumpSummaryTraining");
    if (!panel) return;
    sumary = panel->GetComponentInChildren<JumpSummary>(true);
    if (auto* canvas = panel->GetComponent<engine::Canvas>()) canvas->setEnabled(false);
    panel->setName("UI_JumpSumaryTraining");
}

// Switches off the renderers and not the objects, so a search by name still finds them. It runs
// after the room is built, because the hill has to exist by then.
void TrainingController::TurnOffCrowdVisibility() {
    if (GameObject* crowd = GameObject::Find("Crowd"))
        for (auto* sprite : crowd->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->setEnabled(false);
    // The hill's drawn spectators stand apart from the crowd marker; their boards stay.
    if (GameObject* spectators = GameObject::Find("Spectators"))
        for (auto* sprite : spectators->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (sprite->gameObject()->name() == "People") sprite->setEnabled(false);
}

void TrainingController::Start() {
    bench = engine::FindObjectOfType<BenchController>();
    jumpQualityController = engine::FindObjectOfType<JumpQualityController>(true);
    AddResetButtonListener();
    // The hook may be unset, so it is tested before the call; the jumper is then left undressed.
    if (jumper && JumperDressing::Get().dressInPlayerSkins) JumperDressing::Get().dressInPlayerSkins(*jumper->gameObject());
    LoadInfoBars();
    ResetGamePlay();
}

void TrainingController::Update() {
    if (engine::Input::GetButtonUp(backButton) && !anyPanelActive) {
        anyPanelActive = true;
        // The base version is named outright, because the override below would return at once now
        // that anyPanelActive is true.
        GameController::OnBackButtonPressed();
    }
}

void TrainingController::OnBackButtonPressed() {
    if (anyPanelActive) return;
    anyPanelActive = true;
    GameController::OnBackButtonPressed();
}

void TrainingController::OnTrainingButtonPressed() {
    if (!trainingPanel) return;
    auto* animator = trainingPanel->GetComponent<engine::Animator>();
    // Tested before PauseGame, or the game would stand paused with no panel sliding in.
    if (!animator) {
        Debug::Log("Error occurred on training button pressed in training room.");
        return;
    }
    PauseGame();
    anyPanelActive = true;
    animator->SetTrigger("Apear");
    AudioController::instance()->StopAllSounds();
}

void TrainingController::OnGameResume() {
    AudioController::instance()->Play("snd_button");
    anyPanelActive = false;
    GameController::OnGameResume();
}

void TrainingController::OnGameResumeWithStateReset() {
    AudioController::instance()->Play("snd_button");
    anyPanelActive = false;
    OnGameResume();
    // Resuming comes first, so the new jump is set up after the pause has been lifted.
    ResetGamePlay();
}

void TrainingController::ShowJumpResult() {
    Debug::Log("Showing jump result");
    if (!sumary || !jumper) return;
    // Keep this order: the jumper's jumpStrength fills the parameter called jumpQuality, and its
    // jumpQuality the one called flightStability. Hill size and K-point are the fixed 200 and 200,
    // not the values Awake read for the hill.
    sumary->SummarizeJump(jumper->jumpStrength(), jumper->jumpQuality(), jumper->landType, pointsHillSize, pointsK,
                          jumper->jumpDistance());
}

void TrainingController::Register() {
    // Templates are made when the scene loads: the hills need the data folder, set after start-up.
    engine::Engine::RegisterScene(sceneName, [] {
        RegisterTemplates();
        PracticeTemplates::Register();
        BuildSceneBase(true);
        GameObject* object = GameObject::Create("TrainingController");
        // Inactive until the line sprites are set, so that Awake, which builds the room, runs with
        // them in place.
        object->SetActive(false);
        object->AddComponent<TrainingController>()->SetLineSprites();
        object->SetActive(true);
    });
}
