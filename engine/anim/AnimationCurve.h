// A value over time from keys, straight lines between them (or held steps), flat past the ends.
#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys, bool stepped = false);
    static AnimationCurve Constant(float value) { return {{0, value}}; }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) { return {{t0, v0}, {t1, v1}}; }

    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    float duration() const { return keys_.empty() ? 0 : keys_.back().time; }
    // Each key's value holds until the next key (for on/off properties).
    bool stepped = false;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
