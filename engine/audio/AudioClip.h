// A sound held in memory as mono float samples at its own sample rate, made in code or read from WAV.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_.size()) / frequency_ : 0; }

    // Any PCM or float WAV that SDL reads; stereo is mixed down. Null and a logged error when the
    // file is missing or broken. The clip is named after the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // Every .wav of a folder, keyed by clip name; broken files are logged and left out.
    static std::map<std::string, std::shared_ptr<AudioClip>> LoadFolder(const std::string& folder);
    // 16-bit mono PCM, written atomically (temporary file, then rename).
    static bool WriteWav(const AudioClip& clip, const std::string& path);

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
};

}  // namespace engine
