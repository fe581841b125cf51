// Runs an animator controller on its object: keeps the parameters, moves between states by the
// transitions, applies the clips' curves and calls the clips' events once as their time passes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }
    Animator(const Animator& o) : Cloneable(o), speed(o.speed), updateMode(o.updateMode) { setController(o.controller_); }

    // Starts every layer afresh in its first state with the parameters at their defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // False (and a warning) when the controller has no such parameter.
    bool SetTrigger(const std::string& name);
    bool ResetTrigger(const std::string& name);
    bool SetBool(const std::string& name, bool value);
    bool SetInteger(const std::string& name, int value);
    bool SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    // A trigger still set after the animator's step: no transition took it, so it had no effect (yet).
    bool IsTriggerPending(const std::string& name) const;

    // Jumps to a state at once (no blending); false when the layer has no such state.
    bool Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    // The state being left while in transition.
    std::string GetCurrentStateName(int layer = 0) const;
    std::string GetNextStateName(int layer = 0) const;  // "" outside a transition
    bool IsInTransition(int layer = 0) const;
    // Seconds one pass of the current state takes at its speed.
    float GetCurrentStateLength(int layer = 0) const;
    // Passes through the current state: 0.5 halfway, above 1 once a clip that does not loop is over.
    float GetCurrentNormalizedTime(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // One step of dt seconds (before speed); the frame loop calls it from Update.
    void Advance(float dt);
    void Update() override;

private:
    struct LayerState {
        int current = 0;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float blend = 0, blendDuration = 0;
        bool entered = false;  // events at time 0 of the current state still due
        bool nextEntered = false;
    };
    const AnimatorParameter* Parameter(const std::string& name, const char* what) const;
    bool Satisfied(const AnimatorTransition& t, const LayerState& s, const AnimatorLayer& layer) const;
    void Take(const AnimatorTransition& t, LayerState& s, const AnimatorLayer& layer);
    // Fires the events of a state between two of its times; false if the object went away.
    bool Events(const AnimatorState& state, float from, float to, bool first);
    void Apply();

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, float, std::less<>> values_;
    std::vector<LayerState> layers_;
};

}  // namespace engine
