/*
 * Plays skeletal animations by name on two tracks, so a body animation and an emotion can run side
 * by side. The direct calls set or queue an animation at once; the two calls with an idle start a
 * coroutine that plays one animation and then loops a follow-up. Each track has its own routine
 * id, so a new pair replaces the hand-over pending on that track and leaves the other track's
 * alone.
 */
#include "jump/jumper/JumperSkeletonAnimationsController.h"

#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

void JumperSkeletonAnimationsController::Awake() { skeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>(); }

void JumperSkeletonAnimationsController::Start() {
    // A second lookup, for a skeleton that Awake did not find.
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>();
}

void JumperSkeletonAnimationsController::PlayAnimation(const std::string& name, bool loop) {
    if (skeletonAnimation && skeletonAnimation->state()) skeletonAnimation->state()->SetAnimation(animationTrack, name, loop);
}

void JumperSkeletonAnimationsController::AddAnimation(const std::string& name, bool loop) {
    if (!skeletonAnimation || !skeletonAnimation->state()) return;
    engine::AnimationState& state = *skeletonAnimation->state();
    engine::TrackEntry* current = state.GetCurrent(animationTrack);
    // The delay is the current entry's whole duration: 1.2 behind a 1.2 s animation, 0 on an empty
    // track.
    state.AddAnimation(animationTrack, name, loop, current ? current->duration() : 0);
}

void JumperSkeletonAnimationsController::PlayEmotion(const std::string& name, bool loop) {
    if (skeletonAnimation && skeletonAnimation->state()) skeletonAnimation->state()->SetAnimation(emotionTrack, name, loop);
}

void JumperSkeletonAnimationsController::PlayAnimationWithIdle(const std::string& name, const std::string& after) {
    // Without this an older routine, still waiting, would later put its own idle over the new
    // animation.
    if (bodyRoutine_) StopCoroutine(bodyRoutine_);
    bodyRoutine_ = StartCoroutine(WithIdle(animationTrack, name, after));
}

void JumperSkeletonAnimationsController::PlayEmotionsWithIdle(const std::string& name, const std::string& after) {
    if (emotionRoutine_) StopCoroutine(emotionRoutine_);
    emotionRoutine_ = StartCoroutine(WithIdle(emotionTrack, name, after));
}

void JumperSkeletonAnimationsController::StopAllAnimations() {
    StopAllCoroutines();
    bodyRoutine_ = emotionRoutine_ = 0;
}

// The strings are taken by value because the coroutine outlives the call and the caller's
// arguments.
engine::Routine JumperSkeletonAnimationsController::WithIdle(int track, std::string name, std::string after) {
    if (!skeletonAnimation || !skeletonAnimation->state()) co_return;
    engine::TrackEntry* entry = skeletonAnimation->state()->SetAnimation(track, name, false);
    // The emotions play out before their idle; every other animation hands over at once.
    float wait = (name == "happy" || name == "sad") && entry ? entry->duration() : 0;
    if (wait > 0)
        co_await engine::WaitForSeconds(wait);
    else
        co_await engine::NextFrame{};
    // Checked again because the skeleton may be gone after the wait. With "default", "happy" is
    // followed by "happy_idle".
    if (skeletonAnimation && skeletonAnimation->state())
        skeletonAnimation->state()->SetAnimation(track, after == "default" ? name + "_idle" : after, true);
}
