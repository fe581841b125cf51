/*
 * Turns a landing's timing value into a coloured verdict and a needle movement, switching the
 * banner's graphics on for the show and off when its animation ends.
 */
#include "jump/room/LandingQualityController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "jump/room/JumpQualityIndicator.h"

void LandingQualityController::Awake() {
    // The base call must come first: it finds the indicator that is given its bands below.
    QualityBanner::Awake();
    graphics = gameObject()->GetComponentsInChildren<engine::Graphic>(true);
    if (indicator)
        indicator->states = {{-0.1f, -1, -150, -280}, {0.1f, -0.1f, -30, 30}, {0.3f, 0.1f, 31, 100},
                             {0.5f, 0.3f, 101, 164}, {1, 0.5f, 281, 165}};
    Hide();
}

void LandingQualityController::Show() {
    for (engine::Graphic* g : graphics) g->setEnabled(true);
}

void LandingQualityController::Hide() {
    for (engine::Graphic* g : graphics) g->setEnabled(false);
}

void LandingQualityController::PlayQualityAnimation(float landingQuality) {
    Show();
    // The bounds are uneven: 0.5 is already too late, while 0.3f still gets the yellow verdict and
    // 0.1f the green one. The early check compares as double, so -0.1f, about -0.1000000015,
    // counts as too early.
    if (landingQuality >= 0.5f)
        Present(weakJumpToLate, "red");
    else if (static_cast<double>(landingQuality) < -0.1)
        Present(weakJumpToEarly, "red");
    else if (landingQuality > 0.3f)
        Present(goodJump, "orange");
    else if (landingQuality > 0.1f)
        Present(averageJump, "yellow");
    else
        Present(excellentJump, "green");
    if (indicator) indicator->PlayAnimation(landingQuality, 1);
}
