/*
 * Holds one particle object below the jumper and starts or stops its emitters. Loading replaces
 * the object and leaves it paused, so nothing is emitted until PlayParticles is called with a
 * quality. Without an object both calls do nothing.
 */
#include "jump/jumper/JumperTrail.h"

#include <algorithm>

#include "core/state/Globals.h"
#include "core/save/UserPreferences.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/TrailsLoader.h"

void JumperTrail::Awake() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (holder) LoadNewTrail(holder->playerData.jumperData.trail);
}

// Maps quality 0.5 to 1 onto 0 to 1, with a floor of 0.3: 1 gives 1, 0.8 gives 0.6, and everything
// up to 0.65 gives 0.3.
float JumperTrail::RateFactor(float quality) { return std::max(0.3f, (std::clamp(quality, 0.5f, 1.0f) - 0.5f) * 2); }

void JumperTrail::LoadNewTrail(int trail) {
    if (particlesObject) engine::Destroy(particlesObject.get());
    particlesObject = TrailsLoader::LoadTrail(trail, transform());
    // The default is instantiated only if its template is registered; otherwise there is no trail
    // at all.
    if (!particlesObject && !defaultJumpQualityParticles.empty() && engine::Engine::HasTemplate(defaultJumpQualityParticles))
        particlesObject = engine::Instantiate(defaultJumpQualityParticles, transform());
    if (particlesObject) PauseParticles();
}

void JumperTrail::PlayParticles(float quality) {
    if (!particlesObject) return;
    float m = RateFactor(quality);
    for (auto* system : particlesObject->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->rateOverTimeMultiplier *= m;
        system->Play(false);
    }
}

void JumperTrail::PauseParticles() {
    if (!particlesObject) return;
    for (auto* system : particlesObject->GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop(false);
}
