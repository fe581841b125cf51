#include "jump/jumper/SkisRotationController.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "jump/jumper/JumperController.h"

void SkisRotationController::Start() {
    _jumperController = GetComponent<JumperController>();
    skeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>();
    if (skeletonAnimation && skeletonAnimation->skeleton()) {
        _leftFoot = skeletonAnimation->skeleton()->FindBone(leftFootName);
        _rightFoot = skeletonAnimation->skeleton()->FindBone(rightFootName);
    }
    if (_leftFoot) leftFootRotation = _leftFoot->rotation;
}

void SkisRotationController::Update() { _jumperRotation = {0, 0, transform()->eulerZ()}; }

void SkisRotationController::OnDestroy() { stopSkisRotation(); }

void SkisRotationController::startSkisRotaion() {
    if (registered_ >= 0 || !skeletonAnimation) return;
    leftFootCorrection_ = 0;
    registered_ = skeletonAnimation->UpdateLocal.Add([this](engine::SkeletonAnimation& a) { UpdateFootsRotation(a); });
}

void SkisRotationController::stopSkisRotation() {
    if (registered_ >= 0 && skeletonAnimation) skeletonAnimation->UpdateLocal.Remove(registered_);
    registered_ = -1;
}

void SkisRotationController::UpdateFootsRotation(engine::SkeletonAnimation& animated) {
    if (!_jumperController || _jumperController->jumperState != JumperState::OnAir) return;
    UpdateLeftFoot();
    if (animated.skeleton()) animated.skeleton()->UpdateWorldTransform();
}

float SkisRotationController::LeftFootTarget(float a, float bodyAngle) const {
    float r = bodyAngle * rotationRatio;
    if (bodyAngle >= 180) r -= 360;
    return std::clamp(a + orginalRotationOffset - r, a + minimalOrginalRotationOffset, a + maximalOrginalRotationOffset);
}

void SkisRotationController::UpdateLeftFoot() {
    if (!_leftFoot) return;
    // The animated angle is already local to the foot: turning it "from world" once more would add the
    // leg's own angle and stand the ski upright.
    float a = _leftFoot->rotation;
    float target = LeftFootTarget(a, _jumperRotation.z);
    // The counter-turn is smoothed, not the angle itself: the take-off animation turns the foot by some
    // 60 degrees in 0.4 s, and a smoothed angle would leave the ski hanging behind it for a second.
    leftFootCorrection_ = engine::Mathf::Lerp(leftFootCorrection_, target - a, 2 * engine::Time::deltaTime());
    leftFootRotation = a + leftFootCorrection_;
    _leftFoot->rotation = leftFootRotation;
    if (_rightFoot) _rightFoot->rotation = targetRightRotation;
}
