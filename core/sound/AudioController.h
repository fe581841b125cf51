// The game's one sound service: every clip by name, a fixed pool of effect sources and one looping
// music source, governed by the sound and music switches of the player's save record.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Singleton.h"

class UserPreferences;

class AudioController : public engine::Singleton<AudioController> {
public:
    static constexpr const char* kSoundsFolder = "Sounds";
    static constexpr float kDefaultCutoff = 5000;

    int maxClipsAtOnce = 20;
    // Source i on the child "SoundObject_" + i, which takes the clip's name at each play.
    std::vector<engine::Ref<engine::AudioSource>> soundObjects;
    engine::Ref<engine::AudioSource> background;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    engine::Ref<UserPreferences> userPreferences;

    void Awake() override;

    // Only before the pool is built (it is built when the service is created).
    void SetMaxClipc(int count);

    // The object of the source that plays, or null: no player data, sound off, an unknown clip
    // (logged once) or every source busy.
    engine::GameObject* Play(const std::string& name, engine::Transform* parent = nullptr, bool multipleScenes = false,
                             bool loop = false);
    // From the beginning, looped; muted unless the music switch is on.
    void PlayBackground(const std::string& name);
    // The music clip's name while it plays and is heard; "" otherwise.
    std::string GetBackground() const;
    void MuteBackgroundMusic();
    void EnableDisableMusic();
    void EnableDisableAllSounds();
    void DisableAllSounds();
    void StopAllSounds();
    // Pauses (does not stop) the first source holding the clip.
    void StopSounds(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    void SetBackgroundLowPassFilter(float value);
    void ResetBackgroundLowPassFilter() { SetBackgroundLowPassFilter(kDefaultCutoff); }
    void SetClipLowPassFilter(const std::string& name, float value);
    std::shared_ptr<const engine::AudioClip> GetClip(const std::string& name) const;
    std::vector<engine::AudioSource*> GetSounds() const;

    // Plays a fixed clip across scenes without loop through the service in the scene, if any
    // (the small sound components of panels and buttons).
    static void PlayFixedClip(const std::string& name);

private:
    void BuildPool();
    void LoadClips();
    engine::AudioSource* FirstSourceWithClip(const std::string& name) const;
    static void SetCutoff(engine::AudioSource& source, float value);
    bool KnownClip(const std::string& name);
    std::set<std::string> reportedUnknown_;
};
