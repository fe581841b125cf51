#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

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

namespace {
// The sound libraries under SDL write their own lines straight to stderr while they look for a
// card; those are kept off the console and the outcome is said in one line of ours.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__)
        std::fflush(stderr);
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__)
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(int sampleRate) {
    SDL_AudioSpec want{}, have{};
    std::string failure;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no sound system (") + SDL_GetError() + ")";
        } else {
            initialised_ = true;
            want.freq = sampleRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (!device_) failure = std::string("no sound device (") + SDL_GetError() + ")";
        }
    }
    if (!failure.empty()) {
        Debug::LogError("Audio: " + failure + "; the game runs silent");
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
