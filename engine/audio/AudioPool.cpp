/*
 * Makes the child sources once and starts each clip on the first idle one.
 */
#include "engine/audio/AudioPool.h"

#include "engine/scene/GameObject.h"

namespace engine {

void AudioPool::Build(int count, const std::string& prefix) {
    if (!sources_.empty()) return;
    for (int i = 0; i < count; ++i) {
        GameObject* child = GameObject::Create(prefix + std::to_string(i), transform());
        sources_.emplace_back(child->AddComponent<AudioSource>());
    }
}

AudioSource* AudioPool::FirstFree() const {
    // Entries whose source was destroyed stay in the list and are skipped.
    for (auto& s : sources_)
        if (s && !s->isPlaying()) return s.get();
    return nullptr;
}

AudioSource* AudioPool::Play(std::shared_ptr<const AudioClip> clip, bool loop) {
    AudioSource* s = FirstFree();
    if (!s || !clip) return nullptr;
    // The clip must be set before the call to Play, which starts only with a clip. Volume and
    // pitch stay as last used.
    s->clip = std::move(clip);
    s->loop = loop;
    s->Play();
    return s;
}

std::vector<AudioSource*> AudioPool::sources() const {
    std::vector<AudioSource*> out;
    for (auto& s : sources_)
        if (s) out.push_back(s.get());
    return out;
}

}  // namespace engine
