/*
 * Asks the device each frame how many samples it wants, mixes that many and hands them over. The
 * constructor joins the engine's loop and the destructor leaves it. A null device is replaced by
 * the silent one, so device_ is never null.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
    engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() { engine_.RemoveSystem(this); }

std::unique_ptr<AudioDevice> AudioSystem::OpenBestDevice() {
    auto sdl = std::make_unique<SdlAudioDevice>();
    if (sdl->Open()) return sdl;
    return std::make_unique<NullAudioDevice>();
}

void AudioSystem::EndFrame() {
    int frames = device_->FramesWanted(engine_.time().unscaledDeltaTime);
    if (frames <= 0) return;
    buffer_.resize(static_cast<size_t>(frames));
    Mix(buffer_.data(), frames);
    device_->Submit(buffer_.data(), frames);
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    int rate = device_->sampleRate();
    for (AudioSource* s : AudioSource::All())
        if (!s->isDestroying()) s->Mix(out, frames, rate);
    // Clamping after the master volume keeps more of the sum: two samples of 0.8 at volume 0.5
    // give 0.8, not 0.5.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * volume, -1.0f, 1.0f);
}

}  // namespace engine
