/*
 * Starts a test clip and the background music, then stops the clip, keeping its object and source
 * in fields.
 */
#include "core/sound/SoundTest.h"

#include "core/sound/AudioController.h"

void SoundTest::Start() {
    AudioController* audio = engine::FindObjectOfType<AudioController>();
    if (!audio) return;
    testObject = audio->Play("test", nullptr, true, false);
    if (testObject) testSource = testObject->GetComponent<engine::AudioSource>();
    audio->PlayBackground("background_music");
    if (testSource) testSource->Stop();
}
