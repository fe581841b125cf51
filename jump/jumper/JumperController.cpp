/*
 * Runs one jump as a state machine: bench, in-run, air, landing, then landed or control lost.
 * Input calls move it from the bench to the landing command, while Update and ground contacts
 * detect the touchdown or the fall. The body is kinematic except between take-off and the end of
 * the flight, when FixedUpdate adds wind, lift and drag. The result goes out through jumpFinished,
 * from LoseControl after a fall or from OnCrowdReach after a ride-out. ResetJumperState must run
 * before the next jump, because it clears the one-time take-off push and the landing permission.
 */
#include "jump/jumper/JumperController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/save/UserPreferences.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/room/CameraController.h"
#include "jump/hill/JumpLayers.h"
#include "jump/room/JumpSceneController.h"
#include "jump/jumper/JumperInputController.h"
#include "jump/jumper/JumperPhysicOverride.h"
#include "jump/jumper/JumperPresentation.h"
#include "jump/jumper/JumperRotationController.h"
#include "jump/jumper/JumperShadowController.h"
#include "jump/jumper/JumperStatistics.h"
#include "jump/hill/SkiHillController.h"
#include "jump/jumper/SkisRotationController.h"
#include "jump/hill/WindController.h"

using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
constexpr float kDegToRad = 0.017453292f;
// The take-off starts the tilt sampling under this name so that the landing command can stop that
// one routine and leave the others running.
constexpr const char* kQualityRoutine = "CheckJumpQuality";

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// F of the landing bands: where v lies between lo and hi, held to 0..1.
float Fraction(float v, float lo, float hi) { return Mathf::Clamp01((v - lo) / (hi - lo)); }

// Levels above the cap add nothing: with a cap of 10, level 12 gives the same value as level 10.
float StatisticValue(const char* name, int level, int cap) {
    JumperStatistic s = JumperStatistics::GetStatistic(name, false);
    return s.initial + static_cast<float>(std::min(cap, level)) * s.ratio;
}

// A float as the decimal of at most 7 significant digits it reads as.
double SevenDigits(float value) {
    char text[32];
    // Drops float noise before the distance is rounded: 100.2499924 becomes 100.25. Seven digits
    // with sign, point and exponent fit easily in the buffer.
    auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 7).ptr;
    double out = 0;
    std::from_chars(text, end, out);
    return out;
}
}  // namespace

void JumperController::Awake() {
    // Comes first because the mask and both layer numbers below are looked up by name.
    JumpLayers::Register();
    layerMask = engine::LayerMask::GetMask({JumpLayers::inrunName, JumpLayers::slopeName});
    skiLayer = engine::LayerMask::NameToLayer(JumpLayers::inrunName);
    slopeLayer = engine::LayerMask::NameToLayer(JumpLayers::slopeName);
    rgBody = GetComponent<engine::Rigidbody2D>();
    if (rgBody) rgBody->setIsKinematic(true);
    jumperState = JumperState::OnStartBeam;
    gameObject()->AddComponent<JumperShadowController>();
    cameraController = engine::FindObjectOfType<CameraController>();
}

void JumperController::Start() { FindPartners(); }

// Partners missing from the scene leave their references empty, which is why the rest of the class
// tests them before use. ResetJumperState calls this again if the physics override has not been
// found yet.
void JumperController::FindPartners() {
    slopeController = engine::FindObjectOfType<SkiHillController>();
    windController = engine::FindObjectOfType<WindController>();
    skiHillEnd = engine::FindObjectOfType<SkiHillEnd>();
    gameController = engine::FindObjectOfType<JumpSceneController>();
    skisRotationController = GetComponent<SkisRotationController>();
    jumperRotationController = GetComponent<JumperRotationController>();
    jumperPhysicOverride = GetComponent<JumperPhysicOverride>();
    inputController = GetComponent<JumperInputController>();
    presentation = GetComponent<JumperPresentation>();
    if (!cameraController) cameraController = engine::FindObjectOfType<CameraController>();
}

void JumperController::PlaySound(const char* clip, bool loop, bool multipleScenes) {
    if (presentation) presentation->PlaySound(clip, loop, multipleScenes);
}

void JumperController::StopSound(const char* clip) {
    if (presentation) presentation->StopSound(clip);
}

float JumperController::tilt() const {
    float angle = transform()->eulerZ();
    // Folds the angle so that both leaning directions count alike: a rotation of -11, read as 349,
    // gives 11.
    return angle < 180 ? angle : 360 - angle;
}

