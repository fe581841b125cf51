// A sound player on a scene object: a clip with volume, pitch, loop and mute; play, stop, pause.
// The audio system mixes every playing source each frame; a low-pass filter on the same object
// shapes its sound.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // 2 plays twice as fast and an octave up; 0 holds still
    bool loop = false;
    bool mute = false;  // a muted source plays on silently
    bool playOnAwake = false;

    // From the start of the clip, also when it was playing or paused.
    void Play();
    // Back to the start; the clip is kept.
    void Stop();
    // Holds the position; isPlaying is false until UnPause.
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Position in the clip, in seconds.
    float time() const;
    void setTime(float seconds);

    void Awake() override;

    // Adds this source's next frames into out at the mixer's rate. Disabled or inactive sources
    // hold still.
    void Mix(float* out, int frames, int sampleRate);
    // Every source alive, in creation order.
    static const std::vector<AudioSource*>& All();

private:
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;  // in clip samples
};

}  // namespace engine
