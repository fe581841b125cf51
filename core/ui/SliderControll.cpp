/*
 * Start finds the label and the slider and subscribes SetText to value changes; SetText then
 * rewrites the label from the slider's current value.
 */
#include "core/ui/SliderControll.h"

#include "core/texts/LanguageController.h"
#include "engine/runtime/Culture.h"

void SliderControll::Start() {
    if (LanguageController* texts = LanguageController::instance()) unit = texts->SpeedUnit();
    if (engine::GameObject* value = engine::GameObject::Find("SliderValue")) valueText = value->GetComponent<engine::Text>();
    slider = GetComponent<engine::Slider>();
    if (!slider) slider = GetComponentInParent<engine::Slider>();
    // The slider may sit on a parent and outlive this component, so the listener tests a Ref
    // before calling.
    engine::Ref<SliderControll> self(this);
    if (slider)
        slider->onValueChanged.AddListener([self](float) {
            if (self) self->SetText();
        });
    if (valueText) valueText->text = "0.0" + unit;
}

void SliderControll::SetText() {
    if (valueText && slider) valueText->text = engine::Culture::FloatToString(slider->value(), 1) + unit;
}
