// Pop and button sounds for animation events and buttons of panels.
#pragma once
#include "core/sound/AudioController.h"

class PlaySoundOfPop : public engine::Component {
public:
    void PlayingSoundOfPop() { AudioController::PlayFixedClip("snd_pop"); }
    void PlaySoundOfButton() { AudioController::PlayFixedClip("snd_button"); }
};
