#include "engine/audio/AudioDevice.h"

#include <cmath>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/runtime/Log.h"

namespace engine {

int NullAudioDevice::FramesWanted(double dt) {
    owed_ += dt * rate_;
    double whole = std::floor(owed_ + 1e-6);
    owed_ -= whole;
    return static_cast<int>(whole);
}

void NullAudioDevice::Submit(const float* mono, int frames) {
    if (record_) recorded_.insert(recorded_.end(), mono, mono + frames);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("Audio: no sound system: ") + SDL_GetError());
        return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Debug::LogError(std::string("Audio: no sound device: ") + SDL_GetError());
        return false;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

int SdlAudioDevice::FramesWanted(double) {
    if (!device_) return 0;
    // About 80 ms ahead of the card: enough for a slow frame, little enough to feel immediate.
    int lead = rate_ * 8 / 100;
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * 2));
    return queued < lead ? lead - queued : 0;
}

void SdlAudioDevice::Submit(const float* mono, int frames) {
    if (!device_ || frames <= 0) return;
    stereo_.resize(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) stereo_[2 * i] = stereo_[2 * i + 1] = mono[i];
    SDL_QueueAudio(device_, stereo_.data(), static_cast<Uint32>(stereo_.size() * sizeof(float)));
}

}  // namespace engine
