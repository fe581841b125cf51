// The game's own sounds, made in code: every clip the screens and the jumper ask for by name.
// A packaged clip of the same name in the sounds folder takes its place.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

class GameSounds {
public:
    static constexpr int kSampleRate = 22050;
    // Made once per run and shared; the same clips every time.
    static const std::map<std::string, std::shared_ptr<const engine::AudioClip>>& All();
};
