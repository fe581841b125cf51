// The jumper: its state from the start bench to the end of the ride-out, the take-off, the flight
// forces, the landing and the jump's results.
#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "jump/jumper/JumpResult.h"
#include "jump/jumper/JumperState.h"
#include "jump/jumper/LandType.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine
class CameraController;
class JumperInputController;
class JumperPhysicOverride;
class JumperPresentation;
class JumperRotationController;
class JumpSceneController;
class SkiHillController;
class SkiHillEnd;
class SkisRotationController;
class WindController;
struct JumperData;

class JumperController : public engine::Component {
public:
    LandType landType = LandType::Landfall;
    float landQuality = 0;
    JumperState jumperState = JumperState::OnStartBeam;
    float jumpQualityCheckRatio = 0.2f;

    float jumpDistance() const { return jumpDistance_; }
    float jumpQuality() const { return jumpQuality_; }
    float jumpStrength() const { return jumpStrength_; }
    void setJumpStrength(float value) { jumpStrength_ = value; }
    float onLandingQualityPercent() const { return onLandingQualityPercent_; }
    JumpResult result() const {
        return {.distance = jumpDistance_, .jumpStrength = jumpStrength_, .jumpQuality = jumpQuality_,
                .landType = landType, .landingQuality = onLandingQualityPercent_};
    }
    float onInroadSpeed() const { return onInroadSpeed_; }

    engine::Ref<SkiHillController> slopeController;
    float toLandDistance = 0.3f;
    float maxLandDistance = 10;
    float maxTelemarkDistance = 8;
    float maxWeakTelemarDistance = 6;
    float maxLandfallDistance = 4;
    float maxWeakLandfallDistance = 2;
    float minimalLandingDistance = 0.5f;
    float onLeaveBenchInitialVelocity = 0;
    engine::Ref<engine::Rigidbody2D> rgBody;
    bool canLandSafe = true;
    bool canLand = false;
    engine::Ref<WindController> windController;
    float CxValue = 0.2f;
    float AirDensity = 1.226f;
    float BodyArea = 0.72f;
    float timeToGetControll = 0.3f;
    float maxYVelocityAfterJump = 2.6f;
    float pixelToAngle = 0.25f;
    float maxAngleToLostControll = 90;
    float maxAngleChange = 0.25f;
    int layerMask = 0;
    int skiLayer = 0;
    int slopeLayer = 0;
    engine::Vector2 landPosition;
    float carryForceScale = 1.75f;
    float onJumpMaxForceScale = 0.25f;
    float jumpTime = 0.02f;
    float airForceScale = 0.65f;
    float airSlowingForceScale = 0.45f;
    std::string boneToFollowOnRagdoll;
    engine::Ref<SkisRotationController> skisRotationController;
    engine::Ref<JumperRotationController> jumperRotationController;
    engine::Ref<JumperPhysicOverride> jumperPhysicOverride;
    engine::Ref<CameraController> cameraController;
    engine::Ref<SkiHillEnd> skiHillEnd;
    engine::Ref<JumperInputController> inputController;
    engine::Ref<JumpSceneController> gameController;
    // Animations, particles, trail, loose skis and sounds.
    engine::Ref<JumperPresentation> presentation;
    bool forceAdded = false;
    // Raised once when the jump is over, with what it came to.
    engine::Event<const JumpResult&> jumpFinished;
    float onBenchDistance = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The four operations touch input calls.
    virtual void OnControllLanding();
    virtual void OnSkiController(float jumpTimeWsp);
    virtual void OnStartSkiController();
    virtual void OnControllCharacterInAir(float mouseDistance);

    // When the player gave the take-off (game time, from the touch's event time); the next take-off
    // is judged where the jumper was at that moment. Negative: where the take-off finds it.
    void SetTakeOffCommandTime(double gameTime) { takeOffCommandTime_ = gameTime; }
    // Where the last take-off was judged.
    engine::Vector2 takeOffPosition() const { return takeOffPosition_; }

    int jumpQualitySign() const;
    float getJumpQuality() const { return jumpStrength_; }
    engine::Vector2 getVelocity() const;
    engine::Vector2 getPosition() const;
    engine::Vector2 getLandPosition() const { return landPosition; }
    bool IsFlying() const { return jumperState == JumperState::OnAir; }
    bool SkiStarted() const { return jumperState != JumperState::OnStartBeam; }
    bool ControllLost() const { return jumperState == JumperState::OnControllLost; }
    void ResetJumperState();
    void DisableJumper();
    void EnableJumper();
    void OnGroundColliderEnter(engine::Collider2D& collider);
    void OnCrowdReach();
    void SetJumperStatisticsFromUserPreferences();
    void SetJumperStatisticsFromJumperData(const JumperData& jumperData);

    // The body's tilt in degrees, 0 to 180: nose-up and nose-down alike.
    float tilt() const;
    // The angle modifier of the flight forces, for an angle in radians.
    static float AngleModifier(float radians);

private:
    void FindPartners();
    void StartPose();
    void AddFlightForces();
    void OnAirFrame();
    void TouchdownTest();
    void Landed();
    void MeasureDistance();
    void LoseControl();
    void PlaySound(const char* clip, bool loop, bool multipleScenes);
    void StopSound(const char* clip);
    engine::Routine LimitVelocityAfterJump();
    engine::Routine GetControll();
    engine::Routine CheckJumpQuality();
    engine::Routine RestoreJumper();

    engine::Vector2 JudgedTakeOffPosition() const;

    double takeOffCommandTime_ = -1;
    engine::Vector2 takeOffPosition_;
    float jumpDistance_ = 0;
    float jumpQuality_ = 0;
    float jumpStrength_ = 0;
    float onLandingQualityPercent_ = 0;
    float onInroadSpeed_ = 0;
};
