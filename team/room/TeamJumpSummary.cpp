/*
 * Turns one jump into the summary's texts, points and predicted place, then starts the panel's
 * entry animation. Nothing is stored in the standings here. The distance and points texts are more
 * than display: the next button reads them back as the member's result, so their format and choice
 * of field must fit that reader.
 */
#include "team/room/TeamJumpSummary.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/competition/CompetitionServices.h"
#include "team/Team.h"
#include "team/TeamGameInfo.h"

void TeamJumpSummary::SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize,
                                    int pointK, float jumpLength) {
    SetActiveElements(true, true);
    FindInfoTexts();
    if (!team) {
        engine::Debug::LogError("Team jump summary without a team competition");
        return;
    }
    PlayerScoreRef member = team->GetCurrentHumanPlayer();
    playerScore = member;
    SetInfo(NAME, member ? member->EntityName() : std::string());
    // Floored at zero for the place prediction.
    lastDistance = std::max(0.0f, jumpLength);
    secondSeries_ = team->roundType != RoundType::SERIES1;
    // In the second series the first distance comes from the member's stored row, and this jump
    // goes into the second field, which is where the next button looks then.
    if (secondSeries_) {
        SetInfo(DISTANCE1, DistanceText(member ? member->dist1 : 0, unit));
        SetInfo(DISTANCE2, DistanceText(jumpLength, unit));
        ShowGroups({true, false, true});
    } else {
        SetInfo(DISTANCE1, DistanceText(jumpLength, unit));
        ShowGroups({true, false, false});
    }
    // A fall adds nothing to the travelled distance.
    if (landType != LandType::FallDown) CompetitionServices::Current().AddTravelDistance(jumpLength);

    auto* calculator = notes ? notes->GetComponent<CalculateNotes>() : nullptr;
    if (!calculator) engine::Debug::LogError("Jump summary has no notes group");
    float counted = calculator ? calculator->calculateNotes(jumpQuality, flightStability, landType) : 0;
    // A very short jump can't cost points: -12.5 for distance plus 10 for notes gives 0, not -2.5.
    // In the second series the stored points are added next, so 118 and then 120.5 show as 238.5.
    totalPoints = std::max(0.0f, CalculateKPoints::getKPoints(hillSize, pointK, jumpLength) + counted);
    // Before the jump is stored the member's row still holds the first series' points alone.
    shownPoints = totalPoints + (secondSeries_ && member ? member->score : 0);
    SetInfo(POINTS, PointsText(shownPoints));
    if (calculator) calculator->showNotes();

    // Uses the sum shown, not this jump's points alone, because the place is predicted before the
    // jump is stored.
    playerPosition = team->PredictPosition(lastDistance, shownPoints);
    SetInfo(PLACE, std::to_string(playerPosition));
    if (auto* animator = GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Enter");
    StartCoroutine(Emotion(playerPosition));
}
