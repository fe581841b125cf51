/*
 * Plays clips by adding their samples into the caller's mix buffer. Each source keeps itself in a
 * global list for as long as it exists, so that all of them can be reached from one place; Play
 * rewinds, and each Mix call moves the position on. The position counts clip samples with a
 * fraction, so pitch and differing rates need only a different step.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::vector<AudioSource*>& registry() {
    static std::vector<AudioSource*> all;
    return all;
}
}  // namespace

AudioSource::AudioSource() { registry().push_back(this); }
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop), mute(o.mute), playOnAwake(o.playOnAwake) {
    registry().push_back(this);
}
AudioSource::~AudioSource() { std::erase(registry(), this); }

const std::vector<AudioSource*>& AudioSource::All() { return registry(); }

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    playing_ = clip != nullptr;
    paused_ = false;
    position_ = 0;
    // Clears the filter's memory so the last sound does not ring into this one.
    if (auto* filter = gameObject() ? gameObject()->GetComponent<AudioLowPassFilter>() : nullptr) filter->Reset();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

float AudioSource::time() const { return clip ? static_cast<float>(position_ / clip->frequency()) : 0; }

void AudioSource::setTime(float seconds) {
    if (!clip) return;
    position_ = std::clamp<double>(seconds * clip->frequency(), 0, clip->sampleCount());
}

void AudioSource::Mix(float* out, int frames, int sampleRate) {
    if (!isPlaying() || !isActiveAndEnabled()) return;
    const auto& s = clip->samples();
    const double n = static_cast<double>(s.size());
    if (n == 0) {
        Stop();
        return;
    }
    // A 22050 Hz clip at pitch 1 in a 44100 Hz mix advances 0.5 samples per frame.
    const double step = std::max(0.0f, pitch) * clip->frequency() / sampleRate;
    AudioLowPassFilter* filter = gameObject()->GetComponent<AudioLowPassFilter>();
    if (filter && !filter->enabled()) filter = nullptr;
    // Muting only zeroes the gain; the position still advances.
    const float gain = mute ? 0.0f : std::max(0.0f, volume);
    for (int i = 0; i < frames; ++i) {
        size_t at = static_cast<size_t>(position_);
        float frac = static_cast<float>(position_ - at);
        // The last sample blends into the first when looping, and otherwise into itself.
        size_t next = at + 1 < s.size() ? at + 1 : (loop ? 0 : at);
        float v = s[at] + (s[next] - s[at]) * frac;
        if (filter) v = filter->Process(v, sampleRate);
        out[i] += v * gain;
        position_ += step;
        if (position_ >= n) {
            if (!loop) {
                Stop();
                return;
            }
            // Keeps the overshoot, so the loop stays in time: 100.5 in a clip of 100 samples
            // becomes 0.5.
            position_ = std::fmod(position_, n);
        }
    }
}

}  // namespace engine
