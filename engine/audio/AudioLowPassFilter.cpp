/*
 * Filters one sample at a time through a biquad whose last two inputs and outputs are kept between
 * calls, so the samples of a source must arrive in order. Coefficients are recomputed only when a
 * setting or the rate changes.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioLowPassFilter::Design(int sampleRate) {
    // The usual biquad low-pass; the cut-off stays below the Nyquist limit whatever is asked.
    float fc = std::clamp(cutoffFrequency, 10.0f, 0.45f * sampleRate);
    float q = std::max(0.1f, lowpassResonanceQ);
    double w = 2 * 3.14159265358979 * fc / sampleRate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    double a0 = 1 + alpha;
    b0_ = static_cast<float>((1 - c) / 2 / a0);
    b1_ = static_cast<float>((1 - c) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2 * c / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
    // The requested cut-off is stored, not the clamped one; otherwise an out-of-range request
    // would trigger a redesign on every sample.
    designedCutoff_ = cutoffFrequency;
    designedQ_ = lowpassResonanceQ;
    designedRate_ = sampleRate;
}

float AudioLowPassFilter::Process(float in, int sampleRate) {
    if (cutoffFrequency != designedCutoff_ || lowpassResonanceQ != designedQ_ || sampleRate != designedRate_)
        Design(sampleRate);
    float out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return out;
}

}  // namespace engine
