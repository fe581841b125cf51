// The value label of a speed slider: the scene's "SliderValue" text shows the value with one
// decimal and the language's unit.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SliderControll : public engine::Component {
public:
    std::string unit = " m/s";
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Slider> slider;

    void Start() override;
    // Bound to the slider's value change.
    void SetText();
};
