// The dressed jumper's looks and sounds: its skeleton and animations, its own particles, the trail,
// the loose skis and ragdoll of a fall, and the jump's sounds through the sound service.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "jump/jumper/JumperPresentation.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SkeletonData;
class SkeletonRagdoll2D;
}  // namespace engine
class JumperSkeletonAnimationsController;
class JumperSkisController;
class JumperTrail;

class JumperLooks : public JumperPresentation {
public:
    static constexpr const char* skeletonResource = "Jumper/jumper.json";
    // The ragdoll's limbs: they meet the hill but not the jumper's own colliders.
    static constexpr int ragdollLayer = 10;
    // The crowd cheers or groans after a jump; the training scene keeps it quiet.
    bool crowdSounds = true;

    engine::Ref<JumperSkeletonAnimationsController> animations;
    engine::Ref<JumperSkisController> skis;
    engine::Ref<JumperTrail> trail;
    engine::Ref<engine::SkeletonRagdoll2D> ragdoll;
    engine::Ref<engine::ParticleSystem> skiingParticles, landingParticles, continuousEmission;
    engine::Ref<engine::AudioSource> SoundObject1, SoundObject2;

    // The jumper's skeleton data (read once, with the skin drawings added); null when it is missing.
    static std::shared_ptr<const engine::SkeletonData> SkeletonData();
    // Builds the skeleton, particles, trail and skis on the jumper's object.
    static JumperLooks* AddTo(engine::GameObject& jumper);

    void Awake() override;
    void PlaySound(const std::string& clip, bool loop, bool multipleScenes) override;
    void StopSound(const std::string& clip) override;
    void SetInrunSoundCutoff(float cutoff) override;
    void StartPose() override;
    void LeaveBench() override;
    void TakeOff(float jumpStrength) override;
    void LandingAnimation(LandType type) override;
    void Landed(float landQuality) override;
    bool Fall(engine::Vector2 velocity) override;
    void FallSounds() override;
    void CrowdReached() override;
    void Reset() override;

private:
    void StopSoundObject1();
    engine::Routine FadeSkiingParticles();
    engine::Routine SlowDownLandingEmission();
    engine::Routine LandedSequence();
    engine::Routine FallSequence();
};
