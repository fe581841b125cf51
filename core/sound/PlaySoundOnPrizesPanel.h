// Plays the prizes fanfare when the prizes panel appears.
#pragma once
#include "core/sound/AudioController.h"

class PlaySoundOnPrizesPanel : public engine::Component {
public:
    void Start() override { AudioController::PlayFixedClip("snd_prizes"); }
};
