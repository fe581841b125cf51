/*
 * Listens to the engine's scene changes while enabled and, unless multipleScenes is set, pauses
 * the audio source on its own object.
 */
#include "core/sound/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

void SoundController::OnEnable() {
    if (listener_ == 0)
        listener_ = engine::Engine::current().activeSceneChanged.Add(
            [this](const std::string&, const std::string&) { OnActiveSceneChanged(); });
}

void SoundController::OnDisable() {
    // The engine may already be gone at shutdown, so its existence is checked first.
    if (listener_ != 0 && engine::Engine::exists()) engine::Engine::current().activeSceneChanged.Remove(listener_);
    listener_ = 0;
}

void SoundController::OnActiveSceneChanged() {
    if (multipleScenes) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Pause();
}
