// The jumper's looks and sounds at each moment of a jump: animations, particles, trail, loose skis
// and sounds. This base shows and plays nothing; the dressed jumper replaces it.
#pragma once
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "jump/jumper/LandType.h"

class JumperPresentation : public engine::Component {
public:
    // Sounds by clip name; the in-run sound follows the jumper's distance to the edge.
    virtual void PlaySound(const std::string& /*clip*/, bool /*loop*/, bool /*multipleScenes*/) {}
    virtual void StopSound(const std::string& /*clip*/) {}
    virtual void SetInrunSoundCutoff(float /*cutoff*/) {}
    // The bench: music muted, the sitting pose, the wind ambience.
    virtual void StartPose() {}
    virtual void LeaveBench() {}
    virtual void TakeOff(float /*jumpStrength*/) {}
    virtual void LandingAnimation(LandType /*type*/) {}
    virtual void Landed(float /*landQuality*/) {}
    // Loose skis and the ragdoll; true when a ragdoll took over (the camera then follows a bone).
    virtual bool Fall(engine::Vector2 /*velocity*/) { return false; }
    virtual void FallSounds() {}
    virtual void CrowdReached() {}
    // Back on the bench: loose skis gone, ragdoll blended out, landing particles stopped.
    virtual void Reset() {}
};
