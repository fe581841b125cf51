/*
 * Plays synthesised clips through a real mixer into a device that makes no sound, then checks
 * playback state and the samples produced. The fixture ties an Engine to an AudioSystem, so
 * RunFrame both advances the sources and fills the device's recording. Levels are measured over
 * that recording, which a test clears when it wants to leave out earlier sound. The last test is
 * separate from the mixer and covers writing and loading WAV files.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioPool.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

// A headless engine whose silent device keeps what the mixer produced.
struct AudioFixture : ::testing::Test {
    // Declared before the audio system, which is built on it; members are destroyed in reverse, so
    // the engine also outlives it.
    Engine engine;
    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioSystem> audio;
    AudioFixture() {
        auto d = std::make_unique<NullAudioDevice>(kRate, true);
        // Ownership of the device moves into the AudioSystem, so the plain pointer has to be taken
        // first. It is valid for as long as audio lives.
        device = d.get();
        audio = std::make_unique<AudioSystem>(engine, std::move(d));
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, const std::string& name = "source") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // Frames of 1/60 s until the source stops; -1 when it still plays after limit frames.
    int FramesUntilStopped(AudioSource* s, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            engine.RunFrame(1.0 / 60);
            if (!s->isPlaying()) return i;
        }
        return -1;
    }
};

// Root mean square of the samples from index from onwards. That index must be below the size, as
// the sum is divided by the number of samples left.
double Rms(const std::vector<float>& v, size_t from) {
    double sum = 0;
    for (size_t i = from; i < v.size(); ++i) sum += double(v[i]) * v[i];
    return std::sqrt(sum / double(v.size() - from));
}

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlaysForTheClipLengthAndPitchTwoHalvesIt) {
    auto clip = Synth::Sine("tone", 440, 1.0f);
    auto* normal = Source(clip);
    normal->Play();
    EXPECT_TRUE(normal->isPlaying());
    // One second is 60 frames. One frame of tolerance is allowed, since the end of the clip need
    // not fall on a frame boundary.
    EXPECT_NEAR(FramesUntilStopped(normal), 60, 1);
    EXPECT_EQ(normal->time(), 0.0f);

    auto* fast = Source(clip);
    fast->pitch = 2;
    fast->Play();
    EXPECT_NEAR(FramesUntilStopped(fast), 30, 1);
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePosition) {
    auto* s = Source(Synth::Sine("tone", 440, 1.0f));
    s->Play();
    engine.RunFrames(30);
    s->Pause();
    float at = s->time();
    EXPECT_NEAR(at, 0.5f, 0.01f);
    EXPECT_FALSE(s->isPlaying());
    engine.RunFrames(120);
    // The position must be exactly the same after two paused seconds, not merely close.
    EXPECT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // Half of the clip is left, about 30 frames. A restart from the beginning would take 60.
    EXPECT_NEAR(FramesUntilStopped(s), 30, 1);
}

TEST_F(AudioSourceTest, LoopGoesOnAndPlayRestartsFromTheBeginning) {
    auto* s = Source(Synth::Sine("tone", 440, 0.25f));
    s->loop = true;
    s->Play();
    // The clip lasts a quarter of a second, so these frames go round it several times, while
    // time() stays within one pass.
    engine.RunFrames(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.25f);
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip->name(), "tone");
}

TEST_F(AudioSourceTest, MutedSourceAdvancesSilently) {
    auto* s = Source(Synth::Sine("tone", 440, 1.0f));
    s->mute = true;
    s->Play();
    engine.RunFrames(30);
    EXPECT_NEAR(s->time(), 0.5f, 0.01f);
    EXPECT_EQ(Rms(device->recorded(), 0), 0.0);
    s->mute = false;
    // Drops the silent part, so that the level below is that of the unmuted sound alone.
    device->ClearRecording();
    engine.RunFrames(10);
    EXPECT_GT(Rms(device->recorded(), 0), 0.3);
}

TEST_F(AudioSourceTest, LowPassAt400HzCutsA4kHzSineAndPassesA100HzSine) {
    // Plays one tone by itself, with or without the filter on the same object, and returns its
    // level in decibels.
    auto level = [&](float hz, bool filtered) {
        auto* s = Source(Synth::Sine("tone", hz, 2.0f, 0.5f));
        if (filtered) s->gameObject()->AddComponent<AudioLowPassFilter>()->cutoffFrequency = 400;
        s->Play();
        device->ClearRecording();
        engine.RunFrames(30);
        Destroy(s->gameObject());
        // Runs a frame of no length after the object is destroyed, so that this tone does not
        // sound in the next measurement.
        engine.RunFrame(0);
        return 20 * std::log10(Rms(device->recorded(), kRate / 20));  // past the filter's settling
    };
    double high = level(4000, false), highCut = level(4000, true);
    double low = level(100, false), lowCut = level(100, true);
    // -15 dB leaves less than a fifth of the amplitude, while -1 dB below still keeps about nine
    // tenths.
    EXPECT_LE(highCut - high, -15.0);
    EXPECT_GE(lowCut - low, -1.0);
}

TEST_F(AudioSourceTest, MixesTwentyOneSourcesAtOnce) {
    // A constant signal adds up without regard to phase, so 21 sources at 0.01 give 0.21 and a
    // missing one would show at once.
    auto flat = std::make_shared<AudioClip>("flat", std::vector<float>(kRate, 0.01f), kRate);
    for (int i = 0; i < 21; ++i) Source(flat)->Play();
    engine.RunFrame(1.0 / 60);
    ASSERT_FALSE(device->recorded().empty());
    EXPECT_NEAR(device->recorded().back(), 0.21f, 1e-5f);
}

TEST_F(AudioSourceTest, FullPoolGivesANewSoundNoSource) {
    auto* pool = GameObject::Create("pool")->AddComponent<AudioPool>();
    pool->Build(20, "SoundObject_");
    auto clip = Synth::Sine("tone", 440, 1.0f);
    std::vector<AudioSource*> taken;
    for (int i = 0; i < 20; ++i) taken.push_back(pool->Play(clip));
    EXPECT_EQ(taken.front()->gameObject()->name(), "SoundObject_0");
    EXPECT_EQ(std::set<AudioSource*>(taken.begin(), taken.end()).size(), 20u);
    // With all 20 sources busy the pool returns null and does not cut off a sound that is playing.
    EXPECT_EQ(pool->Play(clip), nullptr);
    taken[7]->Pause();  // a paused source is free again
    EXPECT_EQ(pool->Play(clip), taken[7]);
    // 70 frames outlast the one-second clips, so the sources have run out, and the pool hands out
    // the first one again.
    engine.RunFrames(70);
    EXPECT_EQ(pool->Play(clip), taken[0]);
}

TEST(AudioClip, WavRoundTripAndBrokenFilesAreLeftOut) {
    Engine engine;
    // The process id in the folder name keeps test runs going on at the same time apart.
    auto dir = std::filesystem::temp_directory_path() / ("clips_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto tone = Synth::Render("snd_chime", {{Synth::Wave::Triangle, 880, 440, 0, 0.2f, 0.5f, 0.01f, 0.1f}}, 22050);
    ASSERT_TRUE(AudioClip::WriteWav(*tone, (dir / "snd_chime.wav").string()));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the folder is loaded.
    std::ofstream(dir / "broken.wav") << "RIFF nonsense";
    LogCapture log;
    auto clips = AudioClip::LoadFolder(dir.string());
    ASSERT_EQ(clips.size(), 1u);
    // Loaded clips are found by file name without the extension.
    const AudioClip& back = *clips.at("snd_chime");
    EXPECT_EQ(back.frequency(), 22050);
    ASSERT_EQ(back.sampleCount(), tone->sampleCount());
    for (int i = 0; i < back.sampleCount(); i += 97) EXPECT_NEAR(back.samples()[i], tone->samples()[i], 1e-4f);
    EXPECT_TRUE(log.Contains("broken.wav"));
    // A folder that does not exist gives an empty result, not an exception.
    EXPECT_TRUE(AudioClip::LoadFolder((dir / "missing").string()).empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
