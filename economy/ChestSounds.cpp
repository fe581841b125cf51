/*
 * Builds the chest clips from two ingredients, noise and plain tones, which Make renders, filters,
 * mixes and limits into one buffer. The small recipe functions above MakeAll only choose the
 * voices and the strength of the filter; MakeAll calls them with the name and figures of each
 * clip. All keeps the finished map for the rest of the run, and AddTo hands its entries to a sound
 * service, so the cost of rendering falls on the first call that reaches All. Frequencies are in
 * hertz, times in seconds, and start times count from the beginning of the clip.
 */
#include "economy/ChestSounds.h"

#include <algorithm>
#include <vector>

#include "core/sound/AudioController.h"
#include "core/sound/GameSounds.h"
#include "engine/audio/Synth.h"

namespace {
using engine::Synth::Voice;
using engine::Synth::Wave;

// The braces fill Voice by position, so this order has to follow its fields. The default attack of
// 4 ms and release of 60 ms ramp the level, since a tone cut in or out at full level is heard as a
// click.
Voice Tone(Wave wave, float fromHz, float toHz, float start, float duration, float amplitude, float attack = 0.004f,
           float release = 0.06f) {
    return {wave, fromHz, toHz, start, duration, amplitude, attack, release};
}
Voice Hiss(float start, float duration, float amplitude, float attack = 0.005f, float release = 0.1f) {
    return Tone(Wave::Noise, 1, 1, start, duration, amplitude, attack, release);
}

// Noise dulled by a one-pole low-pass (lower keep: a deeper rumble) with tones laid over it.
std::shared_ptr<const engine::AudioClip> Make(const std::string& name, std::vector<Voice> noise, float keep,
                                              std::vector<Voice> tones = {}) {
    const int rate = GameSounds::kSampleRate;
    std::vector<float> samples;
    // With no noise the buffer stays empty here and the tones alone decide its length; keep then
    // has no effect, which is why such callers simply pass 1.
    if (!noise.empty()) {
        auto raw = engine::Synth::Render(name, noise, rate);
        samples = raw->samples();
        float y = 0;
        // The filter takes level out of the noise, more so the smaller keep is, and the gain gives
        // some of it back: keep 0.12 gives 1 / 0.346, about 2.9, while keep 1 leaves the noise
        // unchanged. The floor of 0.08 caps the gain at 12.5 and matters only for a keep below
        // 0.0064.
        float gain = 1.0f / std::max(0.08f, std::sqrt(keep));
        // y carries the filter's state from sample to sample, so the loop must run in time order.
        for (float& s : samples) s = gain * (y += keep * (s - y));
    }
    if (!tones.empty()) {
        auto t = engine::Synth::Render(name, tones, rate);
        // The longer part sets the length of the clip. Without the added silence the mixing loop
        // would write past the end of a shorter noise part.
        if (t->samples().size() > samples.size()) samples.resize(t->samples().size(), 0);
        for (size_t i = 0; i < t->samples().size(); ++i) samples[i] += t->samples()[i];
    }
    // Noise after its gain and several tones can add up beyond full scale, so the limit comes
    // last, after all the mixing.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<engine::AudioClip>(name, std::move(samples), rate);
}

// A wooden knock: a short low thump under a dull crack.
std::shared_ptr<const engine::AudioClip> Thud(const std::string& name, float hz, float loud) {
    // The pitch drops to the given hz from 1.6 times that: a thud at 120 starts at 192. The noise
    // ends at 0.16 s, before the tone at 0.22 s, so the low note is what remains.
    return Make(name, {Hiss(0, 0.16f, loud, 0.001f, 0.14f)}, 0.12f,
                {Tone(Wave::Sine, hz * 1.6f, hz, 0, 0.22f, loud, 0.001f, 0.18f)});
}
// A rising whoosh of air.
std::shared_ptr<const engine::AudioClip> Lift(const std::string& name, float seconds, float fromHz, float toHz) {
    // Attack and release are shares of the length, so a longer lift keeps the same shape: at 0.7 s
    // the air swells for 0.42 s and has a release of 0.21 s.
    return Make(name, {Hiss(0, seconds, 0.5f, seconds * 0.6f, seconds * 0.3f)}, 0.05f,
                {Tone(Wave::Sine, fromHz, toHz, 0, seconds, 0.12f, seconds * 0.5f, seconds * 0.3f)});
}
// A burst: a crack and a long rush of debris with a bright ring on top.
std::shared_ptr<const engine::AudioClip> Explode(const std::string& name, float ringHz) {
    // The two ring tones lie a fifth apart (880 and 1320 for the crate) and enter at 0.05 and 0.12
    // s, behind the crack. Both end before the noise does at 0.9 s, so the noise sets the length.
    return Make(name, {Hiss(0, 0.9f, 0.9f, 0.002f, 0.8f)}, 0.25f,
                {Tone(Wave::Sine, 110, 40, 0, 0.5f, 0.6f, 0.002f, 0.4f),
                 Tone(Wave::Triangle, ringHz, ringHz, 0.05f, 0.7f, 0.18f, 0.01f, 0.6f),
                 Tone(Wave::Triangle, ringHz * 1.5f, ringHz * 1.5f, 0.12f, 0.6f, 0.14f, 0.01f, 0.5f)});
}
// Rattling: knocks in quick succession.
std::shared_ptr<const engine::AudioClip> Shake(const std::string& name, float hz, int knocks, float gap) {
    std::vector<Voice> noise, tones;
    for (int i = 0; i < knocks; ++i) {
        float at = i * gap;
        noise.push_back(Hiss(at, 0.05f, 0.45f, 0.001f, 0.04f));
        // Odd and even knocks start at different pitches and fall to the same one, which keeps the
        // rattle from sounding mechanical: for hz 180 they start at 171 and 198 and end at 144.
        // Each lasts 0.07 s, so a gap below that would make neighbours overlap and grow louder.
        tones.push_back(Tone(Wave::Sine, hz * (i % 2 ? 1.1f : 0.95f), hz * 0.8f, at, 0.07f, 0.35f, 0.001f, 0.05f));
    }
    return Make(name, noise, 0.2f, tones);
}
// A metallic click, twice for a lock.
std::shared_ptr<const engine::AudioClip> Click(const std::string& name, float hz, int clicks) {
    std::vector<Voice> tones, noise;
    for (int i = 0; i < clicks; ++i) {
        // Clicks start 0.09 s apart and last 0.04 s, so they stay separate; three of them start at
        // 0, 0.09 and 0.18 s.
        tones.push_back(Tone(Wave::Square, hz, hz * 0.7f, i * 0.09f, 0.04f, 0.22f, 0.001f, 0.03f));
        noise.push_back(Hiss(i * 0.09f, 0.03f, 0.4f, 0.001f, 0.02f));
    }
    return Make(name, noise, 0.6f, tones);
}
// A zip: a buzzing saw of a glide.
std::shared_ptr<const engine::AudioClip> Zip(const std::string& name, float fromHz, float toHz, float seconds) {
    return Make(name, {Hiss(0, seconds, 0.3f, 0.01f, 0.05f)}, 0.5f,
                {Tone(Wave::Square, fromHz, toHz, 0, seconds, 0.12f, 0.01f, 0.05f)});
}
// A rising tension: a tone climbing with a tremble of noise.
std::shared_ptr<const engine::AudioClip> Tension(const std::string& name, float fromHz, float toHz, float seconds) {
    // The sine runs one percent above the triangle, so the two beat against each other, and faster
    // as they climb: 300 against 303 beats 3 times a second, 700 against 707 7 times.
    return Make(name, {Hiss(0, seconds, 0.25f, seconds * 0.8f, 0.05f)}, 0.1f,
                {Tone(Wave::Triangle, fromHz, toHz, 0, seconds, 0.25f, seconds * 0.7f, 0.05f),
                 Tone(Wave::Sine, fromHz * 1.01f, toHz * 1.01f, 0, seconds, 0.2f, seconds * 0.7f, 0.05f)});
}
// Electronic beeps.
std::shared_ptr<const engine::AudioClip> Beeps(const std::string& name, std::vector<float> hz, float each) {
    std::vector<Voice> tones;
    // Each note sounds for four fifths of its step and leaves the rest silent, so repeated notes
    // stay distinct: with a step of 0.09 s a beep lasts 0.072 s.
    for (size_t i = 0; i < hz.size(); ++i)
        tones.push_back(Tone(Wave::Square, hz[i], hz[i], i * each, each * 0.8f, 0.16f, 0.002f, 0.02f));
    return Make(name, {}, 1, tones);
}
// A soft puff of smoke or dust.
std::shared_ptr<const engine::AudioClip> Puff(const std::string& name, float seconds) {
    return Make(name, {Hiss(0, seconds, 0.5f, 0.03f, seconds * 0.8f)}, 0.08f);
}

std::map<std::string, std::shared_ptr<const engine::AudioClip>> MakeAll() {
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    // The key comes from the clip itself, so the name is written once per clip. std::move is only
    // a cast here; the pointer is emptied by the assignment, after the name has been read. A
    // repeated name would replace the earlier clip.
    auto add = [&](std::shared_ptr<const engine::AudioClip> clip) { clips[clip->name()] = std::move(clip); };
    // The wooden crate.
    add(Thud("chest1_start_and_landing_sound", 120, 0.7f));
    add(Explode("chest1_explode_sound", 880));
    add(Lift("chest1_lifting_up_sound", 0.7f, 200, 420));
    add(Tension("chest1_prepare_to_explode_sound", 300, 700, 0.6f));
    add(Shake("chest1_shaking_sound", 180, 6, 0.08f));
    add(Zip("chest1_zipper_move_sound", 300, 900, 0.35f));
    add(Zip("chest1_zipper_rotate_sound", 500, 350, 0.3f));
    // The banded chest.
    add(Explode("chest2_explode_sound", 1046.5f));
    add(Thud("chest2_landing_sound", 100, 0.8f));
    add(Lift("chest2_lifting_up_sound", 0.8f, 180, 440));
    add(Click("chest2_locks_unlocked_1_sound", 1900, 2));
    add(Click("chest2_locks_unlocked_2_sound", 1700, 2));
    add(Make("chest2_open_sound", {Hiss(0, 0.4f, 0.3f, 0.02f, 0.3f)}, 0.15f,
             {Tone(Wave::Triangle, 220, 330, 0, 0.4f, 0.25f, 0.02f, 0.3f)}));
    add(Tension("chest2_prepare_to_die_sound", 260, 820, 0.7f));
    add(Shake("chest2_shaking_sound", 160, 7, 0.075f));
    add(Make("chest2_start_sound", {Hiss(0, 0.3f, 0.3f, 0.01f, 0.2f)}, 0.2f,
             {Tone(Wave::Triangle, 523.25f, 523.25f, 0, 0.15f, 0.3f), Tone(Wave::Triangle, 783.99f, 783.99f, 0.12f, 0.25f, 0.3f)}));
    // The elite safe: lamps, scanner and locks.
    add(Explode("chest3_explode_sound", 1318.5f));
    add(Make("chest3_lamp_appear_sound", {}, 1, {Tone(Wave::Sine, 600, 1200, 0, 0.3f, 0.3f, 0.02f, 0.2f)}));
    add(Beeps("chest3_lamp_blink1_sound", {880}, 0.12f));
    add(Beeps("chest3_lamp_blink2_sound", {988}, 0.12f));
    add(Beeps("chest3_lamp_blink3_sound", {1109}, 0.12f));
    add(Beeps("chest3_lamp_blink4_sound", {1319}, 0.16f));
    add(Puff("chest3_lamp_dust_sound", 0.5f));
    add(Thud("chest3_landing_chest_sound", 80, 0.9f));
    add(Lift("chest3_lifting_up_sound", 0.9f, 150, 480));
    add(Click("chest3_locks_open_sound", 1500, 3));
    add(Tension("chest3_prepare_to_explode_1_sound", 220, 520, 0.5f));
    add(Tension("chest3_prepare_to_explode_2_sound", 520, 1040, 0.5f));
    add(Beeps("chest3_scanner_complete_sound", {1046.5f, 1318.5f, 1568}, 0.09f));
    add(Make("chest3_scanner_in_progress_sound", {}, 1,
             {Tone(Wave::Triangle, 700, 1400, 0, 0.6f, 0.18f, 0.02f, 0.05f), Tone(Wave::Sine, 350, 700, 0, 0.6f, 0.12f, 0.02f, 0.05f)}));
    add(Beeps("chest3_scanner_start_sound", {660, 990}, 0.1f));
    add(Beeps("chest3_sci_fi_beeping_sound", {1200, 1500, 1200, 1800, 1400}, 0.07f));
    add(Click("chest3_screw_unlock_sound", 1200, 4));
    add(Click("chest3_second_lock_unlock_sound", 1600, 2));
    add(Puff("chest3_smoke_appear_sound", 0.8f));
    add(Make("chest3_start_sound", {Hiss(0, 0.4f, 0.25f, 0.01f, 0.3f)}, 0.15f,
             {Tone(Wave::Square, 392, 392, 0, 0.12f, 0.14f), Tone(Wave::Square, 587.33f, 587.33f, 0.12f, 0.2f, 0.14f)}));
    // The reveal: a bright chord that rings out.
    add(Make("chest_end_lottery", {Hiss(0, 0.3f, 0.15f, 0.005f, 0.25f)}, 0.5f,
             {Tone(Wave::Triangle, 523.25f, 523.25f, 0, 0.9f, 0.25f, 0.005f, 0.7f),
              Tone(Wave::Triangle, 659.25f, 659.25f, 0.06f, 0.9f, 0.22f, 0.005f, 0.7f),
              Tone(Wave::Triangle, 783.99f, 783.99f, 0.12f, 0.9f, 0.22f, 0.005f, 0.7f),
              Tone(Wave::Sine, 1046.5f, 1046.5f, 0.18f, 1.1f, 0.25f, 0.005f, 0.9f)}));
    // A chest dropped on the log.
    add(Thud("chest_dropdown", 95, 0.8f));
    return clips;
}
}  // namespace

const std::map<std::string, std::shared_ptr<const engine::AudioClip>>& ChestSounds::All() {
    // Rendered once, on the first call. The returned reference stays valid until the program shuts
    // down.
    static const auto clips = MakeAll();
    return clips;
}

void ChestSounds::AddTo(AudioController& audio) {
    // Only the shared pointer is copied, so the samples exist once however many services receive
    // them. A second call changes nothing.
    for (const auto& [name, clip] : All()) audio.clips.emplace(name, clip);
}

void ChestSounds::AddToService() {
    // Without a service in the scene nothing is rendered either, and the call has to be made again
    // once there is one.
    if (auto* audio = engine::FindObjectOfType<AudioController>()) AddTo(*audio);
}
