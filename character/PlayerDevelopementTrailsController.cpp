/*
 * Shows a chosen trail effect on the preview jumper and keeps restarting it. ShowTrails clears the
 * old effect, loads and plays the new one and starts the replay routine; RemoveTrails takes both
 * away. SetTrailsBlack recolours the effect that is loaded at that moment, so it has to follow
 * ShowTrails.
 */
#include "character/PlayerDevelopementTrailsController.h"

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "jump/jumper/TrailsLoader.h"

namespace {
// A null root gives an empty list, so callers need no check of their own when no effect is loaded.
std::vector<engine::ParticleSystem*> ActiveSystems(engine::GameObject* root) {
    std::vector<engine::ParticleSystem*> out;
    if (!root) return out;
    for (auto* system : root->GetComponentsInChildren<engine::ParticleSystem>())
        if (system->enabled()) out.push_back(system);
    return out;
}
}  // namespace

void PlayerDevelopementTrailsController::ShowTrails(int index) {
    DestroyCurrentParticles();
    // The old replay routine must end before a new one starts, or two would restart the effect
    // side by side.
    StopAllCoroutines();
    replay_ = 0;
    engine::Transform* target = particlesTransform ? particlesTransform.get() : transform();
    particlesObject = TrailsLoader::LoadTrail(index, target);
    for (auto* system : ActiveSystems(gameObject())) system->externalForcesEnabled = true;
    PlayParticles();
    replay_ = StartCoroutine(RefreshTrailsEnumerator());
}

void PlayerDevelopementTrailsController::SetTrailsBlack() {
    constexpr engine::Color kBlack{0, 0, 0, 1};
    for (auto* system : ActiveSystems(particlesObject.get())) {
        system->startColor = kBlack;
        if (system->trails.enabled) system->trails.colorOverTrail = engine::Gradient::Between(kBlack, kBlack);
    }
}

void PlayerDevelopementTrailsController::RemoveTrails() {
    DestroyCurrentParticles();
    StopAllCoroutines();
    replay_ = 0;
}

void PlayerDevelopementTrailsController::PlayParticles() {
    for (auto* system : ActiveSystems(particlesObject.get())) system->Play(false);
}

void PlayerDevelopementTrailsController::DestroyCurrentParticles() {
    if (particlesObject) engine::Destroy(particlesObject.get());
    // Cleared at once, so a later PlayParticles finds no effect instead of one on its way out.
    particlesObject = nullptr;
}

engine::Routine PlayerDevelopementTrailsController::RefreshTrailsEnumerator() {
    for (;;) {
        // The wait comes first because ShowTrails has already played the effect: replays follow
        // after 2 s, 4 s and so on.
        co_await engine::WaitForSeconds(kReplayInterval);
        ++replaysPlayed;
        PlayParticles();
    }
}

// Without a valid skeleton or a drawn point the anchor stays where it is.
void AdjustTrailsPosition::AdjustPosition() {
    auto* skeleton = GetComponentInParent<engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->valid()) return;
    std::vector<engine::SkeletonDrawItem> items;
    skeleton->GetDrawItems(items, engine::SkeletonAnimation::Space::Skeleton);
    bool found = false;
    engine::Vector2 rightmost;
    for (const auto& item : items)
        for (engine::Vector2 p : item.points)
            if (!found || p.x > rightmost.x) {
                rightmost = p;
                found = true;
            }
    if (!found) return;
    // The x offset is negative, so subtracting it moves the anchor to the right: a rightmost point
    // of (1, 0.5) gives about (1.524, 0.435).
    transform()->setLocalPosition({rightmost.x - kOffsetX, rightmost.y - kOffsetY, kDepth});
}
