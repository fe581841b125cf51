// A name label: shows the player's name when its scene starts.
#pragma once
#include "engine/scene/Component.h"

class SetUserName : public engine::Component {
public:
    void Start() override;
};
