// The button sound of the result summaries, for their animation events.
#pragma once
#include "core/sound/AudioController.h"

class PlayingSoundScriptOnSummary : public engine::Component {
public:
    void PlaySound() { AudioController::PlayFixedClip("snd_button"); }
};
