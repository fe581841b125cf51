/*
 * Draws every number from one shared Mersenne Twister, so each call moves the sequence on for all
 * users. Until InitState reseeds it, the fixed starting seed gives the same sequence in every run.
 */
#include "engine/runtime/Random.h"

namespace engine {
namespace {
std::mt19937& gen() {
    static std::mt19937 g(5489u);
    return g;
}
}  // namespace

namespace {
bool g_seeded = false;
}

void Random::InitState(uint32_t seed) {
    gen().seed(seed);
    g_seeded = true;
}
bool Random::seeded() { return g_seeded; }
std::mt19937& Random::generator() { return gen(); }
uint32_t Random::Next() { return static_cast<uint32_t>(gen()()); }

// Dividing by the largest 32-bit value lets the highest draw reach exactly 1.
float Random::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Worked out in 64 bits because the distance between two ints may not fit an int. Range(5, 8)
    // has span 3, so remainders 0 to 2 give 5 to 7.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

}  // namespace engine