float JumperController::AngleModifier(float a) {
    // The fourth power of the cosine peaks at 1 for an angle of 0.1919 and is about 0.93 at 0.
    // Capping the argument at a quarter turn holds the result near zero for steeper angles, where
    // the even power would otherwise rise again.
    float c = std::cos(std::min(a - 0.1919f, 1.5707964f));
    return c * c * c * c;
}

Vector2 JumperController::getVelocity() const { return rgBody ? rgBody->velocity() : Vector2{}; }
Vector2 JumperController::getPosition() const { return Flat(transform()->position()); }

// Gives 1 for a take-off beyond the perfect point, and -1 for one at or before it or when there is
// no hill.
int JumperController::jumpQualitySign() const {
    if (!slopeController) return -1;
    return takeOffPosition_.x > slopeController->getSlopPerfectPoint().x ? 1 : -1;
}

// A press is worth the same at any frame rate: the body moved along the in-run at its velocity
// from the last physics step, so the position at the press's moment lies on that line.
Vector2 JumperController::JudgedTakeOffPosition() const {
    Vector2 here = getPosition();
    if (takeOffCommandTime_ < 0 || !rgBody) return here;
    double stepTime = engine::Time::fixedTime();
    // A press from long ago (a paused game, a stalled frame) counts from one step back at most.
    double at = std::clamp(takeOffCommandTime_, stepTime - engine::Time::fixedDeltaTime(), engine::Time::time());
    // The offset may be negative: at 25 units per second, a press 0.01 s before the last step is
    // judged 0.25 units further back, and one after the step further ahead.
    return here + rgBody->velocity() * static_cast<float>(at - stepTime);
}

void JumperController::Update() {
    switch (jumperState) {
        case JumperState::OnInroad: {
            // The in-run speed is the speed at the edge: past it without a take-off it stops counting.
            if (!skiHillEnd || transform()->position().x <= skiHillEnd->transform()->position().x)
                onInroadSpeed_ = getVelocity().magnitude();
            // The distance is recorded on leaving the bench; testing it also keeps the division
            // below from dividing by zero.
            if (skiHillEnd && onBenchDistance > 0) {
                float t = Mathf::Clamp01(Vector3::Distance(skiHillEnd->transform()->position(), transform()->position()) /
                                         onBenchDistance);
                // The fraction falls from 1 at the bench to 0 at the edge, so the cutoff climbs
                // from 144 to 6740; halfway it is 3442.
                if (presentation) presentation->SetInrunSoundCutoff(6740 + (144 - 6740) * t);
            }
            break;
        }
        case JumperState::OnAir: OnAirFrame(); break;
        case JumperState::Landing: TouchdownTest(); break;
        default: break;
    }
}

// Forces belong to the physics step, so the flight does not depend on the frame rate.
void JumperController::FixedUpdate() {
    if (jumperState == JumperState::OnAir) AddFlightForces();
}

void JumperController::AddFlightForces() {
    if (!rgBody) return;
    float t = tilt();
    Vector2 v = rgBody->velocity();
    if (windController) {
        float speed = windController->windSpeed * 3.6f;
        // The push follows the wind's direction only, since the vector is normalized, and grows
        // with the square of the speed: twice the wind pushes four times as hard.
        rgBody->AddForce(windController->windDirection.normalized() * airForceScale * CxValue * AirDensity * BodyArea *
                         speed * speed * AngleModifier(t * kDegToRad));
    }
    // A take-off strength of 0.2 or less gets no lift at all; above that the factor runs from just
    // over 0.8 up to 1, for example 0.9 at strength 0.6.
    float k = jumpStrength_ > 0.2f ? 0.25f * jumpStrength_ + 0.75f : 0;
    float vy = v.y * 3.6f;
    // The vertical speed is squared, so this force points up whether the jumper rises or sinks.
    rgBody->AddForce(Vector2{0, 1} * CxValue * 0.5f * AirDensity * BodyArea * vy * vy *
                     AngleModifier(t * 1.25f * kDegToRad) * carryForceScale * k);
    float vx = v.x * 3.6f;
    // Drag works against forward flight and is least at the best angle: the last factor is 0.75
    // when the modifier is 1 and 1.75 when it is 0.
    rgBody->AddForce(Vector2{-1, 0} * CxValue * 0.5f * AirDensity * BodyArea * vx * vx * 0.35f * airSlowingForceScale *
                     (1 - AngleModifier(t * 1.5f * kDegToRad) + 0.75f));
}

