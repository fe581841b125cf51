/*
 * Builds an animator's data through chained calls: each builder method appends to or edits the
 * vectors and returns the controller. States and transitions land in the layer current() gives,
 * the newest one, while conditions, exit time and duration edit the transition last() gives, the
 * newest in that layer. Call order therefore decides what a call applies to. Names are stored as
 * given, without checking that a matching state or parameter exists.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

// Linear search; when two states share a name the earlier one wins, and -1 means no match.
int AnimatorLayer::StateIndex(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The reference points into layers, so it must not be held across a call that adds a layer.
AnimatorLayer& AnimatorController::current() {
    if (layers.empty()) layers.push_back({"Base Layer", {}, {}});
    return layers.back();
}

AnimatorTransition& AnimatorController::last() {
    AnimatorLayer& l = current();
    if (l.transitions.empty()) l.transitions.push_back({});  // conditions before a transition: harmless
    return l.transitions.back();
}

AnimatorController& AnimatorController::Trigger(std::string name) {
    parameters.push_back({std::move(name), ParameterType::Trigger, 0});
    return *this;
}
AnimatorController& AnimatorController::Bool(std::string name, bool value) {
    // All parameter types share one float default, so true is kept as 1 and false as 0.
    parameters.push_back({std::move(name), ParameterType::Bool, value ? 1.0f : 0.0f});
    return *this;
}
AnimatorController& AnimatorController::Int(std::string name, int value) {
    parameters.push_back({std::move(name), ParameterType::Int, static_cast<float>(value)});
    return *this;
}
AnimatorController& AnimatorController::Float(std::string name, float value) {
    parameters.push_back({std::move(name), ParameterType::Float, value});
    return *this;
}
AnimatorController& AnimatorController::Layer(std::string name) {
    // Makes sure the base layer exists first. On an empty controller, Layer("Arms") yields "Base
    // Layer" at index 0 and "Arms" at index 1.
    current();
    layers.push_back({std::move(name), {}, {}});
    return *this;
}
AnimatorController& AnimatorController::State(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    current().states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}
AnimatorController& AnimatorController::Transition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    current().transitions.push_back(std::move(t));
    return *this;
}
AnimatorController& AnimatorController::AnyState(std::string to, bool canTransitionToSelf) {
    // The empty source name marks an any-state transition. It has to be added before last() is
    // used, or the flag would go to the previous transition.
    Transition("", std::move(to));
    last().canTransitionToSelf = canTransitionToSelf;
    return *this;
}
AnimatorController& AnimatorController::When(std::string parameter) {
    last().conditions.push_back({std::move(parameter), ConditionMode::If, 0});
    return *this;
}
AnimatorController& AnimatorController::WhenNot(std::string parameter) {
    last().conditions.push_back({std::move(parameter), ConditionMode::IfNot, 0});
    return *this;
}
AnimatorController& AnimatorController::When(std::string parameter, ConditionMode mode, float threshold) {
    last().conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}
AnimatorController& AnimatorController::ExitTime(float fraction) {
    // exitTime defaults to 1 even when unused, so the flag is what says it was asked for.
    last().hasExitTime = true;
    last().exitTime = fraction;
    return *this;
}
AnimatorController& AnimatorController::Duration(float seconds) {
    last().duration = seconds;
    return *this;
}

// The pointer aims into parameters and dangles once adding another parameter reallocates the
// vector.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
