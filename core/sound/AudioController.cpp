/*
 * Keeps one table of clips by name and plays them through a fixed set of effect sources plus a
 * separate music source. Awake fills the table, then builds the pool, then looks up the save
 * record, whose sound and music switches decide what is heard. An effect goes through Play, which
 * picks an idle source, resets its filter and starts it. Music stays on its own source and is
 * muted instead of stopped, so the switch can bring it back without a restart. The calls that take
 * a clip name find a source by the clip it holds.
 */
#include "core/sound/AudioController.h"

#include "core/sound/GameSounds.h"
#include "core/save/PlayerDataNew.h"
#include "core/sound/SoundController.h"
#include "core/save/UserPreferences.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioPool.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"

namespace {
// Returns a reference, so the case without a clip needs a string that outlives the call; hence the
// static one.
const std::string& ClipName(const engine::AudioSource& source) {
    static const std::string none;
    return source.clip ? source.clip->name() : none;
}
}  // namespace

void AudioController::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    LoadClips();
    BuildPool();
    userPreferences = UserPreferences::FindHolder();
}

void AudioController::LoadClips() {
    // Copies the map, so the packaged clips put in below change this table and not the shared set.
    clips = GameSounds::All();
    // Packaged clips take the place of the made ones of the same name.
    for (const std::string& path : engine::Resources::List(kSoundsFolder)) {
        if (!path.ends_with(".wav")) continue;
        // A file that can't be resolved or loaded is skipped, which leaves the made clip of that
        // name in use.
        if (auto file = engine::Resources::Resolve(path))
            if (auto clip = engine::AudioClip::LoadWav(*file)) clips[clip->name()] = std::move(clip);
    }
}

void AudioController::BuildPool() {
    // A second call would append the sources again, so a built pool is left as it is.
    if (!soundObjects.empty()) return;
    auto* pool = gameObject()->GetOrAddComponent<engine::AudioPool>();
    pool->Build(maxClipsAtOnce, "SoundObject_");
    for (engine::AudioSource* source : pool->sources()) {
        source->gameObject()->AddComponent<SoundController>();
        soundObjects.emplace_back(source);
    }
    // The music source is kept out of soundObjects, so the loops over effects don't mute, stop or
    // reuse it.
    engine::GameObject* music = engine::GameObject::Create("Background", transform());
    background = music->AddComponent<engine::AudioSource>();
}

void AudioController::SetMaxClipc(int count) {
    if (!soundObjects.empty()) {
        engine::Debug::LogWarning("AudioController: the pool is already built; its size stays " +
                                  std::to_string(soundObjects.size()));
        return;
    }
    maxClipsAtOnce = count;
}

bool AudioController::KnownClip(const std::string& name) {
    if (clips.count(name)) return true;
    // insert reports true just for a new name, so a sound asked for again and again gives one log
    // line.
    if (reportedUnknown_.insert(name).second) engine::Debug::LogError("AudioController: no clip named " + name);
    return false;
}

void AudioController::SetCutoff(engine::AudioSource& source, float value) {
    source.gameObject()->GetOrAddComponent<engine::AudioLowPassFilter>()->cutoffFrequency = value;
}

// Matches by the clip held, playing or not, since a source keeps its clip after it ends. With
// several matches, the earliest in the pool wins.
engine::AudioSource* AudioController::FirstSourceWithClip(const std::string& name) const {
    for (const auto& s : soundObjects)
        if (s && ClipName(*s) == name) return s.get();
    return nullptr;
}

// Searches the pool twice: first for an idle source already holding this clip, then for any idle
// one. A sound that is playing is not cut off to make room.
engine::GameObject* AudioController::Play(const std::string& name, engine::Transform* parent, bool multipleScenes,
                                          bool loop) {
    if (!userPreferences || !userPreferences->playerData.sound) return nullptr;
    if (!KnownClip(name)) return nullptr;
    engine::AudioSource* chosen = nullptr;
    // An idle source that played this clip before keeps its pitch.
    for (const auto& s : soundObjects)
        if (s && ClipName(*s) == name && !s->isPlaying()) {
            chosen = s.get();
            break;
        }
    if (!chosen) {
        for (const auto& s : soundObjects)
            if (s && !s->isPlaying()) {
                chosen = s.get();
                break;
            }
        if (!chosen) return nullptr;
        // A source taken over from another clip may carry that clip's pitch, so it goes back to
        // normal.
        chosen->pitch = 1;
    }
    // Clears a cutoff that SetClipLowPassFilter may have left on this source.
    SetCutoff(*chosen, kDefaultCutoff);
    engine::GameObject* object = chosen->gameObject();
    object->setName(name);
    if (parent) object->transform()->SetParent(parent);
    object->GetOrAddComponent<SoundController>()->SetMultipleScenes(multipleScenes);
    chosen->loop = loop;
    // The subscript would insert a null clip for a missing name; KnownClip above has ruled that
    // out.
    chosen->clip = clips[name];
    chosen->Play();
    return object;
}

void AudioController::PlayBackground(const std::string& name) {
    if (!background || !KnownClip(name)) return;
    background->clip = clips[name];
    background->loop = true;
    background->Play();
    if (userPreferences) {
        // With the music switch off the clip still runs, muted, so EnableDisableMusic only has to
        // lift the mute.
        background->mute = !userPreferences->playerData.music;
        SetCutoff(*background, kDefaultCutoff);
    }
}

std::string AudioController::GetBackground() const {
    if (background && background->isPlaying() && !background->mute) return ClipName(*background);
    return "";
}

void AudioController::MuteBackgroundMusic() {
    if (background) background->mute = true;
}

void AudioController::EnableDisableMusic() {
    if (background && userPreferences) background->mute = !userPreferences->playerData.music;
}

void AudioController::EnableDisableAllSounds() {
    if (!userPreferences) return;
    for (const auto& s : soundObjects)
        if (s) s->mute = !userPreferences->playerData.sound;
}

// Holds for later plays too, because Play doesn't touch mute; EnableDisableAllSounds sets it back
// to the switch.
void AudioController::DisableAllSounds() {
    for (const auto& s : soundObjects)
        if (s) s->mute = true;
}

void AudioController::StopAllSounds() {
    for (const auto& s : soundObjects)
        if (s) s->Stop();
}

void AudioController::StopSounds(const std::string& name) {
    if (engine::AudioSource* s = FirstSourceWithClip(name)) s->Pause();
}

bool AudioController::IsPlaying(const std::string& name) const {
    for (const auto& s : soundObjects)
        if (s && ClipName(*s) == name && s->isPlaying()) return true;
    return false;
}

void AudioController::SetBackgroundLowPassFilter(float value) {
    if (background) SetCutoff(*background, value);
}

// Lasts until the source is next chosen by Play, which restores the default cutoff.
void AudioController::SetClipLowPassFilter(const std::string& name, float value) {
    if (engine::AudioSource* s = FirstSourceWithClip(name)) SetCutoff(*s, value);
}

std::shared_ptr<const engine::AudioClip> AudioController::GetClip(const std::string& name) const {
    // Uses find so that asking for an unknown name neither adds an entry nor logs an error.
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::vector<engine::AudioSource*> AudioController::GetSounds() const {
    std::vector<engine::AudioSource*> out;
    for (const auto& s : soundObjects)
        if (s) out.push_back(s.get());
    return out;
}

void AudioController::PlayFixedClip(const std::string& name) {
    if (auto* audio = engine::FindObjectOfType<AudioController>()) audio->Play(name, nullptr, true, false);
}