void JumperController::OnAirFrame() {
    if (windController) {
        // A wind with an upward part turns the body counterclockwise, one with a downward part
        // clockwise. At wind speed 2 and maxAngleChange 0.25 that is half a degree per second,
        // which the player has to balance through OnControllCharacterInAir.
        float s = std::fabs(WindController::getAngleFromVector2(windController->windDirection)) <= 90 ? 1.0f : -1.0f;
        transform()->setEulerZ(transform()->eulerZ() +
                               s * maxAngleChange * windController->windSpeed * engine::Time::deltaTime());
    }
    // LoseControl disables this component and leaves the OnAir state, so this branch runs once per
    // flight.
    if (tilt() > maxAngleToLostControll) {
        StopSound("taking_speed");
        PlaySound("only_scream", false, true);
        if (presentation) presentation->FallSounds();
        LoseControl();
    }
}

void JumperController::OnStartSkiController() {
    // A repeated start command has no effect once the jumper has left the bench.
    if (jumperState != JumperState::OnStartBeam) return;
    PlaySound("start_jump", false, true);
    jumperState = JumperState::OnInroad;
    if (jumperRotationController) jumperRotationController->setEnabled(true);
    if (presentation) presentation->LeaveBench();
    if (cameraController) cameraController->SetIncreaseCameraAnimation();
    PlaySound("taking_speed", true, true);
    if (presentation) presentation->SetInrunSoundCutoff(144);
    if (skiHillEnd) onBenchDistance = Vector3::Distance(transform()->position(), skiHillEnd->transform()->position());
    if (gameController) gameController->OnJumperLeaveBench();
    if (rgBody) rgBody->setVelocity({onLeaveBenchInitialVelocity, 0});
}

// Take-off: hands the body from the in-run's guidance to the physics engine, gives it one push
// scaled by strength, and starts the routines that time the flight. Accepted only during the
// in-run.
void JumperController::OnSkiController(float jumpTimeWsp) {
    if (jumperState != JumperState::OnInroad) return;
    if (jumperPhysicOverride) jumperPhysicOverride->setEnabled(false);
    if (jumperRotationController) jumperRotationController->setEnabled(false);
    transform()->setLocalEulerZ(-11);
    if (skisRotationController) skisRotationController->startSkisRotaion();

    if (rgBody) {
        // The velocity is saved and written back around the switch to a dynamic body, so the
        // in-run speed carries over into the flight.
        Vector2 v = rgBody->velocity();
        rgBody->setIsKinematic(false);
        rgBody->setVelocity(v);
    }
    // The push is given once per jump; forceAdded stays set until ResetJumperState.
    if (!forceAdded && rgBody) {
        takeOffPosition_ = JudgedTakeOffPosition();
        float ratio = slopeController ? slopeController->getJumpRatioFromPosition(takeOffPosition_) : 0;
        // Strength is the position's ratio times the caller's timing factor, held to 0..1, and it
        // later decides the lift in AddFlightForces too.
        jumpStrength_ = Mathf::Clamp01(ratio * jumpTimeWsp);
        float g = engine::Physics2D::gravity().y;
        // Dividing the weight by jumpTime makes this a short kick whose speed change does not
        // depend on mass. With gravity -9.81, a 0.02 s step, full strength and a scale of 0.25 it
        // adds about 2.45 upward and 0.98 forward.
        rgBody->AddForce(Vector2{0.4f, 1} * (-rgBody->mass() * g / jumpTime) * jumpStrength_ * onJumpMaxForceScale);
        forceAdded = true;
        StartCoroutine(LimitVelocityAfterJump());
    }
    // Cleared so that an old press time cannot shift the next take-off.
    takeOffCommandTime_ = -1;
    if (presentation) presentation->TakeOff(jumpStrength_);
    jumperState = JumperState::OnAir;
    StopSound("taking_speed");
    PlaySound("flight", true, false);
    StartCoroutine(GetControll());
    StartCoroutine(kQualityRoutine, CheckJumpQuality());
    if (gameController) gameController->OnJumperJump();
}

