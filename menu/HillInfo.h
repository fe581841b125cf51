// The career's hill panel, as far as starting a competition on its hill goes.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class HillInfo : public engine::Component {
public:
    std::string hill;
    bool isBossLevel = false;

    // A single-player competition on the panel's hill becomes the one being played.
    void setGameData();
};
