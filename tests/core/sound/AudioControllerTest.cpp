/*
 * Checks the audio controller's fixed pool of twenty effect sources and its separate background
 * music source. An effect request takes a free source, preferring one that already holds the clip,
 * and hands back its game object, or null when none can play. The sound and music switches in the
 * player record mute sources without stopping them, so tests distinguish between playing, paused
 * and muted. Tests that need playback time to pass also create a mixer on a null device.
 */
#include "core/sound/AudioController.h"

#include <gtest/gtest.h>

#include "core/sound/SoundController.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "tests/core/CoreFixture.h"

namespace {

class AudioControllerTest : public CoreTest {
protected:
    // Registers an empty scene for the tests that change scene, and points the resources at the
    // real data folder.
    AudioControllerTest() {
        engine::Engine::RegisterScene("AudioNext", [] {});
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    }
    // The resource root is global and one test points it elsewhere, so it is put back for whatever
    // runs next.
    ~AudioControllerTest() override { engine::Resources::SetRoot(SKIJUMP_DATA_DIR); }

    // The player data is started before the controller is used, because effects need it to play at
    // all.
    AudioController* Start() {
        holder = StartHolder();
        return AudioController::instance();
    }
    engine::AudioSource* SourceOf(engine::GameObject* object) { return object->GetComponent<engine::AudioSource>(); }
    // Gives -1 when the object has no filter, so a missing filter fails the comparison instead of
    // being dereferenced.
    float Cutoff(engine::GameObject* object) {
        auto* filter = object->GetComponent<engine::AudioLowPassFilter>();
        return filter ? filter->cutoffFrequency : -1;
    }

    UserPreferences* holder = nullptr;
};

}  // namespace

// Two button sounds and eighteen winds fill all twenty sources; the next request gets null and
// does not cut off a playing one. A source's object is renamed from "SoundObject_0" and so on to
// its clip's name when used.
TEST_F(AudioControllerTest, TwentyEffectSourcesThenNone) {
    AudioController* audio = Start();
    ASSERT_EQ(audio->GetSounds().size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(audio->GetSounds()[i]->gameObject()->name(), "SoundObject_" + std::to_string(i));
    ASSERT_NE(audio->background, nullptr);
    EXPECT_EQ(audio->background->gameObject()->name(), "Background");

    // The same clip again while it sounds takes a further source.
    engine::GameObject* first = audio->Play("snd_button");
    engine::GameObject* second = audio->Play("snd_button");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "snd_button");
    EXPECT_TRUE(SourceOf(first)->isPlaying() && SourceOf(second)->isPlaying());
    for (int i = 2; i < 20; ++i) ASSERT_NE(audio->Play("wind", nullptr, false, true), nullptr) << i;
    EXPECT_EQ(audio->Play("snd_pop"), nullptr);
    EXPECT_FALSE(audio->IsPlaying("snd_pop"));
}

// Switching sound off does two separate things: new requests return null, and the call to
// EnableDisableAllSounds mutes what is already running. A muted effect keeps playing, so it is
// heard again from wherever it has got to.
TEST_F(AudioControllerTest, SoundSwitchGovernsEffects) {
    AudioController* audio = Start();
    engine::GameObject* wind = audio->Play("wind", nullptr, false, true);
    ASSERT_NE(wind, nullptr);

    holder->playerData.sound = false;
    EXPECT_EQ(audio->Play("snd_button"), nullptr);
    audio->EnableDisableAllSounds();
    EXPECT_TRUE(SourceOf(wind)->mute);
    EXPECT_TRUE(audio->IsPlaying("wind"));  // goes on silently

    holder->playerData.sound = true;
    audio->EnableDisableAllSounds();
    EXPECT_FALSE(SourceOf(wind)->mute);
    EXPECT_FALSE(audio->IsPlaying("snd_button"));  // nothing asked for meanwhile starts
    // Mutes even though the player's sound switch is on at this point.
    audio->DisableAllSounds();
    EXPECT_TRUE(SourceOf(wind)->mute);
}

