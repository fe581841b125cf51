/*
 * Turns one jump into three lessons by holding the jumper at the take-off, in the air and above
 * the landing until the player makes the right move. tutorialState says which lesson is due, and
 * Update runs its step before the base class's. The air and landing lessons are coroutines that
 * store velocity and gravity, set gravity to zero, wait for a flag to clear and then put both
 * back. Meanwhile overrideBaseUpdate keeps the base Update out. Both use the same held fields, so
 * one has to restore them before the other begins.
 */
#include "jump/practice/TutorialJumperController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "jump/hill/SkiHillController.h"
#include "jump/practice/TutorialController.h"

using engine::Physics2D;
using engine::Vector2;

void TutorialJumperController::Start() {
    JumperController::Start();
    tutorialController = engine::FindObjectOfType<TutorialController>();
    skiHillController = engine::FindObjectOfType<SkiHillController>();
    if (skiHillController) skiHillPerfectPosition = skiHillController->getSlopPerfectPoint();
    engine::Debug::Log("PERFECT: (" + engine::Culture::FloatToString(skiHillPerfectPosition.x) + ", " +
                       engine::Culture::FloatToString(skiHillPerfectPosition.y) + ")");
}

void TutorialJumperController::Update() {
    OnTutorialControll();
    if (!overrideBaseUpdate) JumperController::Update();
    if (jumperState == JumperState::OnAir) ClampMaxAngleInTutorial();
}

void TutorialJumperController::OnTutorialControll() {
    switch (tutorialState) {
        case TutorialState::OnInroadTutorial: OnInroadTutorialController(); break;
        case TutorialState::OnAirTutorial: OnAirTutorialController(); break;
        case TutorialState::OnLandingTutorial: OnLandingTutorial(); break;
        default: break;
    }
}

void TutorialJumperController::Hold() {
    if (rgBody) rgBody->setVelocity({0, 0});
}

void TutorialJumperController::OnInroadTutorialController() {
    if (jumperState != JumperState::OnInroad || !rgBody) return;
    float a = std::fabs(getPosition().x - skiHillPerfectPosition.x);
    if (a >= onRoadTutorialDistance) return;
    if (!inroadTutorialOverlayApeared) {
        inroadTutorialOverlayApeared = true;
        if (tutorialController) tutorialController->ShowOnRoadTutorialOverlay();
    }
    // Full speed is halved from 15 m out to 7.5 m, then falls to nothing at the ideal point.
    float slow = std::max(0.5f, std::min(1.0f, (onRoadTutorialDistance - a) / onRoadTutorialDistance));
    // At a quarter of the distance from the point, slow is 0.75 and the speed 32 * 0.25 = 8; from
    // half the distance outwards the floor of 0.5 keeps it at 16. It is set anew on each update,
    // so the slope can't speed the jumper up again.
    rgBody->setVelocity({32 * (1 - slow), 0});
    if (a < 1) Hold();
}

void TutorialJumperController::OnSkiController(float /*jumpTimeWsp*/) {
    // A take-off counts only once the lesson has braked the jumper to 2 or less; earlier attempts
    // are dropped.
    if (tutorialState != TutorialState::OnInroadTutorial || getVelocity().x > 2) return;
    tutorialState = TutorialState::OnAirTutorial;
    engine::Debug::Log("OVERIDE");
    if (tutorialController) tutorialController->HideOnRoadTutorialOverlay();
    // Gives back the run-in speed before the base class handles the jump, which would otherwise
    // start from a near standstill.
    if (rgBody) rgBody->setVelocity({32, 0});
    // The lesson teaches where, not when: the timing always counts as perfect.
    JumperController::OnSkiController(1);
    if (tutorialController) tutorialController->OnJumperJump();
    StartCoroutine(StartOnAirTutorial());
}

void TutorialJumperController::OnStartSkiController() {
    engine::Debug::Log("Start override");
    JumperController::OnStartSkiController();
    StartCoroutine(StartInroadTutorial());
}

