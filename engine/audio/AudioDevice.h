// Where the mixed sound goes: the sound card, or nowhere (headless runs), one frame's worth at a time.
#pragma once
#include <vector>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    // How many mono frames to mix now, after dt seconds of wall time.
    virtual int FramesWanted(double dt) = 0;
    virtual void Submit(const float* mono, int frames) = 0;
};

// No sound: asks for exactly the frames that dt covers, so playback keeps real time. It can keep
// what it received, for tests that listen to the mix.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 44100, bool record = false) : rate_(sampleRate), record_(record) {}
    int sampleRate() const override { return rate_; }
    int FramesWanted(double dt) override;
    void Submit(const float* mono, int frames) override;
    const std::vector<float>& recorded() const { return recorded_; }
    void ClearRecording() { recorded_.clear(); }

private:
    int rate_;
    bool record_;
    double owed_ = 0;
    std::vector<float> recorded_;
};

}  // namespace engine
