// Plays the points sound when the menu's avatar appears.
#pragma once
#include "core/sound/AudioController.h"

class PlaySoundOnAvatarInMenu : public engine::Component {
public:
    void Start() override { AudioController::PlayFixedClip("add_points"); }
};
