/*
 * Steps a state machine on each layer: it looks for a transition, moves the clocks, fires the
 * events passed and advances any blend. After the layers have moved, Apply samples their clips
 * into one pose and writes it to the objects. Parameters are shared by the layers and stored as
 * floats whatever their type. Events run outside code in the middle of a step, so the step checks
 * afterwards that the object and the controller are still there.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/anim/AnimatedProperty.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
float StateSeconds(const AnimatorState& s) { return s.clip ? s.clip->length() : 0; }

// For a clip of 2 seconds, time 5 samples at 1 when it loops and at 2, its end, when it does not.
float SampleTime(const AnimatorState& s, float time) {
    float len = StateSeconds(s);
    if (len <= 0) return 0;
    return s.clip->loop() ? Mathf::Repeat(time, len) : std::min(time, len);
}
}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Cleared before the null check, so without a controller layerCount() is 0 and the layer
    // queries return their empty answers.
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
    layers_.resize(controller_->layers.size());
}

const AnimatorParameter* Animator::Parameter(const std::string& name, const char* what) const {
    const AnimatorParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
    // A null what asks quietly, as IsTriggerPending does.
    if (!p && what) {
        std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Debug::LogWarning(std::string("Animator: ") + what + " '" + name + "' does not exist on '" + owner + "'");
    }
    return p;
}

bool Animator::SetTrigger(const std::string& name) {
    if (!Parameter(name, "parameter")) return false;
    // Stays 1 until a transition that names the trigger is taken, ResetTrigger is called or the
    // controller is set again.
    values_[name] = 1;
    return true;
}
bool Animator::ResetTrigger(const std::string& name) {
    if (!Parameter(name, "parameter")) return false;
    values_[name] = 0;
    return true;
}
bool Animator::SetBool(const std::string& name, bool value) {
    if (!Parameter(name, "parameter")) return false;
    values_[name] = value ? 1.0f : 0.0f;
    return true;
}
bool Animator::SetInteger(const std::string& name, int value) {
    if (!Parameter(name, "parameter")) return false;
    // Whole numbers are exact in a float up to 16777216; 16777217 would be stored as 16777216.
    values_[name] = static_cast<float>(value);
    return true;
}
bool Animator::SetFloat(const std::string& name, float value) {
    if (!Parameter(name, "parameter")) return false;
    values_[name] = value;
    return true;
}
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
float Animator::GetFloat(const std::string& name) const {
    // An unknown name reads as 0 without a warning, so a condition on it compares against 0.
    auto it = values_.find(name);
    return it == values_.end() ? 0 : it->second;
}
bool Animator::IsTriggerPending(const std::string& name) const {
    const AnimatorParameter* p = Parameter(name, nullptr);
    return p && p->type == ParameterType::Trigger && GetBool(name);
}

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) return false;
    const AnimatorLayer& l = controller_->layers[layer];
    int index = l.StateIndex(state);
    if (index < 0) {
        Debug::LogWarning("Animator: no state '" + state + "' to play");
        return false;
    }
    LayerState& s = layers_[layer];
    // Also drops a transition in progress.
    s = {};
    s.current = index;
    s.time = normalizedTime * StateSeconds(l.states[index]);
    // Starting at 0 leaves the events at time 0 due. Starting a 2-second clip at 0.5 sets the
    // clock to 1 and counts as entered, so an event at exactly 1 is skipped.
    s.entered = normalizedTime > 0;
    return true;
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount() || controller_->layers[layer].states.empty()) return "";
    return controller_->layers[layer].states[layers_[layer].current].name;
}
std::string Animator::GetNextStateName(int layer) const {
    if (!IsInTransition(layer)) return "";
    return controller_->layers[layer].states[layers_[layer].next].name;
}
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}
float Animator::GetCurrentStateLength(int layer) const {
    if (layer < 0 || layer >= layerCount() || controller_->layers[layer].states.empty()) return 0;
    const AnimatorState& s = controller_->layers[layer].states[layers_[layer].current];
    // A 2-second clip at state speed 2 takes 1 second. The animator's own speed is not included,
    // and a stopped state gives 0.
    return s.speed != 0 ? StateSeconds(s) / std::fabs(s.speed) : 0;
}
float Animator::GetCurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || controller_->layers[layer].states.empty()) return 0;
    float len = StateSeconds(controller_->layers[layer].states[layers_[layer].current]);
    return len > 0 ? layers_[layer].time / len : 1;
}

bool Animator::Satisfied(const AnimatorTransition& t, const LayerState& s, const AnimatorLayer& layer) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
    if (t.hasExitTime) {
        float len = StateSeconds(layer.states[s.current]);
        // Progress counts passes, so an exit time of 1.5 on a looping clip means halfway through
        // the second pass. A state without length counts as finished.
        float progress = len > 0 ? s.time / len : 1;
        if (progress < t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        float v = GetFloat(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t, LayerState& s, const AnimatorLayer& layer) {
    // Clears the triggers this transition names, even if the move is instant; other triggers stay
    // set for later.
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = controller_->FindParameter(c.parameter);
        if (p && p->type == ParameterType::Trigger) values_[c.parameter] = 0;
    }
    int to = layer.StateIndex(t.to);
    if (t.duration <= 0) {
        // The reset leaves entered false, so events at time 0 of the new state fire on its first
        // advance.
        s = {};
        s.current = to;
        return;
    }
    s.next = to;
    s.nextTime = 0;
    s.nextEntered = false;
    s.blend = 0;
    s.blendDuration = t.duration;
}

bool Animator::Events(const AnimatorState& state, float from, float to, bool first) {
    // A clock running backwards fires no events.
    if (!state.clip || state.clip->events().empty() || to < from) return true;
    float len = state.clip->length();
    Ref<GameObject> self = gameObject();
    auto fire = [&](const AnimationEvent& e) {
        if (e.destroyObject) {
            Destroy(gameObject());
            return;
        }
        if (SendMessage(gameObject(), e.functionName, e.argument) == 0)
            Debug::LogWarning("Animator: event '" + e.functionName + "' of clip '" + state.clip->name() +
                              "' has no receiver on '" + gameObject()->name() + "'");
    };
    // The start is excluded after the first step, so an event at 0.5 fires once when steps run 0
    // to 0.5 and then 0.5 to 1.
    auto due = [&](float t) { return (first ? t >= from : t > from) && t <= to; };
    if (!state.clip->loop() || len <= 0) {
        for (const AnimationEvent& e : state.clip->events()) {
            if (!due(e.time)) continue;
            fire(e);
            // The receiver may have destroyed the object, so nothing more may be called on it.
            if (!self || self->isDestroying()) return false;
        }
        return true;
    }
    // Clocks of looping states keep growing, so event times are shifted by whole passes. With
    // length 1 and a step from 0.9 to 1.2, an event at 0.1 is found in the second pass, at 1.1.
    for (float cycle = std::floor(from / len) * len; cycle <= to; cycle += len)
        for (const AnimationEvent& e : state.clip->events()) {
            if (!due(cycle + e.time)) continue;
            fire(e);
            if (!self || self->isDestroying()) return false;
        }
    return true;
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    dt *= speed;
    Ref<Animator> alive = this;
    // Holding the old controller keeps the layer and state references valid until the step has
    // returned.
    auto keep = controller_;  // an event may swap the controller
    for (size_t li = 0; li < layers_.size() && keep == controller_; ++li) {
        const AnimatorLayer& layer = controller_->layers[li];
        if (layer.states.empty()) continue;
        LayerState& s = layers_[li];
        // While a blend is running no other transition is considered.
        if (s.next < 0) {
            const AnimatorState& here = layer.states[s.current];
            for (int pass = 0; pass < 2 && s.next < 0; ++pass)  // any-state transitions first
                for (const AnimatorTransition& t : layer.transitions) {
                    bool any = t.from.empty();
                    if (any != (pass == 0) || (!any && t.from != here.name)) continue;
                    // Without this, an any-state transition whose condition stays true would
                    // restart its own target again and again.
                    if (any && !t.canTransitionToSelf && t.to == here.name) continue;
                    // Rules out unknown targets here, since Take stores the index without checking
                    // it.
                    if (layer.StateIndex(t.to) < 0 || !Satisfied(t, s, layer)) continue;
                    Take(t, s, layer);
                    break;
                }
        }
        // Moves a state's clock and calls the events passed; false when the step must end here.
        auto advance = [&](int state, float& clock, bool& entered) {
            const AnimatorState& st = layer.states[state];
            float before = clock;
            clock += dt * st.speed;
            // Reads the flag and sets it in one go, so first is true on just the first advance
            // after entry.
            bool first = !std::exchange(entered, true);
            return Events(st, before, clock, first) && alive && keep == controller_;
        };
        // Returning here also skips Apply, which must not touch a destroyed object or a swapped
        // controller's new layers.
        if (!advance(s.current, s.time, s.entered)) return;
        if (s.next >= 0) {
            if (!advance(s.next, s.nextTime, s.nextEntered)) return;
            // Blending follows the animator's speed but not the speed of either state.
            s.blend += dt;
            if (s.blend >= s.blendDuration) {
                s.current = s.next;
                // Carries the clock over so the clip does not jump. The entered flag is already
                // true from the advance above, so events at time 0 do not repeat.
                s.time = s.nextTime;
                s.next = -1;
            }
        }
    }
    Apply();
}

void Animator::Apply() {
    struct Target {
        GameObject* object;
        const AnimatedProperty* property;
        float value;
    };
    // Collecting by path and property first means a property driven several times is written once,
    // with its final value.
    std::map<std::pair<std::string, std::string>, Target> pose;
    auto sample = [&](const AnimatorState& state, float time, float weight) {
        if (!state.clip) return;
        float at = SampleTime(state, time);
        for (const AnimationTrack& track : state.clip->tracks()) {
            const AnimatedProperty* p = AnimatedProperties::Find(track.property);
            Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
            if (!p || !t) continue;
            float v = track.curve.Evaluate(at);
            auto key = std::make_pair(track.path, track.property);
            auto it = pose.find(key);
            // A property the earlier samples did not set takes the new value in full, and on/off
            // properties switch as soon as the blend starts. Otherwise 10 moving to 20 at weight
            // 0.25 gives 12.5. Later layers sample at weight 1 and so replace earlier ones.
            if (it == pose.end() || weight >= 1 || p->discrete)
                pose[key] = {t->gameObject(), p, v};
            else
                it->second.value += (v - it->second.value) * weight;
        }
    };
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayer& layer = controller_->layers[li];
        if (layer.states.empty()) continue;
        const LayerState& s = layers_[li];
        sample(layer.states[s.current], s.time, 1);
        if (s.next >= 0)
            sample(layer.states[s.next], s.nextTime, s.blendDuration > 0 ? s.blend / s.blendDuration : 1);
    }
    for (auto& [key, target] : pose) target.property->set(target.object, target.value);
}

void Animator::Update() {
    // Unscaled time lets an animation keep running while the game's time scale is slowed or zero.
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