engine::Routine JumperController::LimitVelocityAfterJump() {
    // The push shows up in the velocity only after a physics step, so the cap has to wait for one.
    co_await engine::WaitForFixedUpdate{};
    if (!rgBody) co_return;
    Vector2 v = rgBody->velocity();
    // Only upward speed is limited; forward speed and sinking stay as they are.
    if (v.y > maxYVelocityAfterJump) rgBody->setVelocity({v.x, maxYVelocityAfterJump});
}

engine::Routine JumperController::GetControll() {
    co_await engine::WaitForSeconds(timeToGetControll);
    // Until this delay has passed, landing commands are ignored and touching the in-run does not
    // count as a fall.
    canLand = true;
}

engine::Routine JumperController::CheckJumpQuality() {
    jumpQuality_ = 0;
    for (;;) {
        co_await engine::WaitForSeconds(jumpQualityCheckRatio);
        if (jumperState == JumperState::Landed) co_return;
        // A running mean in which the newest tilt weighs half: from 0, samples of 10 and 20 give 5
        // and then 12.5. A steadier, flatter flight therefore gives a lower number.
        jumpQuality_ = (jumpQuality_ + tilt()) * 0.5f;
    }
}

void JumperController::OnControllCharacterInAir(float mouseDistance) {
    // With pixelToAngle at 0.25, a movement of 40 turns the body by 10 degrees.
    transform()->setLocalEulerZ(transform()->localEulerZ() + pixelToAngle * mouseDistance);
}

// Judges the landing at the moment of the command, not at the touchdown: the distance to the
// ground along the body's own downward axis picks the band. The outcome is stored in the landing
// fields and waits for TouchdownTest.
void JumperController::OnControllLanding() {
    if (!canLand) return;
    StopCoroutine(kQualityRoutine);
    Vector2 down = Flat(transform()->TransformDirection({0, -1, 0}));
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(getPosition(), down, maxLandDistance, layerMask);
    if (skisRotationController) skisRotationController->stopSkisRotation();
    jumperState = JumperState::Landing;
    if (jumperRotationController) jumperRotationController->setEnabled(true);
    // With no ground within maxLandDistance the huge value misses every band, so the fall set up
    // below stands.
    float d = hit ? Vector2::Distance(getPosition(), hit.point) : std::numeric_limits<float>::max();

    canLandSafe = false;
    onLandingQualityPercent_ = -1;
    landType = LandType::FallDown;
    landQuality = 0;
    // Choosing a band is what makes the landing safe. The percent drops from band to band as the
    // distance grows: with the default limits, 3 units lies halfway through the 2 to 4 band and
    // gives 0.5 * 0.2 + 0.3 = 0.4.
    auto band = [&](LandType type, float quality, float percent) {
        canLandSafe = true;
        landType = type;
        landQuality = quality;
        onLandingQualityPercent_ = percent;
    };
    // A command given too close to the ground stays a fall; only the percent changes, to mark it
    // as late rather than early.
    if (d < minimalLandingDistance) {
        onLandingQualityPercent_ = 1;
    } else if (d < maxWeakLandfallDistance) {
        band(LandType::LandfallWeak, 0.7f, Fraction(d, minimalLandingDistance, maxWeakLandfallDistance) * 0.5f + 0.5f);
    } else if (d < maxLandfallDistance) {
        band(LandType::Landfall, 0.8f, Fraction(d, maxWeakLandfallDistance, maxLandfallDistance) * 0.2f + 0.3f);
    } else if (d < maxWeakTelemarDistance) {
        band(LandType::TelemarkWeak, 0.9f, Fraction(d, maxLandfallDistance, maxWeakTelemarDistance) * 0.2f + 0.1f);
    } else if (d < maxTelemarkDistance) {
        band(LandType::Telemark, 1, Fraction(d, maxWeakTelemarDistance, maxTelemarkDistance) * 0.2f - 0.1f);
    } else if (d <= maxLandDistance) {
        // Very early, yet still safe: the jumper stays up but gets a quality of 0, with a percent
        // from -0.4 down to -1.
        band(LandType::Landfall, 0, Fraction(d, maxTelemarkDistance, maxLandDistance) * -0.6f - 0.4f);
    }
    StopSound("taking_speed");
    if (presentation) presentation->LandingAnimation(landType);
}

