// The sound card through SDL's queued audio: each frame tops the queue up to a short lead.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override;
    // False (and a logged error) when there is no sound device.
    bool Open(int sampleRate = 44100);
    int sampleRate() const override { return rate_; }
    int FramesWanted(double dt) override;
    void Submit(const float* mono, int frames) override;

private:
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    bool initialised_ = false;
    std::vector<float> stereo_;
};

}  // namespace engine
