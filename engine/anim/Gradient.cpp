/*
 * Sorts the colour keys once at construction, so evaluation can walk them in order and blend the
 * pair around t, holding the end colours outside them.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<Key> keys) : keys_(keys) {
    // Stable, so two keys at one time keep their given order and form a hard step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].time) {
            float span = keys_[i].time - keys_[i - 1].time;
            return Color::Lerp(keys_[i - 1].color, keys_[i].color, span > 0 ? (t - keys_[i - 1].time) / span : 1);
        }
    }
    return keys_.back().color;
}

}  // namespace engine
