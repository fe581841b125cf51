/*
 * Shows the scored result of a practice jump and offers retry, exit and pause. Start ties the
 * panel's buttons to their handlers by name. A retry starts the exit animation, has the training
 * controller reset the jump and leaves a timed routine to switch the canvas off, which the next
 * summary cancels.
 */
#include "jump/practice/JumpSummaryTraining.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "jump/room/GameRoomServices.h"
#include "jump/practice/TrainingController.h"

namespace {
TrainingController* Training() { return engine::FindObjectOfType<TrainingController>(); }
}  // namespace

void JumpSummaryTraining::Start() {
    JumpSummary::Start();
    BindButton("Retry", [this] { OnResetButtonClicked(); });
    BindButton("LeaveTraining", [this] { OnExitButtonClicked(); });
}

void JumpSummaryTraining::SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize,
                                        int pointK, float jumpLength) {
    // A retry's pending switch-off must not hide this summary.
    StopAllCoroutines();
    SummarizePracticeJump(jumpQuality, flightStability, landType, hillSize, pointK, jumpLength, {true, false, false});
}

void JumpSummaryTraining::OnResetButtonClicked() {
    if (auto* animator = GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Exit");
    StartCoroutine(DisableCanvas());
    if (TrainingController* training = Training()) training->OnGameResumeWithStateReset();
}

void JumpSummaryTraining::OnExitButtonClicked() {
    engine::Debug::Log("Exit");
    GameRoomServices::ChangeScene("MainMenu");
}

void JumpSummaryTraining::OnPauseButtonClicked() {
    if (TrainingController* training = Training()) training->OnBackButtonPressed();
}

// The wait runs in real time, so a paused or slowed game can't hold it up. The default of 1.4 s
// leaves the "Exit" animation time on screen before the canvas goes.
engine::Routine JumpSummaryTraining::DisableCanvas() {
    co_await engine::WaitForSecondsRealtime(disableCanvasDelay);
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
    SetActiveElements(false, true);
}
