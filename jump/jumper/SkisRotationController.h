// Keeps the skis' angle in the world while the body turns in flight, through the foot bones.
#pragma once
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Bone;
class SkeletonAnimation;
}  // namespace engine
class JumperController;

class SkisRotationController : public engine::Component {
public:
    engine::Ref<JumperController> _jumperController;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string leftFootName = "l_foot";
    std::string rightFootName = "r_foot";
    engine::Bone* _leftFoot = nullptr;
    engine::Bone* _rightFoot = nullptr;
    engine::Vector3 _jumperRotation;
    float leftFootRotation = 0;
    float rotationRatio = 1;
    float orginalRotationOffset = 0;
    float minimalOrginalRotationOffset = -30;
    float maximalOrginalRotationOffset = 28;
    float targetRightRotation = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void startSkisRotaion();
    void stopSkisRotation();
    bool rotating() const { return registered_ >= 0; }
    void UpdateFootsRotation(engine::SkeletonAnimation& animated);
    // The left foot's aim for an animated angle a and a body angle (0 to 360).
    float LeftFootTarget(float a, float bodyAngle) const;

private:
    void UpdateLeftFoot();
    int registered_ = -1;
    float leftFootCorrection_ = 0;
};