void TutorialJumperController::OnControllCharacterInAir(float mouseDistance) {
    // Adds up movement in both directions while the air lesson holds the jumper: 20 degrees one
    // way and 11 back make 31, enough to pass the 30 that ends the lesson.
    if (isAirTutorialActive) tutorialAngleDistance += std::fabs(mouseDistance) * pixelToAngle;
    JumperController::OnControllCharacterInAir(mouseDistance);
    ClampMaxAngleInTutorial();
}

// Landing input is ignored until the landing lesson holds the jumper. Clearing the flag then lets
// OnLandingTutorialCorutine go on and restore the flight.
void TutorialJumperController::OnControllLanding() {
    if (!isLandingTutorialActive) return;
    isLandingTutorialActive = false;
    tutorialState = TutorialState::TutorialPassed;
    JumperController::OnControllLanding();
}

// Waits for a speed above 2.1, just over the limit of 2 in OnSkiController, so a jumper still
// slowly setting off can't take off at once.
engine::Routine TutorialJumperController::StartInroadTutorial() {
    while (getVelocity().x <= 2.1f) co_await engine::NextFrame{};
    tutorialState = TutorialState::OnInroadTutorial;
}

engine::Routine TutorialJumperController::StartOnAirTutorial() {
    co_await engine::WaitForSeconds(airTutorialDelay);
    // A jump that ended before the lesson began must not leave the world without gravity.
    if (jumperState != JumperState::OnAir) co_return;
    Vector2 v = getVelocity();
    // Only half the vertical speed is kept, so a flight at (30, -4) goes on after the lesson at
    // (30, -2).
    heldVelocity_ = {v.x, v.y * 0.5f};
    heldGravity_ = Physics2D::gravity();
    Physics2D::setGravity({0, 0});
    if (tutorialController) tutorialController->ShowOnAirTutorialOverlay();
    overrideBaseUpdate = true;
    isAirTutorialActive = true;
    tutorialAngleDistance = 0;
    while (isAirTutorialActive) co_await engine::NextFrame{};
    overrideBaseUpdate = false;
    if (tutorialController) tutorialController->HideOnAirTutorialOverlay();
    Physics2D::setGravity(heldGravity_);
    if (rgBody) rgBody->setVelocity(heldVelocity_);
}

void TutorialJumperController::OnAirTutorialController() {
    if (!isAirTutorialActive) return;
    Hold();
    if (tutorialAngleDistance > 30) OnAirTutorialEnd();
}

void TutorialJumperController::OnAirTutorialEnd() {
    tutorialState = TutorialState::OnLandingTutorial;
    isAirTutorialActive = false;
}

void TutorialJumperController::OnLandingTutorial() {
    if (isLandingTutorialActive)
        Hold();
    else
        AllowLandingTutorial();
}

void TutorialJumperController::AllowLandingTutorial() {
    // The ray follows the jumper's own down and so tilts with the body. A hit within
    // landingTutorialHeight starts the lesson; until then each update tries again.
    engine::Vector3 down = transform()->TransformDirection({0, -1, 0});
    if (Physics2D::Raycast(getPosition(), {down.x, down.y}, landingTutorialHeight, layerMask))
        StartCoroutine(OnLandingTutorialCorutine());
}

engine::Routine TutorialJumperController::OnLandingTutorialCorutine() {
    heldVelocity_ = getVelocity();
    heldGravity_ = Physics2D::gravity();
    Physics2D::setGravity({0, 0});
    if (tutorialController) tutorialController->ShowOnLandingTutorialOverlay();
    overrideBaseUpdate = true;
    isLandingTutorialActive = true;
    while (isLandingTutorialActive) co_await engine::NextFrame{};
    overrideBaseUpdate = false;
    if (tutorialController) tutorialController->HideOnLandingTutorialOverlay();
    Physics2D::setGravity(heldGravity_);
    if (rgBody) rgBody->setVelocity(heldVelocity_);
}

// Gives angles of 180 and more as negative ones: 350 becomes -10. Without this the clamp below
// would take 350 for a tilt beyond 30 and swing the jumper over to 30.
float TutorialJumperController::getFormatedAngleWithSign() const {
    float z = transform()->eulerZ();
    return z < 180 ? z : z - 360;
}

void TutorialJumperController::ClampMaxAngleInTutorial() {
    transform()->setEulerZ(std::clamp(getFormatedAngleWithSign(), -30.0f, 30.0f));
}
