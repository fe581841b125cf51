// Windows that close through their "Disapear" animation, which removes or hides them at its end;
// a drawn window with such an animation also closes on the back key.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"

class SelfDestroy : public engine::Component, public engine::Slots {
public:
    bool isDestroyed = false;

    SelfDestroy();
    void Update() override;
    // Only the first request acts.
    void RequestDestroy();
    void Destroy();
};

class SelfDeactivate : public engine::Component, public engine::Slots {
public:
    SelfDeactivate();
    void RequestDeactivation();
    // Stops drawing the window's canvas.
    void Deactivate();
};