// Looks straight down, whatever the body's tilt, and waits until the ground is nearer than
// toLandDistance. Both outcomes leave the Landing state, so one jump is measured here once.
void JumperController::TouchdownTest() {
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(getPosition(), {0, -1}, 1, layerMask);
    if (!hit || hit.distance >= toLandDistance) return;
    // Has to come before LoseControl, which sends the result out.
    MeasureDistance();
    StopSound("taking_speed");
    PlaySound("landing", false, true);
    // Coming down on the in-run is a fall even when the landing command was judged safe.
    if (canLandSafe && hit.layer() != skiLayer)
        Landed();
    else
        LoseControl();
}

// Starts the ride-out. The jump is not over yet: jumpFinished is raised later, in OnCrowdReach.
void JumperController::Landed() {
    if (skisRotationController) skisRotationController->stopSkisRotation();
    jumperState = JumperState::Landed;
    if (rgBody) rgBody->setIsKinematic(true);
    if (jumperPhysicOverride) jumperPhysicOverride->setEnabled(true);
    // The full speed is turned into forward speed, so a velocity of (20, -15) rides on at 25.
    if (rgBody) rgBody->setVelocity({rgBody->velocity().magnitude(), 0});
    if (presentation) presentation->Landed(landQuality);
    if (gameController) gameController->OnPlayerLanded();
    StopSound("flight");
}

// Measures the straight line from the hill's end to the body, in half-metre steps. Landing at or
// before the edge counts as 0.
void JumperController::MeasureDistance() {
    landPosition = getPosition();
    jumpDistance_ = 0;
    if (skiHillEnd) {
        Vector2 edge = Flat(skiHillEnd->transform()->position());
        if (landPosition.x > edge.x) {
            double straight = SevenDigits(Vector2::Distance(edge, landPosition));
            // Ties go to the even half step: 100.25 doubles to 200.5 and becomes 100, while 100.75
            // doubles to 201.5 and becomes 101.
            jumpDistance_ = static_cast<float>(Mathf::RoundHalfEven(straight * 2) / 2);
        }
    }
    engine::Debug::Log("Gratulacje, skoczyłeś na  odległość: " + engine::Culture::FloatToString(jumpDistance_));
}

// Ends the jump as a fall. The result is raised from here, so a caller that wants a distance in it
// must call MeasureDistance first; a tumble in the air does not, and reports the 0 left by the
// reset.
void JumperController::LoseControl() {
    if (presentation && rgBody) {
        // The limbs fly on a little faster and bounce up off the slope.
        engine::Vector2 v = rgBody->velocity();
        // For example (20, -10) becomes (22, 8) for the limbs; when Fall returns true, the
        // jumper's own body stops where it is.
        if (presentation->Fall({v.x * 1.1f, v.y * -0.8f})) rgBody->setVelocity({0, 0});
    }
    if (rgBody) rgBody->setIsKinematic(true);
    jumperState = JumperState::OnControllLost;
    landType = LandType::FallDown;
    // Stops Update and FixedUpdate, and with them the flight forces, until the jumper is reset or
    // enabled again.
    setEnabled(false);
    if (cameraController && !boneToFollowOnRagdoll.empty())
        if (engine::Transform* bone = transform()->Find(boneToFollowOnRagdoll))
            cameraController->target = bone->gameObject();
    if (jumperPhysicOverride) jumperPhysicOverride->setEnabled(false);
    jumpFinished.Invoke(result());
    StopSound("flight");
}

void JumperController::OnGroundColliderEnter(engine::Collider2D& collider) {
    // After a landing or a fall further contacts are ignored, so one jump cannot fail twice.
    if (jumperState != JumperState::OnInroad && jumperState != JumperState::OnAir && jumperState != JumperState::Landing)
        return;
    int layer = collider.layer();
    // During Landing, contact with the slope is left to TouchdownTest, which knows whether the
    // landing was judged safe.
    if (layer == slopeLayer && jumperState != JumperState::Landing) {
        MeasureDistance();
        LoseControl();
        onLandingQualityPercent_ = 1;
        if (gameController) gameController->OnPlayerLanded();
        StopSound("taking_speed");
        PlaySound("fail", false, true);
        if (presentation) presentation->FallSounds();
        if (engine::Engine::HasTemplate("UI/UI_BadLandingPanel")) engine::Instantiate("UI/UI_BadLandingPanel");
    } else if (jumperState != JumperState::OnInroad && layer == skiLayer && canLand) {
        // Reached only in the air or while landing, and only once canLand is set, so brushing the
        // in-run right after take-off does no harm.
        LoseControl();
        StopSound("taking_speed");
        PlaySound("fail", false, true);
    }
}

