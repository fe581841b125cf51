// The trail of particles behind the jumper, by the equipped trail's id, and its emission rate by
// the quality of the take-off and of the landing.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class JumperTrail : public engine::Component {
public:
    // Made below this object when no trail object exists for the id.
    std::string defaultJumpQualityParticles = "Trails/DefaultTrail";
    engine::Ref<engine::GameObject> particlesObject;

    void Awake() override;
    void LoadNewTrail(int trail);
    // Each call scales the emitters' current rate by the factor of this quality.
    void PlayParticles(float quality);
    void PauseParticles();
    static float RateFactor(float quality);
};
