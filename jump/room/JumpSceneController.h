// What the jumper tells the jump scene's controller: leaving the bench, the take-off and the touchdown.
#pragma once
#include "engine/scene/Component.h"

class JumpSceneController : public engine::Component {
public:
    virtual void OnJumperLeaveBench() {}
    virtual void OnJumperJump() {}
    virtual void OnPlayerLanded() {}
};
