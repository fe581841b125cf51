// The experience icon: a Polish and an international variant as direct children, one of them shown
// by the device's language. Add it after its two children.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SetExperienceIcon : public engine::Component {
public:
    std::string polishIconName = "PolishExperienceImage";
    std::string internationalIconName = "InternationalExperienceImage";
    engine::Ref<engine::GameObject> polishIcon;
    engine::Ref<engine::GameObject> internationalIcon;

    void Awake() override;
};
