/*
 * Ties a component's enabled state and coroutines to its object and the running engine. Hooks are
 * delivered only to an awoken component on an active object, and enabledCalled_ keeps OnEnable and
 * OnDisable in pairs. Coroutines and delayed calls are handed to the engine's scheduler with this
 * component as owner.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Log.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, so a change made while inactive is remembered even though no
    // hook runs.
    if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (value && !enabledCalled_) {
        // Set before the hook, so a setEnabled(false) inside OnEnable finds it true and delivers
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_) Engine::current().QueueStart(this);
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) { return StartCoroutine({}, std::move(routine)); }

RoutineId Component::StartCoroutine(const std::string& name, Routine routine) {
    // A routine cannot start on an inactive object (it would never run).
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        Debug::LogWarning("coroutine could not start: object '" + this->name() + "' is inactive");
        return 0;
    }
    return Engine::current().routines().Start(this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineId id) { Engine::current().routines().Stop(id); }
void Component::StopCoroutine(const std::string& name) { Engine::current().routines().StopNamed(this, name); }
void Component::StopAllCoroutines() { Engine::current().routines().StopAll(this); }

namespace {
// The leading control character keeps this name apart from ordinary coroutine names; Invoke and
// CancelInvoke meet through it.
const std::string kInvoke = "\x01invoke";
// Both parameters are taken by value, so they live in the coroutine's frame across the wait.
Routine InvokeAfter(std::function<void()> fn, float delay) {
    co_await WaitForSeconds(delay);
    fn();
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) { StartCoroutine(kInvoke, InvokeAfter(std::move(fn), delay)); }
void Component::CancelInvoke() { StopCoroutine(kInvoke); }

}  // namespace engine
