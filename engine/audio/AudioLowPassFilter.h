// A per-source low-pass filter (second-order, 12 dB per octave) with its cut-off in Hz.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class AudioLowPassFilter : public Cloneable<AudioLowPassFilter> {
public:
    float cutoffFrequency = 5000;
    float lowpassResonanceQ = 1;

    // One sample through the filter at the mixer's rate.
    float Process(float in, int sampleRate);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

private:
    void Design(int sampleRate);
    float designedCutoff_ = -1, designedQ_ = -1;
    int designedRate_ = 0;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine
