// The state machine an animator runs: parameters, and layers of states (each with a clip) joined
// by transitions with conditions, exit times and blend durations. Authored with its builder:
//   auto c = std::make_shared<AnimatorController>();
//   c->Trigger("FadeIn").State("Hidden", hidden).State("Shown", shown)
//    .Transition("Hidden", "Shown").When("FadeIn").Duration(0.1f);
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    float defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "" leaves from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // fraction of the source state's length
    float duration = 0;  // seconds of blending
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;  // the first is where the layer starts
    std::vector<AnimatorTransition> transitions;
    int StateIndex(const std::string& state) const;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorController& Trigger(std::string name);
    AnimatorController& Bool(std::string name, bool value = false);
    AnimatorController& Int(std::string name, int value = 0);
    AnimatorController& Float(std::string name, float value = 0);
    // States and transitions after this go into a new layer (the first layer exists already).
    AnimatorController& Layer(std::string name);
    AnimatorController& State(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1);
    AnimatorController& Transition(std::string from, std::string to);
    AnimatorController& AnyState(std::string to, bool canTransitionToSelf = false);
    // On the last transition: a trigger or bool that must be set, or a comparison.
    AnimatorController& When(std::string parameter);
    AnimatorController& WhenNot(std::string parameter);
    AnimatorController& When(std::string parameter, ConditionMode mode, float threshold);
    AnimatorController& ExitTime(float fraction = 1);
    AnimatorController& Duration(float seconds);

    const AnimatorParameter* FindParameter(const std::string& name) const;

private:
    AnimatorLayer& current();
    AnimatorTransition& last();
};

}  // namespace engine
