// The jump summary in the team layout: the member's name, distances, points and the team's place.
#pragma once
#include <memory>

#include "jump/competition/JumpSummary.h"

class TeamGameInfo;

class TeamJumpSummary : public JumpSummary {
public:
    std::shared_ptr<TeamGameInfo> team;
    // The member's points as the summary shows them (both series counted once).
    float shownPoints = 0;

    void SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize, int pointK,
                       float jumpLength) override;
};