// The regular end of a jump, after the ride-out: raises the result that Landed held back.
void JumperController::OnCrowdReach() {
    if (presentation) presentation->CrowdReached();
    if (jumperPhysicOverride) jumperPhysicOverride->setEnabled(false);
    jumpFinished.Invoke(result());
}

void JumperController::ResetJumperState() {
    if (!jumperPhysicOverride) FindPartners();
    // Without the physics override nothing is reset, not even the state.
    if (!jumperPhysicOverride) return;
    jumpDistance_ = 0;
    jumpQuality_ = 0;
    forceAdded = false;
    takeOffCommandTime_ = -1;
    setEnabled(true);
    if (rgBody) {
        rgBody->setIsKinematic(true);
        rgBody->setGravityScale(1);
        rgBody->setVelocity({0, 0});
    }
    canLandSafe = true;
    canLand = false;
    onInroadSpeed_ = 0;
    // Must come before RestoreJumper is started, or it would be stopped as well. It also ends a
    // GetControll still waiting from the last jump, which would otherwise set canLand too early in
    // the next one.
    StopAllCoroutines();
    StartCoroutine(RestoreJumper());
    jumperPhysicOverride->setEnabled(true);
    if (jumperRotationController) jumperRotationController->setEnabled(true);
    jumperState = JumperState::OnStartBeam;
    if (presentation) presentation->Reset();
}

engine::Routine JumperController::RestoreJumper() {
    StartPose();
    if (cameraController) cameraController->target = gameObject();
    co_return;
}

void JumperController::StartPose() {
    if (presentation) presentation->StartPose();
}

// Input is switched off together with this component; EnableJumper turns both back on.
void JumperController::DisableJumper() {
    if (inputController) inputController->setEnabled(false);
    setEnabled(false);
}

void JumperController::EnableJumper() {
    if (inputController) {
        inputController->setEnabled(true);
        inputController->SetWaitingForTouchesRelease();
    }
    setEnabled(true);
}

void JumperController::SetJumperStatisticsFromUserPreferences() {
    // Without saved preferences the current values stay in force.
    if (UserPreferences* holder = UserPreferences::FindHolder())
        SetJumperStatisticsFromJumperData(holder->playerData.jumperData);
}

// Turns equipment and skill levels into the physics and landing values used above. Where two
// levels share a value they are added before the cap: 12 and 11 make 23, which counts as 20.
void JumperController::SetJumperStatisticsFromJumperData(const JumperData& data) {
    maxAngleChange = StatisticValue("WindAngleChange", data.styleLevel + data.skiSuitLevel, 20);
    carryForceScale = StatisticValue("CarryForce", data.flightLevel, 10);
    onJumpMaxForceScale = StatisticValue("MaxJumpForce", data.jumpLevel, 10);
    airForceScale = StatisticValue("AirForce", data.helmetLevel, 10);
    airSlowingForceScale = StatisticValue("AirSlowingForce", data.helmetLevel, 10);
    // Looked up here as well, so the levels can be applied before Start has found the partners.
    if (!jumperPhysicOverride) jumperPhysicOverride = GetComponent<JumperPhysicOverride>();
    if (jumperPhysicOverride) jumperPhysicOverride->physicsScale = StatisticValue("PhysicsScale", data.skiesLevel, 10);
    int landing = data.landingLevel + data.bootsLevel;
    // The landing limits all use the same combined level, so the bands in OnControllLanding shift
    // together; they are tested there from the smallest limit to the largest and have to stay in
    // that order.
    maxLandDistance = StatisticValue("MaxLandDistance", landing, 20);
    maxTelemarkDistance = StatisticValue("MaxTelemarkDistance", landing, 20);
    maxWeakTelemarDistance = StatisticValue("MaxWeakTelemarkDistance", landing, 20);
    maxLandfallDistance = StatisticValue("MaxLandfallDistance", landing, 20);
    maxWeakLandfallDistance = StatisticValue("MaxWeakLandfallDistance", landing, 20);
    minimalLandingDistance = StatisticValue("MinimalLandingDistance", landing, 20);
    onLeaveBenchInitialVelocity = StatisticValue("OnLeaveBenchVelocity", data.glovesLevel, 10);
    if (!cameraController) cameraController = engine::FindObjectOfType<CameraController>();
    if (cameraController) cameraController->OnFlyCameraFOV(StatisticValue("CameraFOV", data.goggleLevel, 10));
}
