// The end-of-competition results screen: the place reached, the money and experience of the last
// award, the trophy of a won tournament, and the way back to the main menu.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class LoadMainMenu : public engine::Component {
public:
    void Start() override;
    void onClick();
    static std::string GetEnglishPlace(int place);
    // The place as the device's language writes it.
    static std::string PlaceText(int place);
    void StartAnim() {}
    void Load() {}
};
