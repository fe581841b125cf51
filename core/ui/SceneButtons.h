// Components bound to buttons and animation events of the scenes: show the career map's top bar,
// make a copy of a template.
#pragma once
#include <string>

#include "engine/scene/Slots.h"
#include "engine/scene/GameObject.h"

// The career map's controller answers this, so the toolkit can ask it without knowing it.
class ICareerMapTopBar {
public:
    virtual ~ICareerMapTopBar() = default;
    virtual void ShowTopBar() = 0;
};

class ShowOptionButton : public engine::Component, public engine::Slots {
public:
    ShowOptionButton() { Slot("ShowTopBar", [this] { ShowTopBar(); }); }
    // Nothing when the career map is not in the scene.
    void ShowTopBar();
};

class CreateInstanceFromTemplate : public engine::Component, public engine::Slots {
public:
    std::string templateToInstantiate;
    CreateInstanceFromTemplate() { Slot("OnClick", [this] { OnClick(); }); }
    void OnClick();
};
