// Colour over a 0..1 span (a particle's life, a trail's length) from colour keys, blended linearly.
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/runtime/Math.h"

namespace engine {

class Gradient {
public:
    struct Key {
        float time;
        Color color;
    };
    Gradient() = default;
    Gradient(std::initializer_list<Key> keys);
    static Gradient Between(Color start, Color end) { return {{0, start}, {1, end}}; }

    // White when there are no keys.
    Color Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
