// The mixer on the frame loop: at the end of every frame it mixes all playing sources for the
// frame's wall time (sound goes on while the game's time scale is 0) and hands it to the device.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    // Joins the engine's frame loop until destroyed.
    AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The sound card when there is one, else the silent device.
    static std::unique_ptr<AudioDevice> OpenBestDevice();

    void EndFrame() override;
    // Mixes frames into out (replacing its content): every playing source, clipped to [-1, 1].
    void Mix(float* out, int frames);
    AudioDevice& device() { return *device_; }
    float volume = 1;  // master

private:
    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<float> buffer_;
};

}  // namespace engine
