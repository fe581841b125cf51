// The chests' own sounds, made in code: the opening animations' clips, the reveal's fanfare and the
// thud of a chest landing on its slot. A packaged clip of the same name keeps its place.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

class AudioController;

class ChestSounds {
public:
    static const std::map<std::string, std::shared_ptr<const engine::AudioClip>>& All();
    // Adds the clips the sound service does not hold yet.
    static void AddTo(AudioController& audio);
    // The same for the service in the scene, if any.
    static void AddToService();
};
