// For buttons that change scene: saves the player's data, then starts the curtain.
#pragma once
#include <string>

#include "core/ui/LoadingCanvasController.h"

class ChangeSceneScript : public engine::Component, public engine::Slots {
public:
    engine::Ref<LoadingCanvasController> loadingCanvasController;

    ChangeSceneScript();
    void Start() override;
    void ChangeScene(const std::string& sceneName);
};