// A scene change pauses "flight" and leaves "slowing_down" running; the two are started with
// opposite flags. The controller itself survives the change.
TEST_F(AudioControllerTest, SceneChangePausesOnlySceneBoundEffects) {
    AudioController* audio = Start();
    engine::GameObject* local = audio->Play("flight", nullptr, false, true);
    engine::GameObject* kept = audio->Play("slowing_down", nullptr, true, false);
    ASSERT_TRUE(local && kept);

    engine.LoadScene("AudioNext");
    // A frame is run so the scene change has been carried out before the sources are examined.
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(SourceOf(local)->isPaused());
    EXPECT_FALSE(audio->IsPlaying("flight"));
    EXPECT_TRUE(audio->IsPlaying("slowing_down"));
    EXPECT_EQ(AudioController::instance(), audio);

    // The paused source is free, and the idle source that held the clip is taken first.
    EXPECT_EQ(audio->Play("flight"), local);
    EXPECT_TRUE(SourceOf(local)->isPlaying());
}

// Stopping by name acts on one source, the first holding the clip, and pauses it with the clip
// still attached. A second call finds that same source again, so two copies cannot be stopped by
// calling twice.
TEST_F(AudioControllerTest, StopSoundsPausesTheFirstHolderOfTheClip) {
    AudioController* audio = Start();
    engine::GameObject* first = audio->Play("flight", nullptr, false, true);
    engine::GameObject* second = audio->Play("flight", nullptr, false, true);
    audio->StopSounds("flight");
    EXPECT_TRUE(SourceOf(first)->isPaused());
    EXPECT_EQ(SourceOf(first)->clip->name(), "flight");
    EXPECT_TRUE(SourceOf(second)->isPlaying());
    audio->StopSounds("flight");  // the first holder again, paused or not: the second plays on
    EXPECT_TRUE(audio->IsPlaying("flight"));

    // Names that no source holds are ignored by both calls.
    audio->StopSounds("never_played");
    audio->SetClipLowPassFilter("never_played", 10);
    // Unlike stopping by name, this reaches the second copy too.
    audio->StopAllSounds();
    EXPECT_FALSE(SourceOf(second)->isPlaying());
}

// With music off the track still runs, but muted, and GetBackground reports an empty name.
// Switching music on makes it audible without a new PlayBackground call.
TEST_F(AudioControllerTest, MusicSwitchAndRestart) {
    // The mixer is what moves playback time forward as frames run; the null device needs no sound
    // hardware.
    engine::AudioSystem mixer(engine, std::make_unique<engine::NullAudioDevice>());
    AudioController* audio = Start();
    holder->playerData.music = false;
    audio->PlayBackground("background_music");
    EXPECT_TRUE(audio->background->isPlaying());
    EXPECT_EQ(audio->GetBackground(), "");

    holder->playerData.music = true;
    audio->EnableDisableMusic();
    EXPECT_EQ(audio->GetBackground(), "background_music");
    engine.RunFrames(30);
    EXPECT_GT(audio->background->time(), 0.4f);
    // Asking for the track already playing starts it again from 0 rather than letting it go on.
    audio->PlayBackground("background_music");
    EXPECT_EQ(audio->background->time(), 0);

    audio->MuteBackgroundMusic();
    EXPECT_EQ(audio->GetBackground(), "");
    engine.LoadScene("AudioNext");
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(audio->background->isPlaying());  // music plays on across scenes
}

// 5000 is the open position for music and effects alike. A lowered cut-off lasts only until the
// reset, or for an effect until its source is next played.
TEST_F(AudioControllerTest, LowPassCutOffs) {
    AudioController* audio = Start();
    audio->SetBackgroundLowPassFilter(90);
    EXPECT_EQ(Cutoff(audio->background->gameObject()), 90);
    audio->ResetBackgroundLowPassFilter();
    EXPECT_EQ(Cutoff(audio->background->gameObject()), 5000);

    engine::GameObject* speed = audio->Play("taking_speed", nullptr, true, true);
    audio->SetClipLowPassFilter("taking_speed", 144);
    EXPECT_EQ(Cutoff(speed), 144);
    // Stopped so that the source is free; the next request for the clip then returns this same
    // object.
    SourceOf(speed)->Stop();
    EXPECT_EQ(audio->Play("taking_speed"), speed);
    EXPECT_EQ(Cutoff(speed), 5000);  // every play opens the filter again
}

