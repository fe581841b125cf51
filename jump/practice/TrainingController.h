// The controller of the scene "TrainingScene": free jumps on the chosen hill with no competition,
// a wind the player sets by hand, and a summary after each jump scored on a fixed hill.
#pragma once
#include "jump/room/GameController.h"

namespace engine {
class Button;
}
class JumpSummary;

class TrainingController : public GameController {
public:
    static constexpr const char* sceneName = "TrainingScene";
    // Hill size and K-point every training jump is scored on, whatever the hill shown.
    static constexpr int pointsHillSize = 200;
    static constexpr int pointsK = 200;
    // Registers the scene and the templates it builds from.
    static void Register();

    engine::Ref<engine::GameObject> trainingPanel;
    engine::Button* trainingOptionsButton = nullptr;
    engine::Ref<JumpSummary> sumary;
    bool anyPanelActive = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitializeGameRoom();
    void CreateOverlay();
    void CreateTrainingOptionsButton();
    void CreateTrainingOptionsPanel();
    void CreateTrainingJumpSummaryPanel();
    void TurnOffCrowdVisibility();
    void OnTrainingButtonPressed();
    void OnBackButtonPressed() override;
    void OnGameResume() override;
    void OnGameResumeWithStateReset();
    void ShowJumpResult();
};
