// The summary after each training jump: distance, notes and points, a retry and the way out.
#pragma once
#include "jump/competition/JumpSummary.h"

class JumpSummaryTraining : public JumpSummary {
public:
    // Seconds of real time between the retry and the summary's canvas going off.
    float disableCanvasDelay = 1.4f;

    void Start() override;
    void SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize, int pointK,
                       float jumpLength) override;
    void OnResetButtonClicked();
    void OnExitButtonClicked();
    void OnPauseButtonClicked();

private:
    engine::Routine DisableCanvas();
};
