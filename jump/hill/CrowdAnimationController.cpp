/*
 * Waits a random time within the two limits, then sets the animator's speed and fires its trigger,
 * so stands sharing one set of animation states drift out of step.
 */
#include "jump/hill/CrowdAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"

void CrowdAnimationController::Start() { StartCoroutine(StartAnimation()); }

engine::Routine CrowdAnimationController::StartAnimation() {
    co_await engine::WaitForSeconds(
        engine::Random::Range(minimalTimeToStartCrowdAnimation, maximalTimeToStartCrowdAnimation));
    auto* animator = GetComponent<engine::Animator>();
    if (animator) animator->speed = engine::Random::Range(0.8f, 1.5f);
    // A missing animator and a refused trigger are logged alike.
    if (!animator || !animator->SetTrigger("StartAnimation"))
        engine::Debug::LogError("Crowd Animator have no StartAnimation trigger");
}
