// Tracks of animations over a skeleton: set or queue animations per track, loop flags, cross-fades,
// and start/complete/end/event notices. Higher tracks are applied over lower ones.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Object.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;
class AnimationState;

// One animation on a track. Valid while it is current, queued or fading out; keep a Ref<TrackEntry>
// to hold on to it longer.
class TrackEntry : public Object {
public:
    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }
    bool loop = false;
    float timeScale = 1;
    float alpha = 1;
    float mixDuration = 0;
    // Seconds since the entry began (negative while a queued entry on an empty track waits).
    float trackTime() const { return trackTime_; }
    // Moves the entry in time; the next advance fires the events and completion from there.
    void setTrackTime(float time) { trackTime_ = time; }
    float duration() const { return animation_->duration(); }
    // Where in the animation the entry is (wrapped when looping).
    float animationTime() const { return animation_->LocalTime(std::max(0.0f, trackTime_), loop); }
    // For a queued entry: seconds after the start of the entry before it.
    float delay() const { return delay_; }
    bool isComplete() const { return trackTime_ >= duration(); }

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0;
    float delay_ = 0;
    float mixTime_ = 0;
    bool fresh_ = true;  // events at time 0 still due
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's animation (and its queue). Null, with a log line, for an unknown name.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track; delay <= 0 means when that entry's duration is over
    // (less the cross-fade), plus delay. On an empty track the entry starts after delay.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances the tracks by dt seconds, firing events and notices (after the advance, in order).
    void Update(float dt);
    // Poses the skeleton: setup pose, then every track over it.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;
    // Cross-fade between two animations; defaultMix for pairs without their own.
    float defaultMix = 0;
    void SetMix(const std::string& from, const std::string& to, float duration);
    float GetMix(const std::string& from, const std::string& to) const;

    Event<TrackEntry&> start;
    Event<TrackEntry&> complete;  // each time the entry reaches the end of its animation
    Event<TrackEntry&> end;       // replaced, cleared or faded out
    Event<TrackEntry&, const SkeletonEvent&> event;

private:
    struct Notice {
        enum Kind { Start, Complete, End, Fired } kind;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonEvent* fired = nullptr;
    };
    std::shared_ptr<TrackEntry> NewEntry(int track, const std::string& name, bool loop);
    void Begin(int track, std::shared_ptr<TrackEntry> entry);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float to);
    void Drain();
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<Notice> notices_;
    bool draining_ = false;
};

}  // namespace engine
