/*
 * Keeps keys sorted as they are added, so that evaluation can find the two around a time by binary
 * search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, bool stepped_) : stepped(stepped_) {
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    // A key with an equal time goes after the existing one, which makes a sudden jump possible.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    if (stepped) return prev->value;
    float span = next->time - prev->time;
    // Between keys (1, 10) and (3, 20), time 1.5 gives u = 0.25 and the value 12.5.
    float u = span > 0 ? (time - prev->time) / span : 1;
    return prev->value + (next->value - prev->value) * u;
}

}  // namespace engine
