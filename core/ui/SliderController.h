// Base of the options screen's on/off switches: shows the saved state at start, flips it on press.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SliderController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void Start() override;
    // Bound to the switch's button.
    void Change() { OnValueChange(); }

    virtual void SetInitialState() = 0;
    virtual void OnValueChange() = 0;
};
