// Fills the text label of its object from a text id when its scene starts ('#' a line break, '^' a space).
#pragma once
#include <string>

#include "engine/scene/Component.h"

class GetTranslatedText : public engine::Component {
public:
    // Text id, set by the scene (or given when the component is added).
    std::string sectionName;

    explicit GetTranslatedText(std::string section = {}) : sectionName(std::move(section)) {}
    void Start() override { SetPanelText(sectionName); }
    // Switches the label to another text id; the text service is made if there is none yet.
    virtual void SetPanelText(const std::string& id);
};
