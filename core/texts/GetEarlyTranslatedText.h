// Fills its text label as soon as it is created ('#' a line break), from a text service that
// already exists; without one the label keeps its authored text. Add it after the label, with its id.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class GetEarlyTranslatedText : public engine::Component {
public:
    std::string sectionName;

    explicit GetEarlyTranslatedText(std::string section = {}) : sectionName(std::move(section)) {}
    void Awake() override;
};
