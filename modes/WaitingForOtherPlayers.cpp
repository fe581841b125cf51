/*
 * Plays a timed panel as a chain of coroutines: Start fades in, the end of that fade starts the
 * timer, and the timer starts the fade-out, which reports to onFadedOut and destroys the object.
 * With the default wait this takes about 0.3 + 1.5 + 0.3 = 2.1 seconds.
 */
#include "modes/WaitingForOtherPlayers.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"

std::unique_ptr<engine::Component> WaitingForOtherPlayers::Clone() const {
    auto copy = std::make_unique<WaitingForOtherPlayers>();
    // The callback is not copied, so whoever opens a clone has to set onFadedOut on it.
    copy->timeBeforeHide = timeBeforeHide;
    return copy;
}

void WaitingForOtherPlayers::Start() { FadeIn(); }

void WaitingForOtherPlayers::FadeIn() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("FadeIn");
    StartCoroutine(Fade(1));
}

void WaitingForOtherPlayers::FadeOut() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("FadeOut");
    StartCoroutine(Fade(0));
}

engine::Routine WaitingForOtherPlayers::Fade(float to) {
    auto* group = GetComponent<engine::CanvasGroup>();
    float from = group ? group->alpha : 1 - to;
    for (float t = 0; t < kFadeSeconds;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        // The cap stops a long last frame from overshooting: 0.36 of 0.3 seconds would otherwise
        // give 1.2.
        if (group) group->alpha = from + (to - from) * std::min(1.0f, t / kFadeSeconds);
    }
    if (to > 0) {
        EndOfFadeIn();
    } else {
        // The callback runs before the panel is destroyed.
        EndOfFadeOut();
        EndOfFadeOut2();
    }
}

void WaitingForOtherPlayers::EndOfFadeIn() { StartCoroutine(Timer()); }

engine::Routine WaitingForOtherPlayers::Timer() {
    co_await engine::WaitForSeconds(timeBeforeHide);
    FadeOut();
}

void WaitingForOtherPlayers::EndOfFadeOut() {
    if (onFadedOut) onFadedOut();
}

void WaitingForOtherPlayers::EndOfFadeOut2() { engine::Destroy(gameObject()); }
