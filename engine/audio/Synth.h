// Small sound synthesis for clips made in code: tones, sweeps and noise with an envelope, mixed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace Synth {

enum class Wave { Sine, Triangle, Square, Noise };

// One voice: a frequency sliding from startHz to endHz, shaped by attack and decay (seconds).
struct Voice {
    Wave wave = Wave::Sine;
    float startHz = 440, endHz = 440;
    float start = 0, duration = 0.2f;  // seconds into the clip
    float amplitude = 0.5f;
    float attack = 0.005f, release = 0.05f;
};

// Sums the voices into a clip as long as the last one; the noise is seeded so clips repeat.
std::shared_ptr<AudioClip> Render(const std::string& name, const std::vector<Voice>& voices, int sampleRate = 44100);
std::shared_ptr<AudioClip> Sine(const std::string& name, float hz, float seconds, float amplitude = 0.5f,
                                int sampleRate = 44100);

}  // namespace Synth

}  // namespace engine