// Pitch stays with a source as long as it replays the same clip (1.5 remains 1.5), and goes back
// to 1 when another clip takes it over.
TEST_F(AudioControllerTest, FinishedClipFreesItsSourceWhichKeepsItsPitch) {
    engine::AudioSystem mixer(engine, std::make_unique<engine::NullAudioDevice>());
    AudioController* audio = Start();
    engine::GameObject* button = audio->Play("snd_button");
    SourceOf(button)->pitch = 1.5f;
    // Ten frames are enough for the button clip to run out, which frees the source without a call
    // to stop it.
    engine.RunFrames(10);
    EXPECT_FALSE(audio->IsPlaying("snd_button"));
    EXPECT_EQ(audio->Play("snd_button"), button);
    EXPECT_EQ(SourceOf(button)->pitch, 1.5f);
    // A source taken over from another clip starts at pitch 1.
    SourceOf(button)->Stop();
    engine::GameObject* other = audio->Play("snd_pop");
    EXPECT_EQ(other, button);
    EXPECT_EQ(SourceOf(other)->pitch, 1);
}

// Three requests, two for effects and one for music, give a single log line, so a missing clip
// does not fill the log each time it is asked for.
TEST_F(AudioControllerTest, UnknownClipIsLoggedOnceAndPlaysNothing) {
    AudioController* audio = Start();
    engine::LogCapture log;
    EXPECT_EQ(audio->Play("no_such_clip"), nullptr);
    EXPECT_EQ(audio->Play("no_such_clip", nullptr, true, true), nullptr);
    audio->PlayBackground("no_such_clip");
    EXPECT_EQ(log.Count("no clip named no_such_clip"), 1);
    EXPECT_EQ(audio->GetBackground(), "");
}

// The fixture's Start() is left out on purpose, so there is no player record to read switches
// from. Effects then refuse to play, while music plays and stays unmuted even when the switch is
// applied.
TEST_F(AudioControllerTest, WithoutPlayerDataNoEffectPlaysAndMusicIsUnmuted) {
    AudioController* audio = AudioController::instance();
    EXPECT_EQ(audio->Play("snd_button"), nullptr);
    audio->PlayBackground("background_music");
    EXPECT_EQ(audio->GetBackground(), "background_music");
    audio->EnableDisableMusic();
    EXPECT_EQ(audio->GetBackground(), "background_music");
}

// The temporary assets folder holds one sound file, yet all the names must give a clip. The button
// clip must be the two-second one from the file, which shows that a packaged file takes
// precedence.
TEST_F(AudioControllerTest, EveryNamedClipIsThereAndPackagedClipsWin) {
    const char* names[] = {"snd_pop", "snd_button", "add_points", "snd_prizes", "test", "background_music", "splash_load",
                           "wind", "permission_to_start", "start_jump", "taking_speed", "flight", "only_scream", "landing",
                           "fail", "slowing_down", "crowd_success_1", "crowd_success_2", "crowd_success_3",
                           "crowd_success_4", "crowd_fail", "particle_take_off_bad", "particle_take_off_good",
                           "particle_take_off_vgood", "suit_up", "suit_up_locked"};
    const std::string assets = dataFolder / "assets";
    std::filesystem::create_directories(assets + "/Sounds");
    // Set before the controller is started, so its clip lookups go to the temporary folder.
    engine::Resources::SetRoot(assets);
    ASSERT_TRUE(engine::AudioClip::WriteWav(*engine::Synth::Sine("snd_button", 300, 2), assets + "/Sounds/snd_button.wav"));
    AudioController* audio = Start();
    for (const char* name : names) {
        auto clip = audio->GetClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
        // The loudest sample has to lie above 0.1, so the clip is not silent, and at or below 1.0,
        // the limit of full scale.
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_NEAR(audio->GetClip("snd_button")->length(), 2, 0.01);
}
