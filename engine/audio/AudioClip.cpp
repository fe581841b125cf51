/*
 * Turns WAV files into mono float clips and writes clips back as 16-bit WAV. Loading lets SDL
 * decode the file, converts the samples to float in place and averages the channels of each frame;
 * the sample rate stays that of the file. The folder loader runs each matching file through the
 * same path and keeps those that load. Load failures are logged and come back as null or a missing
 * entry.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/runtime/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(std::max(1, frequency)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        Debug::LogError("Audio: cannot read '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        Debug::LogError("Audio: cannot convert '" + path + "': " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the grown data: 1000 bytes of 16-bit
    // sound become 2000 bytes of float.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
    std::copy(data, data + bytes, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Debug::LogError("Audio: cannot convert '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(bytes);
    int channels = std::max<int>(1, spec.channels);
    // 2000 bytes of stereo float give 2000 / 4 / 2 = 250 frames.
    size_t frames = static_cast<size_t>(converted) / sizeof(float) / channels;
    const float* f = reinterpret_cast<const float*>(buffer.data());
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += f[i * channels + c];
        mono[i] = sum / channels;
    }
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(mono), spec.freq);
}

std::map<std::string, std::shared_ptr<AudioClip>> AudioClip::LoadFolder(const std::string& folder) {
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        Debug::LogError("Audio: no sound folder '" + folder + "'");
        return clips;
    }
    for (const auto& entry : it) {
        // Case matters in the extension, and subfolders are not entered.
        if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
        if (auto clip = LoadWav(entry.path().string())) clips[clip->name()] = std::move(clip);
    }
    return clips;
}

namespace {
// Bytes go out low first, as WAV requires, whatever the byte order of the machine.
void Put16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool AudioClip::WriteWav(const AudioClip& clip, const std::string& path) {
    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        Debug::LogError("Audio: cannot write '" + path + "'");
        return false;
    }
    uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus the data.
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, static_cast<uint32_t>(clip.frequency()));
    Put32(f, static_cast<uint32_t>(clip.frequency()) * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    // Clamping comes before scaling, because a sample of 1.5 would otherwise give a value too
    // large for 16 bits.
    for (float s : clip.samples())
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    bool ok = std::fflush(f) == 0;
    // The close comes first in the condition, so it runs even when the flush failed.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        Debug::LogError("Audio: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
