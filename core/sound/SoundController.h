// Sits on each pooled effect source: pauses it at every change of the active scene unless the sound
// is meant to run across scenes.
#pragma once
#include "engine/scene/Component.h"

class SoundController : public engine::Component {
public:
    bool multipleScenes = false;
    void SetMultipleScenes(bool b) { multipleScenes = b; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActiveSceneChanged();
    int listener_ = 0;
};
