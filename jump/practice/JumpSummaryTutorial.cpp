/*
 * Shows the practice summary after the tutorial jump; the one button bound here leaves for the
 * main menu, so there is no retry that would have to reset the jump.
 */
#include "jump/practice/JumpSummaryTutorial.h"

#include "jump/room/GameRoomServices.h"

void JumpSummaryTutorial::Start() {
    JumpSummary::Start();
    BindButton("LeaveTraining", [this] { OnExitButtonClicked(); });
}

void JumpSummaryTutorial::SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize,
                                        int pointK, float jumpLength) {
    SummarizePracticeJump(jumpQuality, flightStability, landType, hillSize, pointK, jumpLength, {true, false, true});
}

void JumpSummaryTutorial::OnExitButtonClicked() { GameRoomServices::ChangeScene("MainMenu"); }
