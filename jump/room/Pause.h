// The in-jump display's pause button: hands the press to the scene's controller.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class GameController;

class Pause : public engine::Component {
public:
    engine::Ref<GameController> gameController;
    void Start() override;
    void DoPause();
};
