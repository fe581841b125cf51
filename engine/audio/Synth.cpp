/*
 * Renders voices into samples by adding each one to a shared buffer, then clamps the sum. Render
 * finds the clip's length first, so the buffer has its full size before voices are written at
 * their own offsets. Sine takes the same path with a single voice and no envelope.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::Synth {
namespace {
constexpr double kTau = 6.283185307179586;

float Shape(Wave wave, double phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(kTau * phase));
        // Phase counts cycles, not radians: 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
        case Wave::Triangle: return static_cast<float>(4 * std::fabs(phase - std::floor(phase + 0.5)) - 1);
        case Wave::Square: return phase - std::floor(phase) < 0.5 ? 1.0f : -1.0f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits over 2^23 run from 0 to just under 2, so the result lies in [-1, 1).
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}
}  // namespace

std::shared_ptr<AudioClip> Render(const std::string& name, const std::vector<Voice>& voices, int sampleRate) {
    float length = 0;
    for (const Voice& v : voices) length = std::max(length, v.start + v.duration);
    std::vector<float> out(static_cast<size_t>(std::ceil(length * sampleRate)), 0.0f);
    uint32_t noise = 12345;
    for (const Voice& v : voices) {
        size_t first = static_cast<size_t>(v.start * sampleRate);
        size_t count = static_cast<size_t>(v.duration * sampleRate);
        double phase = 0;
        // The floor of 1 Hz keeps the ratio below positive. A glide from 220 to 880 Hz passes 440
        // halfway, not 550.
        double fromHz = std::max(1.0f, v.startHz), toHz = std::max(1.0f, v.endHz);
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            float t = static_cast<float>(i) / sampleRate;
            float u = v.duration > 0 ? t / v.duration : 0;
            // Exponential glide sounds even across octaves.
            double hz = toHz == fromHz ? fromHz : fromHz * std::pow(toHz / fromHz, u);  // pow(1, u) is 1
            // The lowest ramp wins: with duration 0.2 and release 0.05, t = 0.175 gives 0.5. A
            // zero attack or release drops its ramp.
            float env = std::min({1.0f, v.attack > 0 ? t / v.attack : 1.0f,
                                  v.release > 0 ? (v.duration - t) / v.release : 1.0f});
            out[first + i] += v.amplitude * std::max(0.0f, env) * Shape(v.wave, phase, noise);
            // Summing the phase step by step keeps the wave unbroken while hz changes.
            phase += hz / sampleRate;
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(name, std::move(out), sampleRate);
}

std::shared_ptr<AudioClip> Sine(const std::string& name, float hz, float seconds, float amplitude, int sampleRate) {
    return Render(name, {{Wave::Sine, hz, hz, 0, seconds, amplitude, 0, 0}}, sampleRate);
}

}  // namespace engine::Synth
