// A timeline for the animator: curves that drive named properties of the object or of children
// (by path, "" for the object itself) and events that call a named operation at a time.
//   auto clip = AnimationClip::Make("FadeIn", 0.5f);
//   clip->Curve("", "color.a", {{0, 0}, {0.5f, 1}}).Event(0.5f, "EndOfFadeIn");
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Slots.h"

namespace engine {

struct AnimationTrack {
    std::string path;      // child path below the animated object; "" is the object
    std::string property;  // an AnimatedProperties name
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;  // slot called on every component of the animated object
    SlotValue argument;
    bool destroyObject = false;  // the object removes itself instead
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false)
        : name_(std::move(name)), length_(length), loop_(loop) {}
    static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop = false) {
        return std::make_shared<AnimationClip>(std::move(name), length, loop);
    }

    AnimationClip& Curve(std::string path, std::string property, AnimationCurve curve);
    // A property that is only switched: each key's value holds until the next.
    AnimationClip& Steps(std::string path, std::string property, std::initializer_list<Keyframe> keys);
    AnimationClip& Event(float time, std::string functionName, SlotValue argument = {});
    AnimationClip& DestroyAt(float time);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
