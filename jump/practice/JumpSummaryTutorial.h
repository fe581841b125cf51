// The summary after the tutorial jump: distance, notes and points, and the way to the main menu.
#pragma once
#include "jump/competition/JumpSummary.h"

class JumpSummaryTutorial : public JumpSummary {
public:
    void Start() override;
    void SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize, int pointK,
                       float jumpLength) override;
    void OnExitButtonClicked();
};
