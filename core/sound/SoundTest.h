// Development aid: plays and at once stops the "test" clip, and starts the music.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SoundTest : public engine::Component {
public:
    engine::Ref<engine::GameObject> testObject;
    engine::Ref<engine::AudioSource> testSource;
    void Start() override;
};
