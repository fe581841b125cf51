// The game's one random generator: seeded once, replaceable in tests.
#pragma once
#include <cstdint>
#include <memory>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // True once InitState was called: a generator seeded by a test or a driver is kept.
    static bool seeded();
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Int in [min, max), the upper end excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Float in [0, 1].
    static float value();
    // Raw 32-bit draw, for callers that need their own distribution.
    static uint32_t Next();
    static std::mt19937& generator();
};

}  // namespace engine
