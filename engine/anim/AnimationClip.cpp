/*
 * Builds a clip by appending tracks and events, each call returning the clip so that calls can be
 * chained. Events are kept in time order, because the animator fires them in the order stored.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::Curve(std::string path, std::string property, AnimationCurve curve) {
    tracks_.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Steps(std::string path, std::string property, std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), std::move(property), AnimationCurve(keys, true));
}

AnimationClip& AnimationClip::Event(float time, std::string functionName, SlotValue argument) {
    events_.push_back({time, std::move(functionName), std::move(argument), false});
    // The stable sort leaves events with equal times in the order they were added.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

AnimationClip& AnimationClip::DestroyAt(float time) {
    events_.push_back({time, {}, {}, true});
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

}  // namespace engine
