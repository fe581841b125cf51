/*
 * Builds the game's sound effects and music in code, as lists of synthesized voices rendered to
 * clips. Tone and Noise describe single voices, Make renders a list of them, and Rush adds
 * low-passed noise for wind, snow and crowds. MakeAll collects the clips in a map under their own
 * names, the names by which callers ask for them. The first call of All does this work, and later
 * calls return the same map.
 */
#include "core/sound/GameSounds.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Synth.h"

namespace {

using engine::Synth::Voice;
using engine::Synth::Wave;

// Times are in seconds and pitch glides from fromHz to toHz; equal values give a steady note. The
// result is filled by position, so the order here must match the fields of Voice.
Voice Tone(Wave wave, float fromHz, float toHz, float start, float duration, float amplitude, float attack = 0.005f,
           float release = 0.05f) {
    return {wave, fromHz, toHz, start, duration, amplitude, attack, release};
}

// Noise has no pitch to choose, so both frequencies are fixed at 1. Unlike Tone, it has no default
// attack or release.
Voice Noise(float start, float duration, float amplitude, float attack, float release) {
    return Tone(Wave::Noise, 1, 1, start, duration, amplitude, attack, release);
}

// White noise through a one-pole low-pass: lower `keep` gives a duller rush (wind, snow, crowd).
std::vector<float> Dull(const std::vector<float>& in, float keep, float gain) {
    std::vector<float> out(in.size());
    // The filter's memory, starting from silence. With keep 0.5 and gain 2, inputs 1 and 1 move it
    // to 0.5 and 0.75 and give outputs 1.0 and 1.5. Outputs can thus pass 1, which Rush clamps.
    float y = 0;
    for (size_t i = 0; i < in.size(); ++i) out[i] = gain * (y += keep * (in[i] - y));
    return out;
}

std::shared_ptr<const engine::AudioClip> Make(const std::string& name, const std::vector<Voice>& voices) {
    return engine::Synth::Render(name, voices, GameSounds::kSampleRate);
}

// Shapes full-strength noise with the attack and release, dulls it, then lays the extra voices on
// top. The gain makes up for the loudness the filter takes away, so a lower keep usually comes
// with a higher gain.
std::shared_ptr<const engine::AudioClip> Rush(const std::string& name, float seconds, float keep, float gain,
                                              float attack, float release, std::vector<Voice> extra = {}) {
    auto noise = Make(name, {Noise(0, seconds, 1, attack, release)});
    std::vector<float> samples = Dull(noise->samples(), keep, gain);
    if (!extra.empty()) {
        // Rendered apart from the noise so that the low-pass doesn't dull the tones.
        auto tones = Make(name, extra);
        // Stops at the shorter of the two, so the clip keeps the length of its noise whatever the
        // tones last.
        for (size_t i = 0; i < samples.size() && i < tones->samples().size(); ++i) samples[i] += tones->samples()[i];
    }
    // Gain and added tones can push the sum outside the range of a sample, so it is cut to -1..1.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<engine::AudioClip>(name, std::move(samples), GameSounds::kSampleRate);
}

// Eight seconds that loop: four chords of a major key, a bass note and a picked arpeggio each.
std::shared_ptr<const engine::AudioClip> Music() {
    const float chords[4][3] = {{261.63f, 329.63f, 392.00f},   // C
                                {220.00f, 261.63f, 329.63f},   // Am
                                {174.61f, 220.00f, 261.63f},   // F
                                {196.00f, 246.94f, 293.66f}};  // G
    std::vector<Voice> v;
    for (int bar = 0; bar < 4; ++bar) {
        float at = bar * 2.0f;
        // The bass is the chord's first note an octave down: 261.63 Hz becomes about 130.8 in the
        // first bar. It ends 0.05 s before the next bar begins.
        v.push_back(Tone(Wave::Sine, chords[bar][0] / 2, chords[bar][0] / 2, at, 1.95f, 0.22f, 0.02f, 0.3f));
        for (int note = 0; note < 8; ++note) {
            // Runs up the chord, up again an octave higher, then starts over. The first bar gives
            // about 262, 330, 392, 523, 659, 784, 262 and 330 Hz.
            float hz = chords[bar][note % 3] * (note >= 3 && note < 6 ? 2.0f : 1.0f);
            // Eight starts 0.25 s apart fill the two-second bar; the last note begins at 1.75 s
            // and ends at 1.99 s, just inside it.
            v.push_back(Tone(Wave::Triangle, hz, hz, at + note * 0.25f, 0.24f, 0.12f, 0.005f, 0.15f));
        }
    }
    return Make("background_music", v);
}

std::map<std::string, std::shared_ptr<const engine::AudioClip>> MakeAll() {
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    // Files each clip under its own name, so a name added twice keeps the later clip. The move is
    // only a cast until the assignment runs, so the name is still readable for the key.
    auto add = [&](std::shared_ptr<const engine::AudioClip> clip) { clips[clip->name()] = std::move(clip); };

    // Menus and panels.
    add(Make("snd_button", {Tone(Wave::Triangle, 1400, 900, 0, 0.06f, 0.5f, 0.002f, 0.04f)}));
    // A tab switch: a click with a short swish of snow.
    add(Make("button_and_swipe", {Tone(Wave::Triangle, 1300, 900, 0, 0.05f, 0.45f, 0.002f, 0.03f), Noise(0.02f, 0.16f, 0.18f, 0.04f, 0.1f)}));
    // Putting a skin on: a soft rising pair; trying a locked one on: a muted lower pair.
    add(Make("suit_up", {Tone(Wave::Triangle, 660, 660, 0, 0.09f, 0.4f, 0.003f, 0.06f),
                         Tone(Wave::Triangle, 990, 990, 0.07f, 0.14f, 0.4f, 0.003f, 0.1f)}));
    add(Make("suit_up_locked", {Tone(Wave::Sine, 440, 440, 0, 0.09f, 0.35f, 0.003f, 0.06f),
                                Tone(Wave::Sine, 520, 520, 0.07f, 0.12f, 0.3f, 0.003f, 0.08f)}));
    // The quick-game lobby: the draw's rolling tick, the chime of a drawn hill, two rising notes as
    // the room starts.
    {
        std::vector<Voice> ticks;
        // Twelve ticks, eight to the second: the last starts at 1.375 s and ends at 1.405 s.
        for (int i = 0; i < 12; ++i) ticks.push_back(Tone(Wave::Square, 1100, 900, i * 0.125f, 0.03f, 0.18f, 0.001f, 0.02f));
        add(Make("snd_quick_game_loop", ticks));
    }
    // The second tone is a fifth higher and starts 0.04 s later, so the two ring together as one
    // chime.
    add(Make("snd_quick_game_choosen", {Tone(Wave::Sine, 1046.5f, 1046.5f, 0, 0.5f, 0.4f, 0.003f, 0.4f),
                                        Tone(Wave::Sine, 1568, 1568, 0.04f, 0.45f, 0.25f, 0.003f, 0.35f)}));
    // The second note enters at 0.13 s, just before the first ends at 0.14 s, which leaves no gap
    // between them.
    add(Make("snd_quick_game_players", {Tone(Wave::Triangle, 659.3f, 659.3f, 0, 0.14f, 0.45f, 0.004f, 0.08f),
                                        Tone(Wave::Triangle, 987.8f, 987.8f, 0.13f, 0.22f, 0.45f, 0.004f, 0.15f)}));
    add(Make("snd_pop", {Tone(Wave::Sine, 350, 950, 0, 0.12f, 0.6f, 0.003f, 0.06f)}));
    add(Make("add_points", {Tone(Wave::Triangle, 880, 880, 0, 0.18f, 0.4f), Tone(Wave::Triangle, 1318.5f, 1318.5f, 0.08f, 0.3f, 0.4f, 0.005f, 0.2f)}));
    // A level bar's point popping in (played at rising pitches), and coins paid for equipment.
    add(Make("snd_blob", {Tone(Wave::Sine, 480, 1150, 0, 0.09f, 0.5f, 0.003f, 0.05f)}));
    add(Make("money_spend", {Tone(Wave::Triangle, 2093, 2093, 0, 0.08f, 0.32f, 0.001f, 0.07f),
                             Tone(Wave::Triangle, 2637, 2637, 0.06f, 0.2f, 0.28f, 0.001f, 0.18f)}));
    // Notes come every 0.14 s but last 0.16 s, so neighbours overlap slightly; the fourth is held
    // for 0.6 s.
    add(Make("snd_prizes", {Tone(Wave::Triangle, 523.25f, 523.25f, 0, 0.16f, 0.35f), Tone(Wave::Triangle, 659.25f, 659.25f, 0.14f, 0.16f, 0.35f),
                              Tone(Wave::Triangle, 783.99f, 783.99f, 0.28f, 0.16f, 0.35f),
                              Tone(Wave::Triangle, 1046.5f, 1046.5f, 0.42f, 0.6f, 0.4f, 0.005f, 0.4f)}));
    // The prize scene's fanfares, grander the better the place.
    auto fanfare = [](const std::string& name, std::vector<float> notes, float step, float hold, float amp) {
        std::vector<Voice> v;
        for (size_t i = 0; i < notes.size(); ++i) {
            // The last note lasts for hold and fades over half a second; the others fill exactly
            // one step. With seven notes, a step of 0.14 and a hold of 1.2, the last starts at
            // 0.84 s and ends at 2.04 s.
            bool last = i + 1 == notes.size();
            float at = static_cast<float>(i) * step;
            // Each note is two voices: a square at half strength on the pitch and a full-strength
            // triangle an octave below, which gives it body. Together they can reach 1.5 times
            // amp, so 0.32 peaks near 0.48.
            v.push_back(Tone(Wave::Square, notes[i], notes[i], at, last ? hold : step, amp * 0.5f, 0.005f, last ? 0.5f : 0.05f));
            v.push_back(Tone(Wave::Triangle, notes[i] / 2, notes[i] / 2, at, last ? hold : step, amp, 0.005f, last ? 0.5f : 0.05f));
        }
        return Make(name, v);
    };
    add(fanfare("victory_1st", {523.25f, 659.25f, 783.99f, 1046.5f, 783.99f, 1046.5f, 1318.5f}, 0.14f, 1.2f, 0.32f));
    add(fanfare("victory_2nd", {523.25f, 659.25f, 783.99f, 987.77f, 1046.5f}, 0.15f, 0.9f, 0.3f));
    add(fanfare("victory_3rd", {440.0f, 554.37f, 659.25f, 880.0f}, 0.16f, 0.8f, 0.3f));
    add(fanfare("victory_4th", {392.0f, 493.88f, 587.33f}, 0.16f, 0.6f, 0.26f));
    // These notes step downwards and more slowly than in the fanfares above, for a subdued ending.
    add(fanfare("victory_30th", {392.0f, 349.23f, 329.63f}, 0.2f, 0.6f, 0.22f));
    // The main menu's pop-ups: a rising arpeggio for a new level, a brighter chord and shimmer for a
    // new rank.
    add(fanfare("new_level", {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f}, 0.1f, 0.9f, 0.26f));
    // At 0.24 s the top note arrives with a sine an octave below it, and a faint glide from 1760
    // to 2637 Hz follows at 0.3 s as the shimmer.
    add(Make("new_rank", {Tone(Wave::Triangle, 587.33f, 587.33f, 0, 0.18f, 0.3f), Tone(Wave::Triangle, 880, 880, 0.12f, 0.18f, 0.3f),
                          Tone(Wave::Triangle, 1174.66f, 1174.66f, 0.24f, 0.9f, 0.32f, 0.005f, 0.6f),
                          Tone(Wave::Sine, 1760, 2637, 0.3f, 0.7f, 0.08f, 0.05f, 0.4f),
                          Tone(Wave::Sine, 587.33f, 587.33f, 0.24f, 0.9f, 0.2f, 0.005f, 0.6f)}));
    // Swells for 0.25 s and fades for 0.3 s, so only 0.05 s of the 0.6 is at full level.
    add(Rush("splash_load", 0.6f, 0.08f, 2.2f, 0.25f, 0.3f));
    add(Music());
    add(Make("test", {Tone(Wave::Sine, 440, 440, 0, 0.5f, 0.4f)}));

    // The jump: bench, in-run, flight, landing and the crowd.
    add(Make("permission_to_start", {Tone(Wave::Square, 880, 880, 0, 0.15f, 0.25f), Tone(Wave::Square, 1760, 1760, 0.3f, 0.3f, 0.25f)}));
    // The very low keep leaves a deep rumble, and the 0.01 s edges hold the level almost flat from
    // end to end. The run and flight sounds below use the same edges with a higher keep, so they
    // hiss more.
    add(Rush("wind", 3, 0.02f, 3.5f, 0.01f, 0.01f));
    add(Rush("start_jump", 0.3f, 0.2f, 1.2f, 0.01f, 0.2f, {Tone(Wave::Sine, 140, 60, 0, 0.2f, 0.5f)}));
    add(Rush("taking_speed", 2, 0.35f, 1.4f, 0.01f, 0.01f));
    add(Rush("flight", 2, 0.06f, 3, 0.01f, 0.01f));
    // Both voices fall an octave while staying about 5 Hz apart, so they beat against each other
    // and the cry wavers.
    add(Make("only_scream", {Tone(Wave::Square, 900, 450, 0, 1.1f, 0.2f, 0.02f, 0.3f), Tone(Wave::Sine, 905, 455, 0, 1.1f, 0.2f, 0.02f, 0.3f)}));
    // The 0.002 s attack makes the hit abrupt, and the sine dropping from 160 to 50 Hz adds the
    // thud.
    add(Rush("landing", 0.3f, 0.3f, 1.5f, 0.002f, 0.2f, {Tone(Wave::Sine, 160, 50, 0, 0.25f, 0.7f, 0.002f, 0.15f)}));
    add(Rush("fail", 0.7f, 0.4f, 1.6f, 0.002f, 0.5f, {Tone(Wave::Sine, 110, 40, 0, 0.4f, 0.7f, 0.002f, 0.3f)}));
    // Fades during the last second of its 1.3, so the hiss dies away gradually.
    add(Rush("slowing_down", 1.3f, 0.5f, 1.2f, 0.05f, 1.0f));
    for (int n = 1; n <= 4; ++n) {
        std::vector<Voice> whistles;
        // Each further whistle is higher and starts 0.35 s later. The fourth glides from 2550 to
        // 2860 Hz between 1.35 and 1.6 s.
        for (int w = 0; w < n; ++w) whistles.push_back(Tone(Wave::Sine, 2100 + 150.0f * w, 2500 + 120.0f * w, 0.3f + 0.35f * w, 0.25f, 0.08f));
        // The cheer grows with n: from 2.0 s and one whistle to 2.6 s and four, so the whistles
        // end well before the crowd does.
        add(Rush("crowd_success_" + std::to_string(n), 1.8f + 0.2f * n, 0.05f, 3, 0.3f, 1.0f, whistles));
    }
    add(Rush("crowd_fail", 1.6f, 0.03f, 2.5f, 0.2f, 0.8f, {Tone(Wave::Triangle, 300, 180, 0.1f, 1.3f, 0.15f, 0.2f, 0.6f)}));
    // The take-off cues differ in shape as well as pitch: a single falling buzz here, two rising
    // notes for the good one and three for the best.
    add(Make("particle_take_off_bad", {Tone(Wave::Square, 220, 170, 0, 0.3f, 0.2f, 0.005f, 0.1f)}));
    add(Make("particle_take_off_good", {Tone(Wave::Triangle, 659.25f, 659.25f, 0, 0.25f, 0.35f), Tone(Wave::Triangle, 987.77f, 987.77f, 0.07f, 0.25f, 0.35f)}));
    add(Make("particle_take_off_vgood", {Tone(Wave::Triangle, 880, 880, 0, 0.2f, 0.35f), Tone(Wave::Triangle, 1318.5f, 1318.5f, 0.08f, 0.2f, 0.35f),
                                           Tone(Wave::Triangle, 1760, 1760, 0.16f, 0.35f, 0.35f, 0.005f, 0.25f)}));

    // The record-beaten scene: a leap, a swish and a prick of the ski, a fall onto the podium, two
    // feet landing, the skis turning, a blow on the cup and a cry of victory.
    add(Make("new_record_wyskok", {Tone(Wave::Sine, 220, 660, 0, 0.22f, 0.45f, 0.005f, 0.08f), Noise(0, 0.12f, 0.15f, 0.01f, 0.08f)}));
    add(Rush("new_record_swist", 0.35f, 0.45f, 1.3f, 0.08f, 0.2f, {Tone(Wave::Sine, 900, 300, 0, 0.3f, 0.12f, 0.05f, 0.15f)}));
    add(Make("new_record_uklucie_dzida", {Tone(Wave::Square, 1800, 1200, 0, 0.05f, 0.3f, 0.001f, 0.03f), Tone(Wave::Triangle, 600, 400, 0.02f, 0.1f, 0.3f)}));
    add(Rush("new_record_upadek_na_podium", 0.45f, 0.3f, 1.6f, 0.002f, 0.3f, {Tone(Wave::Sine, 120, 45, 0, 0.35f, 0.8f, 0.002f, 0.25f)}));
    // The two feet differ only in the thud's pitch, 180 to 80 Hz here and 160 to 70 Hz for the
    // second, so they don't sound like one clip repeated.
    add(Rush("new_record_pierwsza_stopa_upadek", 0.15f, 0.35f, 1.2f, 0.002f, 0.1f, {Tone(Wave::Sine, 180, 80, 0, 0.12f, 0.6f, 0.002f, 0.08f)}));
    add(Rush("new_record_druga_stopa_upadek", 0.15f, 0.35f, 1.2f, 0.002f, 0.1f, {Tone(Wave::Sine, 160, 70, 0, 0.12f, 0.6f, 0.002f, 0.08f)}));
    add(Rush("new_record_obrot_narty", 0.3f, 0.6f, 1.0f, 0.02f, 0.15f, {Tone(Wave::Triangle, 500, 800, 0, 0.25f, 0.15f)}));
    // The three partials start together but last 0.9, 0.7 and 0.4 s, the highest dying first, as
    // in struck metal.
    add(Make("new_record_puchar_uderzenie", {Tone(Wave::Triangle, 1568, 1568, 0, 0.9f, 0.35f, 0.001f, 0.8f),
                                             Tone(Wave::Sine, 2349, 2349, 0, 0.7f, 0.2f, 0.001f, 0.6f),
                                             Tone(Wave::Sine, 3136, 3136, 0, 0.4f, 0.12f, 0.001f, 0.35f)}));
    // The second tone takes over at 0.4 s from where the first is heading, 660 Hz, so the cry
    // seems to climb on to 880.
    add(Rush("new_record_odglos_wiktorii", 1.4f, 0.05f, 3, 0.1f, 0.8f,
             {Tone(Wave::Square, 440, 660, 0, 0.5f, 0.15f, 0.02f, 0.2f), Tone(Wave::Triangle, 660, 880, 0.4f, 0.8f, 0.2f, 0.02f, 0.4f)}));
    return clips;
}

}  // namespace

const std::map<std::string, std::shared_ptr<const engine::AudioClip>>& GameSounds::All() {
    // A function-local static is built once, even when threads race to the first call, and that
    // call bears the whole cost of rendering. The returned reference stays valid until the program
    // exits.
    static const auto clips = MakeAll();
    return clips;
}
