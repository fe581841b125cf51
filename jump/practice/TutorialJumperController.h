// The tutorial's jumper: a jumper that stops before the edge, in the air and above the slope until
// the player makes the gesture each lesson teaches.
#pragma once
#include "engine/runtime/Math.h"
#include "jump/jumper/JumperController.h"
#include "jump/practice/TutorialState.h"

class TutorialController;

class TutorialJumperController : public JumperController {
public:
    engine::Ref<TutorialController> tutorialController;
    TutorialState tutorialState = TutorialState::OnBentchTutorial;
    engine::Ref<SkiHillController> skiHillController;
    engine::Vector2 skiHillPerfectPosition;
    float onRoadTutorialDistance = 15;
    bool isAirTutorialActive = false;
    bool overrideBaseUpdate = false;
    bool isLandingTutorialActive = false;
    bool inroadTutorialOverlayApeared = false;
    float tutorialAngleDistance = 0;
    // Seconds of flight before the flight lesson stops the jumper.
    float airTutorialDelay = 1.5f;
    // How far below the jumper the ground must be for the landing lesson to begin.
    float landingTutorialHeight = 4;

    void Start() override;
    void Update() override;

    void OnControllLanding() override;
    void OnSkiController(float jumpTimeWsp) override;
    void OnStartSkiController() override;
    void OnControllCharacterInAir(float mouseDistance) override;

    void OnTutorialControll();
    void OnInroadTutorialController();
    void OnAirTutorialController();
    void OnLandingTutorial();
    void OnAirTutorialEnd();
    void AllowLandingTutorial();
    void ClampMaxAngleInTutorial();
    float getFormatedAngleWithSign() const;

private:
    engine::Routine StartInroadTutorial();
    engine::Routine StartOnAirTutorial();
    engine::Routine OnLandingTutorialCorutine();
    void Hold();
    engine::Vector2 heldVelocity_;
    engine::Vector2 heldGravity_;
};
