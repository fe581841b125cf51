// Sets a crowd going some random time after the hill appears, each at its own pace.
#pragma once
#include "engine/scene/Component.h"

class CrowdAnimationController : public engine::Component {
public:
    float minimalTimeToStartCrowdAnimation = 1;
    float maximalTimeToStartCrowdAnimation = 5;

    void Start() override;

private:
    engine::Routine StartAnimation();
};
