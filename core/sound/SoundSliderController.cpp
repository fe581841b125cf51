/*
 * Flips the saved sound setting, then hands the new value to the animator, the save and the audio
 * controller.
 */
#include "core/sound/SoundSliderController.h"

#include "core/sound/AudioController.h"
#include "core/save/UserPreferences.h"

void SoundSliderController::SetInitialState() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (holder && animator) animator->SetBool("Enabled", holder->playerData.sound);
}

void SoundSliderController::OnValueChange() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return;
    // A reference into the save record, so the flip is already in place when Save and the audio
    // controller run.
    bool& sound = holder->playerData.sound;
    sound = !sound;
    if (animator) animator->SetBool("Enabled", sound);
    holder->Save(false);
    if (AudioController* audio = engine::FindObjectOfType<AudioController>()) audio->EnableDisableAllSounds();
    if (soundOn && soundOn->color.a == 0) soundOn->color.a = 1;
}
